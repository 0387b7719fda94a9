#include "screens/shared/vl_fields_editor.h"

#include "models/vl_timestamp.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/input_fields/vl_color_input.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/layout/vl_wrap_layout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using Kind = VLFieldDescriptor::Kind;
using Place = VLFieldDescriptor::Place;

namespace {

// The stored text, or none when the value is absent or no text.
std::optional<QString> textOf(const QVariant &stored)
{
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString();
}

std::optional<QDateTime> dateOf(const QVariant &stored)
{
    if (const std::optional<QString> text = textOf(stored)) {
        if (const std::optional<VLTimestamp> date = VLTimestamp::parse(*text))
            return date->toDateTime();
    }
    return std::nullopt;
}

QList<VLDropDownItem> choicesFor(const VLFieldDescriptor &field, const QVariant &stored)
{
    QList<VLDropDownItem> items = field.items;
    for (const QString &option : field.options)
        items.append({option, option, true});
    const QString value = stored.toString();
    if (!field.offerStoredChoice || value.isEmpty())
        return items;
    for (const VLDropDownItem &item : std::as_const(items)) {
        if (item.value.toString() == value)
            return items;
    }
    items.append({value, value, true});
    return items;
}

bool sameChoices(const QList<VLDropDownItem> &a, const QList<VLDropDownItem> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const VLDropDownItem &x, const VLDropDownItem &y) {
        return x.value == y.value && x.text == y.text;
    });
}

} // namespace

