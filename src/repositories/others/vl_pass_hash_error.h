#pragma once

#include <stdexcept>
#include <string>

// A password text that cannot be deciphered (not a cipher text at all, written under another key
// text, truncated), or a cipher that cannot run. The message never holds the text itself.
class VLPassHashError : public std::runtime_error {
public:
    explicit VLPassHashError(const std::string &message) : std::runtime_error(message) {}
};
