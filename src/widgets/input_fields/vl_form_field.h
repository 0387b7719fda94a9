#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;

// A check run on a field's value when its form is validated: an error text (a translation key,
// shown under the field) or none when the value is fine.
using VLFieldValidator = std::function<std::optional<QString>(const QVariant &value)>;

struct VLFormFieldOptions {
    VLFieldValidator validator{};
    bool translateLabel = true; // false: the label is shown exactly as written
};

// One input of a form: its label above it (left-aligned, bold heading style, the theme's text
// colour), the field, and the validator's error under it in red; restyled when the look or the
// language changes. The field is any input of the kit; a form builds each with one line:
//
//   VLFormField::add(column, QStringLiteral("Name"), new VLTextFieldWidget({.hintText = ...}), {.validator = required});
class VLFormField : public QWidget {
    Q_OBJECT
public:
    VLFormField(const QString &label, QWidget *field, VLFormFieldOptions options = {}, QWidget *parent = nullptr);

    // Builds the form field and appends it to `layout`.
    static VLFormField *add(QBoxLayout *layout, const QString &label, QWidget *field, VLFormFieldOptions options = {});

    QWidget *field() const { return m_field; }
    template<typename T>
    T *fieldAs() const
    {
        return qobject_cast<T *>(m_field);
    }

    // The field's value as the validator sees it: the text of a text field, the value of a
    // drop-down, the date of a date field and the colour text of a colour field (null when there
    // is none), the chosen option of a two-way choice, else the field's user property.
    QVariant value() const;

    // Runs the validator with the current value; shows or clears the error. True when valid.
    bool validate();
    // The error shown now (translated), or empty.
    QString errorText() const;

    // Validates every form field and every text field under `form` (all of them, so each shows its
    // error); true when all are valid. Forms run it before saving.
    static bool validateForm(QWidget *form);

private:
    void restyle();

    QString m_labelText;
    bool m_translateLabel;
    VLFieldValidator m_validator;
    std::optional<QString> m_errorKey;
    QLabel *m_label;
    QWidget *m_field;
    QLabel *m_error;
};