VLFieldsEditor::VLFieldsEditor(VLFieldDescriptors fields, VLFieldValues values, QWidget *parent,
                               VLFieldsSpacing spacing)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_values(std::move(values))
{
    setObjectName(QStringLiteral("vlFieldsEditor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing.lines);
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        // Every line is a grid of labels over inputs: the labels of a shared line start level at
        // the top, and a label that wraps moves both inputs down alike, so they stay side by side.
        auto *line = new QGridLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setHorizontalSpacing(spacing.columns);
        line->setVerticalSpacing(spacing.label);
        const bool pairs = m_fields.at(i).place == Place::Left && i + 1 < m_fields.size()
            && m_fields.at(i + 1).place == Place::Right;
        if (pairs) {
            place(line, m_fields.at(i), 0, 1);
            place(line, m_fields.at(++i), 1, 1);
            shareEvenly(line);
        } else {
            place(line, m_fields.at(i), 0, 2);
        }
        line->setColumnStretch(0, 1);
        line->setColumnStretch(1, 1);
        column->addLayout(line);
    }
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLFieldsEditor::shareEvenly(QGridLayout *line)
{
    // Side by side, the two halves are equally wide whatever their labels and inputs would like:
    // where the form is narrower than what they would like, the grid would otherwise take from
    // each by its wish, and a short label beside a long one would leave its input the narrower.
    // An input that cannot cut its value (a date, a phone number) keeps the least room it needs
    // to show it, and so does the half beside it; a drop-down cuts its text with an ellipsis and
    // needs no room for its hint.
    int least = 0;
    for (int index = 0; index < line->count(); ++index) {
        QWidget *widget = line->itemAt(index)->widget();
        if (!widget)
            continue;
        if (!qobject_cast<QLabel *>(widget) && !qobject_cast<VLDropDownWidget *>(widget)) {
            widget->setMinimumWidth(std::max(widget->minimumWidth(), widget->minimumSizeHint().width()));
            least = std::max(least, widget->minimumWidth());
        }
        QSizePolicy policy = widget->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        widget->setSizePolicy(policy);
    }
    line->setColumnMinimumWidth(0, least);
    line->setColumnMinimumWidth(1, least);
}

void VLFieldsEditor::place(QGridLayout *line, const VLFieldDescriptor &field, int column, int span)
{
    QWidget *input = buildInput(field);
    input->setObjectName(QStringLiteral("vlField_") + field.key);
    m_inputs.insert(field.key, input);
    // The colour box is taller on its own; in a form every input stands as high as its text
    // fields and drop-downs, so the inputs of a line share their top and their height.
    if (field.kind == Kind::Colour)
        input->setFixedHeight(VLTextFieldWidget::fieldHeight);
    // A copy box, a toggle and a note carry their text themselves.
    if (field.kind == Kind::Copy || field.kind == Kind::Toggle || field.kind == Kind::Note) {
        line->addWidget(input, 0, column, 2, span, Qt::AlignTop);
        return;
    }
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("vlFieldLabel_") + field.key);
    label->setWordWrap(true);
    m_labels.append({label, field});
    line->addWidget(label, 0, column, 1, span, Qt::AlignTop);
    line->addWidget(input, 1, column, 1, span, Qt::AlignTop);
}

QWidget *VLFieldsEditor::buildInput(const VLFieldDescriptor &field)
{
    const QVariant stored = m_values.read(field.key);
    switch (field.kind) {
    case Kind::Text:
    case Kind::MaskedText: {
        VLTextFieldOptions options;
        options.hintText = field.hint;
        options.initialValue = textOf(stored).value_or(QString());
        options.obscureText = field.kind == Kind::MaskedText;
        options.validator = field.validator;
        options.icon = field.endIcon;
        options.onChanged = [this, field](const QString &text) { write(field, text); };
        auto *text = new VLTextFieldWidget(options, this);
        // A dialog widens for it; a phone's or tablet's page is as wide as its window, and a
        // field that asked for more would push the form past the window's side.
        if (VLPlatformIdentify::isDesktop())
            text->setLeastWholeLength(field.leastWholeLength);
        return text;
    }
    case Kind::DropDown: {
        // A stored value that is no entry matches none: the hint shows and the value stays.
        auto *choice = new VLDropDownWidget(choicesFor(field, stored), field.hint, stored, {}, this);
        connect(choice, &VLDropDownWidget::changed, this, [this, field](const QVariant &value) { write(field, value); });
        return choice;
    }
    case Kind::Date: {
        auto *picker = new VLDatePickerFieldWidget(dateOf(stored), {}, this);
        picker->setOnChanged([this, field](const QDateTime &picked) {
            write(field, VLTimestamp::fromDate(picked.date()).toString());
        });
        return picker;
    }
    case Kind::Radio:
        return buildRadio(field);
    case Kind::Colour: {
        auto *colour = new VLColorInput(textOf(stored), {}, this);
        connect(colour, &VLColorInput::colorChanged, this,
                [this, field](const QColor &picked) { write(field, VLColorInput::colorText(picked)); });
        return colour;
    }
    case Kind::Copy:
        return new VLCardClipboardWidget(field.label, std::nullopt, this);
    case Kind::Toggle: {
        auto *toggle = new VLRadioButton(field.label, {}, stored.toBool(), false, this);
        toggle->setOnTap([this, field] { write(field, !m_values.read(field.key).toBool()); });
        return toggle;
    }
    case Kind::Note: {
        auto *note = new QLabel(this);
        note->setWordWrap(true);
        note->setTextFormat(Qt::PlainText);
        m_labels.append({note, field});
        return note;
    }
    }
    return new QWidget(this);
}

QWidget *VLFieldsEditor::buildRadio(const VLFieldDescriptor &field)
{
    auto *row = new QWidget(this);
    // Spread across the width, the first at the start and the last at the end. In a desktop
    // dialog always in one row, each text on one line: the row's least width widens the dialog
    // where it is narrower than the options side by side. A phone's page cannot widen: there they
    // go on in a further line rather than reaching beyond it, a text too long for the page's width
    // on two lines.
    const bool desktop = VLPlatformIdentify::isDesktop();
    auto *layout = new VLWrapLayout(row, 10, 10);
    layout->setLineAlignment(VLWrapLayout::LineAlignment::SpaceBetween);
    layout->setKeepsOneLine(desktop);
    const std::optional<QString> stored = textOf(m_values.read(field.key));
    for (qsizetype i = 0; i < field.options.size(); ++i) {
        const QString option = field.options.at(i);
        auto *mark = new VLRadioButton(option, {}, stored == option, false, row);
        mark->setObjectName(QStringLiteral("vlRadio_") + field.key + QLatin1Char('_') + QString::number(i));
        mark->setTextWraps(!desktop);
        mark->setOnTap([this, field, option] { write(field, option); });
        layout->addWidget(mark);
    }
    return row;
}

void VLFieldsEditor::write(const VLFieldDescriptor &field, const QVariant &value)
{
    const QPointer<VLFieldsEditor> self(this);
    m_values.write(field.key, value);
    if (self)
        showStored(field);
}

void VLFieldsEditor::showStored(const VLFieldDescriptor &field)
{
    QWidget *input = m_inputs.value(field.key);
    if (!input)
        return;
    const QVariant stored = m_values.read(field.key);
    switch (field.kind) {
    case Kind::DropDown: {
        auto *choice = static_cast<VLDropDownWidget *>(input);
        const QList<VLDropDownItem> items = choicesFor(field, stored);
        if (!sameChoices(items, choice->items()))
            choice->setItems(items);
        choice->setValue(stored);
        break;
    }
    case Kind::Date:
        static_cast<VLDatePickerFieldWidget *>(input)->setDate(dateOf(stored));
        break;
    case Kind::Radio:
        for (VLRadioButton *mark : input->findChildren<VLRadioButton *>())
            mark->setValue(textOf(stored) == mark->text());
        break;
    case Kind::Colour:
        static_cast<VLColorInput *>(input)->setColorText(textOf(stored));
        break;
    case Kind::Toggle:
        static_cast<VLRadioButton *>(input)->setValue(stored.toBool());
        break;
    case Kind::Text:
    case Kind::MaskedText:
    case Kind::Copy:
    case Kind::Note:
        break;
    }
}

void VLFieldsEditor::refresh()
{
    for (const VLFieldDescriptor &field : std::as_const(m_fields))
        showStored(field);
}

void VLFieldsEditor::refreshTexts()
{
    for (const VLFieldDescriptor &field : std::as_const(m_fields)) {
        if (field.kind != Kind::Text && field.kind != Kind::MaskedText)
            continue;
        // Shown, not typed: nothing is written back.
        auto *text = qobject_cast<VLTextFieldWidget *>(m_inputs.value(field.key));
        const QString stored = textOf(m_values.read(field.key)).value_or(QString());
        if (text && text->text() != stored)
            text->lineEdit()->setText(stored);
    }
}

bool VLFieldsEditor::validate()
{
    bool valid = true;
    for (QWidget *input : std::as_const(m_inputs)) {
        if (auto *text = qobject_cast<VLTextFieldWidget *>(input))
            valid = text->validate() && valid;
    }
    return valid;
}

void VLFieldsEditor::setShownValue(const QString &key, std::optional<QString> value)
{
    if (auto *box = qobject_cast<VLCardClipboardWidget *>(m_inputs.value(key)))
        box->setValue(std::move(value));
}

void VLFieldsEditor::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    for (const auto &[label, field] : std::as_const(m_labels)) {
        const bool note = field.kind == Kind::Note;
        VLTextStyle::applyTo(label, note ? VLTextStyle::mobileH4Regular() : VLTextStyle::mobileH3Bold(), palette.black);
        label->setText(field.translateLabel ? VLKitTheme::text(field.label) : field.label);
    }
}
