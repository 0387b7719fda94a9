#pragma once

#include <QString>

#include <optional>

// The one place that enciphers and deciphers passwords. Every installation sharing a server reads
// what the others write, so the cipher text format is fixed: standard Base64 of AES-256-CBC with
// PKCS #7 padding over UTF-8 of (16 random Base64 characters + password), under the key derived
// from the build setting `cipherKeyText`. The initialisation vector is not stored; see the .cpp.
class VLPassHash {
public:
    // Absent gives absent. Throws VLPassHashError only when no key text is configured.
    static std::optional<QString> encrypt(const std::optional<QString> &text);
    // Absent gives absent. Throws VLPassHashError when the text is not a cipher text written under
    // this installation's key text (plain text, other key, truncated, not Base64): a caller never
    // gets random bytes back as a password.
    static std::optional<QString> decrypt(const std::optional<QString> &text);
    // Looks the cipher up among OpenSSL's providers, which loads them: milliseconds the first
    // time, better spent on a worker than in the turn that restores a stored sign-in.
    static void warmUp();
};
