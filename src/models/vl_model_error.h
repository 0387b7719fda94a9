#pragma once

#include <QString>

#include <stdexcept>

// A record read that failed as a whole: a required key missing or null, a value of the wrong
// type, a nested JSON text that does not decode, a bad date or a password that does not
// decipher. The message names the key, never a value (a value may be a password).
class VLModelError : public std::runtime_error {
public:
    explicit VLModelError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};
