#pragma once

#include <stdexcept>
#include <string>

// The relay could not be reached at all (no connection, name not resolved, connection dropped).
// The text never holds the form, so no password can leak through it.
class SendrixError : public std::runtime_error {
public:
    explicit SendrixError(const std::string &message)
        : std::runtime_error(message)
    {
    }
};
