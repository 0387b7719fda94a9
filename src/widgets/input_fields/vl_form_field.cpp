/*
 * Stacks a label, an input widget and an error line, and checks the input when asked. Validation
 * reads the input through value(), hands the result to the validator and keeps the returned key,
 * which restyle() turns into the visible message. The key is kept rather than its text, so a
 * change of language translates a message already on show. An error stays until the next
 * validate(), since nothing here listens for edits.
 */
#include "widgets/input_fields/vl_form_field.h"

#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_radio_select_widget.h"
#include "widgets/input_fields/vl_color_input.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/input_fields/vl_validate_each.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMetaProperty>

VLFormField::VLFormField(const QString &label, QWidget *field, VLFormFieldOptions options, QWidget *parent)
    : QWidget(parent)
    , m_labelText(label)
    , m_translateLabel(options.translateLabel)
    , m_validator(std::move(options.validator))
    , m_label(new QLabel(this))
    , m_field(field)
    , m_error(new QLabel(this))
{
    setObjectName(QStringLiteral("vlFormField"));
    m_label->setObjectName(QStringLiteral("vlFormFieldLabel"));
    m_error->setObjectName(QStringLiteral("vlFormFieldError"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(m_label);
    // Adding the field to this layout makes the form field its parent, so it is deleted along with
    // it.
    column->addWidget(m_field);
    column->addWidget(m_error);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    VLKitTheme::follow(this, [this] { restyle(); });
}

VLFormField *VLFormField::add(QBoxLayout *layout, const QString &label, QWidget *field, VLFormFieldOptions options)
{
    auto *formField = new VLFormField(label, field, std::move(options));
    layout->addWidget(formField);
    return formField;
}

QVariant VLFormField::value() const
{
    // The first matching type wins, and the user property comes last: for a drop-down, a
    // QComboBox, that property is the current text, not the value of the chosen entry.
    if (auto *text = qobject_cast<VLTextFieldWidget *>(m_field))
        return text->text();
    if (auto *dropDown = qobject_cast<VLDropDownWidget *>(m_field))
        return dropDown->value();
    if (auto *date = qobject_cast<VLDatePickerFieldWidget *>(m_field))
        return date->date() ? QVariant(*date->date()) : QVariant();
    if (auto *color = qobject_cast<VLColorInput *>(m_field))
        return color->colorText() ? QVariant(*color->colorText()) : QVariant();
    if (auto *choice = qobject_cast<VLRadioSelectWidget *>(m_field))
        return choice->selectedOption();
    const QMetaProperty user = m_field->metaObject()->userProperty();
    return user.isValid() ? user.read(m_field) : QVariant();
}

bool VLFormField::validate()
{
    // Without a validator the key is cleared and the field counts as valid.
    m_errorKey = m_validator ? m_validator(value()) : std::nullopt;
    restyle();
    return !m_errorKey;
}

QString VLFormField::errorText() const
{
    return m_errorKey ? VLKitTheme::text(*m_errorKey) : QString();
}

bool VLFormField::validateForm(QWidget *form)
{
    // The first result is stored before the second pass, because joining both calls with && would
    // skip the second after a failure and leave its errors unshown.
    const bool textFieldsValid = vlValidateEach<VLTextFieldWidget>(form);
    return vlValidateEach<VLFormField>(form) && textFieldsValid;
}

void VLFormField::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    m_label->setText(m_translateLabel ? VLKitTheme::text(m_labelText) : m_labelText);
    VLTextStyle::applyTo(m_label, VLTextStyle::mobileH3Bold(), palette.black);
    VLTextStyle::applyTo(m_error, VLTextStyle::mobileH4Regular(), palette.red);
    m_error->setText(errorText());
    // A hidden label takes no room in the column, so the form field grows only while there is an
    // error.
    m_error->setVisible(m_errorKey.has_value());
}
