#include "screens/shared/vl_descriptor_form.h"

#include "models/vl_json_codec.h"
#include "models/vl_timestamp.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/input_fields/vl_color_input.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using Json = nlohmann::ordered_json;
using Kind = VLFieldDescriptor::Kind;
using Place = VLFieldDescriptor::Place;

namespace {

constexpr int kRowGap = 20;

} // namespace

VLDescriptorForm::VLDescriptorForm(VLFieldDescriptors fields, Json values, QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_values(values.is_object() ? std::move(values) : Json::object())
{
    setObjectName(QStringLiteral("vlDescriptorForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (int i = 0; i < m_fields.size(); ++i) {
        const VLFieldDescriptor &field = m_fields.at(i);
        const bool pairs = field.place == Place::Left && i + 1 < m_fields.size()
            && m_fields.at(i + 1).place == Place::Right;
        if (!pairs) {
            column->addWidget(buildCell(field));
            continue;
        }
        auto *row = new QHBoxLayout;
        row->setSpacing(kRowGap);
        // Inputs of different heights side by side: their labels line up at the top.
        row->addWidget(buildCell(field), 1, Qt::AlignTop);
        row->addWidget(buildCell(m_fields.at(i + 1)), 1, Qt::AlignTop);
        column->addLayout(row);
        ++i;
    }
    VLKitTheme::follow(this, [this] { restyle(); });
}

std::optional<QString> VLDescriptorForm::textOf(const QString &key) const
{
    const auto found = m_values.find(key.toStdString());
    if (found == m_values.end() || !found->is_string())
        return std::nullopt;
    return VLJsonCodec::toQString(*found);
}

void VLDescriptorForm::setShownValue(const QString &key, std::optional<QString> value)
{
    if (auto *box = qobject_cast<VLCardClipboardWidget *>(m_inputs.value(key)))
        box->setValue(std::move(value));
}

void VLDescriptorForm::write(const QString &key, const QString &text)
{
    m_values[key.toStdString()] = text.toStdString();
    emit valueChanged(key);
}

QWidget *VLDescriptorForm::buildCell(const VLFieldDescriptor &field)
{
    auto *cell = new QWidget(this);
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The copy box draws its own caption.
    if (field.kind != Kind::Copy) {
        auto *label = new QLabel(cell);
        label->setObjectName(QStringLiteral("vlFieldLabel_") + field.key);
        label->setWordWrap(true);
        m_labels.append({label, field});
        layout->addWidget(label);
    }
    QWidget *input = buildInput(field);
    input->setObjectName(QStringLiteral("vlField_") + field.key);
    m_inputs.insert(field.key, input);
    layout->addWidget(input);
    return cell;
}

QWidget *VLDescriptorForm::buildInput(const VLFieldDescriptor &field)
{
    const QString key = field.key;
    const std::optional<QString> stored = textOf(key);
    switch (field.kind) {
    case Kind::Text:
    case Kind::MaskedText: {
        VLTextFieldOptions options;
        options.hintText = field.hint;
        options.initialValue = stored.value_or(QString());
        options.obscureText = field.kind == Kind::MaskedText;
        options.onChanged = [this, key](const QString &text) { write(key, text); };
        return new VLTextFieldWidget(options, this);
    }
    case Kind::DropDown: {
        QList<VLDropDownItem> items;
        for (const QString &option : field.options)
            items.append({option, option, true});
        // A stored value that is no option matches no entry: the hint shows and the value stays.
        auto *dropDown = new VLDropDownWidget(items, field.hint, stored ? QVariant(*stored) : QVariant(), {}, this);
        QPointer<VLDropDownWidget> guard(dropDown);
        connect(dropDown, &VLDropDownWidget::changed, this, [this, key, guard](const QVariant &value) {
            write(key, value.toString());
            if (guard)
                guard->setValue(value);
        });
        return dropDown;
    }
    case Kind::Date: {
        std::optional<QDateTime> shown;
        if (stored) {
            if (const std::optional<VLTimestamp> date = VLTimestamp::parse(*stored))
                shown = date->toDateTime();
        }
        auto *picker = new VLDatePickerFieldWidget(shown, {}, this);
        QPointer<VLDatePickerFieldWidget> guard(picker);
        picker->setOnChanged([this, key, guard](const QDateTime &picked) {
            const VLTimestamp day = VLTimestamp::fromDate(picked.date());
            write(key, day.toString());
            if (guard)
                guard->setDate(day.toDateTime());
        });
        return picker;
    }
    case Kind::Radio:
        return buildRadio(field);
    case Kind::Colour: {
        auto *colour = new VLColorInput(stored, {}, this);
        QPointer<VLColorInput> guard(colour);
        connect(colour, &VLColorInput::colorChanged, this, [this, key, guard](const QColor &picked) {
            const QString text = VLColorInput::colorText(picked);
            write(key, text);
            if (guard)
                guard->setColorText(text);
        });
        return colour;
    }
    case Kind::Copy:
        return new VLCardClipboardWidget(field.label, std::nullopt, this);
    }
    return new QWidget(this);
}

QWidget *VLDescriptorForm::buildRadio(const VLFieldDescriptor &field)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString key = field.key;
    const std::optional<QString> stored = textOf(key);
    auto marks = std::make_shared<QList<QPointer<VLRadioButton>>>();
    for (int i = 0; i < field.options.size(); ++i) {
        const QString option = field.options.at(i);
        auto *mark = new VLRadioButton(option, {}, stored == option, false, row);
        mark->setObjectName(QStringLiteral("vlRadio_") + key + QLatin1Char('_') + QString::number(i));
        mark->setOnTap([this, key, option, marks] {
            write(key, option);
            for (const QPointer<VLRadioButton> &other : *marks) {
                if (other)
                    other->setValue(other->text() == option);
            }
        });
        marks->append(mark);
        // Spread across the width: the first at the start, the last at the end.
        if (i > 0)
            layout->addStretch(1);
        layout->addWidget(mark);
    }
    return row;
}

void VLDescriptorForm::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    for (const auto &[label, field] : std::as_const(m_labels)) {
        VLTextStyle::applyTo(label, VLTextStyle::mobileH3Bold(), palette.black);
        label->setText(field.translateLabel ? VLKitTheme::text(field.label) : field.label);
    }
}
