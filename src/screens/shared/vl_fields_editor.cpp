#include "screens/shared/vl_fields_editor.h"

#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 15;

QString inputName(const QString &key)
{
    return QStringLiteral("vlField_") + key;
}

bool sameChoices(const QList<VLDropDownItem> &a, const QList<VLDropDownItem> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).value != b.at(i).value || a.at(i).text != b.at(i).text)
            return false;
    }
    return true;
}

} // namespace

VLFieldsEditor::VLFieldsEditor(QList<VLFieldDescriptor> fields, VLFieldValues values, QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_values(std::move(values))
{
    setObjectName(QStringLiteral("vlFieldsEditor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    QHBoxLayout *line = nullptr;
    for (const VLFieldDescriptor &field : std::as_const(m_fields)) {
        // One cell: the label over the input (a toggle and a note carry their text themselves).
        auto *cell = new QVBoxLayout;
        cell->setContentsMargins(0, 0, 0, 0);
        cell->setSpacing(5);
        if (field.kind == VLFieldDescriptor::Kind::Text || field.kind == VLFieldDescriptor::Kind::DropDown) {
            auto *label = new QLabel(this);
            label->setObjectName(QStringLiteral("vlFieldLabel_") + field.key);
            label->setProperty("vlLabelKey", field.label);
            m_labels << label;
            cell->addWidget(label);
        }
        cell->addWidget(makeInput(field));
        if (field.place != VLFieldDescriptor::Place::Right || !line) {
            line = new QHBoxLayout;
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(kGap);
            column->addLayout(line);
        }
        line->addLayout(cell, 1);
    }
    VLKitTheme::follow(this, [this] {
        const VLKitPalette palette = VLKitTheme::palette();
        for (QLabel *label : std::as_const(m_labels)) {
            VLTextStyle::applyTo(label, VLTextStyle::mobileH3Bold(), palette.black);
            label->setText(VLKitTheme::text(label->property("vlLabelKey").toString()));
        }
        for (const VLFieldDescriptor &field : std::as_const(m_fields)) {
            if (field.kind != VLFieldDescriptor::Kind::Note)
                continue;
            auto *note = qobject_cast<QLabel *>(m_inputs.value(field.key));
            VLTextStyle::applyTo(note, VLTextStyle::mobileH4Regular(), palette.black);
            note->setText(VLKitTheme::text(field.label));
        }
    });
}

QWidget *VLFieldsEditor::makeInput(const VLFieldDescriptor &field)
{
    QWidget *input = nullptr;
    const QString key = field.key;
    switch (field.kind) {
    case VLFieldDescriptor::Kind::Text: {
        VLTextFieldOptions options;
        options.hintText = field.hint;
        options.initialValue = m_values.read(key).toString();
        options.validator = field.validator;
        options.icon = field.endIcon;
        options.onChanged = [this, key](const QString &text) { m_values.write(key, text); };
        input = new VLTextFieldWidget(options, this);
        break;
    }
    case VLFieldDescriptor::Kind::DropDown: {
        const QVariant stored = m_values.read(key);
        auto *choice = new VLDropDownWidget(choicesFor(field, stored), field.hint, stored,
                                            [this, key](const QVariant &value) { m_values.write(key, value); }, this);
        input = choice;
        break;
    }
    case VLFieldDescriptor::Kind::Toggle: {
        auto *toggle = new VLRadioButton(field.label, {}, m_values.read(key).toBool(), false, this);
        toggle->setOnTap([this, key, toggle] {
            m_values.write(key, !m_values.read(key).toBool());
            toggle->setValue(m_values.read(key).toBool());
        });
        input = toggle;
        break;
    }
    case VLFieldDescriptor::Kind::Note: {
        auto *note = new QLabel(this);
        note->setWordWrap(true);
        note->setTextFormat(Qt::PlainText);
        input = note;
        break;
    }
    }
    input->setObjectName(inputName(key));
    m_inputs.insert(key, input);
    return input;
}

QList<VLDropDownItem> VLFieldsEditor::choicesFor(const VLFieldDescriptor &field, const QVariant &stored) const
{
    QList<VLDropDownItem> items = field.items;
    const QString value = stored.toString();
    if (value.isEmpty())
        return items;
    for (const VLDropDownItem &item : std::as_const(items)) {
        if (item.value.toString() == value)
            return items;
    }
    // Stored by someone else (another version, the server): kept and shown as it is.
    items.append(VLDropDownItem{value, value, true});
    return items;
}

void VLFieldsEditor::refresh()
{
    for (const VLFieldDescriptor &field : std::as_const(m_fields)) {
        QWidget *input = m_inputs.value(field.key);
        if (auto *choice = qobject_cast<VLDropDownWidget *>(input)) {
            const QVariant stored = m_values.read(field.key);
            const QList<VLDropDownItem> items = choicesFor(field, stored);
            if (!sameChoices(items, choice->items()))
                choice->setItems(items);
            choice->setValue(stored);
        } else if (auto *toggle = qobject_cast<VLRadioButton *>(input)) {
            toggle->setValue(m_values.read(field.key).toBool());
        }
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
