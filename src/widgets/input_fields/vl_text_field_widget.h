#pragma once

#include "widgets/input_fields/vl_text_editing_controller.h"

#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// A text check run when the enclosing form is validated: an error text (a translation key,
// shown under the field) or none when the text is fine.
using VLTextValidator = std::function<std::optional<QString>(const QString &text)>;

struct VLTextFieldOptions {
    VLTextEditingController *controller = nullptr; // when given, `initialValue` is ignored
    QString hintText{};                            // translation key, shown while the field is empty
    QString initialValue{};                        // taken once, when the field is created
    VLTextValidator validator{};
    std::function<void(const QString &)> onChanged{}; // the whole text after every edit
    QIcon icon{};                                  // shown at the end of the field
    bool obscureText = false;                      // masked entry (passwords)
};

// The one-line form field of every form: 36 high, outlined in light grey (green while focused),
// the translated hint in mid grey while empty, and the validator's translated error in red below.
class VLTextFieldWidget : public QWidget {
    Q_OBJECT
public:
    explicit VLTextFieldWidget(const VLTextFieldOptions &options, QWidget *parent = nullptr);

    QString text() const;
    QLineEdit *lineEdit() const { return m_edit; }
    VLTextEditingController *controller() const { return m_controller; }

    // Runs the validator with the current text; shows or clears the error. True when valid.
    bool validate();
    // The error shown now (translated), or empty.
    QString errorText() const;

    // Validates every text field under `form` (all of them, so each shows its error); true when
    // all are valid. This is the form validation the pages run before saving.
    static bool validateForm(QWidget *form);

    static constexpr int fieldHeight = 36;

    // The field is at least wide enough to show a text of `characters` whole, masked where the
    // field masks (a generated password's dots, none cut through at the field's end).
    void setLeastWholeLength(int characters);
    // The same for a given text (a stored e-mail address), measured as the field shows it.
    void setLeastWholeText(const QString &text);

signals:
    void changed(const QString &text);

private:
    void restyle();
    void fitLeastWholeLength();

    QLineEdit *m_edit;
    QLabel *m_error;
    QPointer<VLTextEditingController> m_controller;
    QString m_hintText;
    std::optional<QString> m_errorKey;
    VLTextValidator m_validator;
    std::function<void(const QString &)> m_onChanged;
    QString m_leastWholeText;
};
