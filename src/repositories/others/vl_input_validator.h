#pragma once

#include <QString>

#include <optional>

// Validators of the name, password and e-mail fields. Each returns none for an acceptable text,
// else the message to show under the field. Lengths are counted in UTF-16 code units.
class VLInputValodator {
public:
    // Required; 5 to 50.
    static std::optional<QString> nameValidator(const std::optional<QString> &text);
    // Required; 5 to 15.
    static std::optional<QString> passwordValidator(const std::optional<QString> &text);
    // Required; must pass isValidEmail. A failed address gets the text "Invalid Email" as it is,
    // in every language.
    static std::optional<QString> emailValidator(const std::optional<QString> &text);

    // The messages, translated at every call so a language switch reaches forms opened later.
    static QString requiredField();
    static QString minimumSize();
    static QString maximumSize();
    static QString maximumSizePassword();

    // The e-mail syntax check: 1 to 254 characters; a local part of at most 64 characters, either
    // one quoted string (backslash escapes) or dot-joined atoms; "@"; then a domain name of at
    // least two labels or an address literal "[1.2.3.4]" / "[IPv6:...]". Characters U+0080 to
    // U+00FF only inside a quoted local part. Control characters are refused even when quoted:
    // the address ends up in mail headers.
    static bool isValidEmail(const QString &address);
};
