#pragma once

#include "models/vl_timestamp.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The reading and writing rules every record shares: required and optional keys, strict
// dates, passwords deciphered on every read and enciphered on every write, nested parts as
// compact JSON text. Every failed read throws VLModelError naming the key (never a value).
class VLJsonCodec {
public:
    using Json = nlohmann::ordered_json;

    // Fails unless `value` is a JSON object; `what` names the record in the message.
    static void requireObject(const Json &value, const QString &what);

    // Reads.
    static QString requiredText(const Json &map, const char *key);
    static std::optional<QString> optionalText(const Json &map, const char *key);
    static bool requiredBool(const Json &map, const char *key);
    static VLTimestamp requiredDate(const Json &map, const char *key);
    static std::optional<VLTimestamp> optionalDate(const Json &map, const char *key);
    // A text that is not a date gives none instead of failing (the user's last login only); a
    // value that is no text fails.
    static std::optional<VLTimestamp> lenientDate(const Json &map, const char *key);
    // Optional text, deciphered; none stays none.
    static std::optional<QString> optionalPassword(const Json &map, const char *key);
    // Optional text, deciphered; the result is required.
    static QString requiredPassword(const Json &map, const char *key);
    // None when missing or null; otherwise a text that must decode to a JSON object.
    static std::optional<Json> optionalObjectText(const Json &map, const char *key);
    // None when missing or null; otherwise a text that must decode to an array of objects.
    static std::optional<Json> optionalArrayText(const Json &map, const char *key);
    // A required text that must decode to an array of objects.
    static Json requiredArrayText(const Json &map, const char *key);

    // Writes.
    static Json text(const QString &value);
    static Json text(const std::optional<QString> &value);
    static Json date(const VLTimestamp &value);
    static Json date(const std::optional<VLTimestamp> &value);
    static Json password(const QString &value);
    static Json password(const std::optional<QString> &value);
    // The compact JSON text (no white space) of a part's object or a list's array.
    static std::string compact(const Json &value);

    static QString toQString(const Json &stringValue);

private:
    static const Json *present(const Json &map, const char *key);
    static Json decodeText(const Json &map, const char *key);
    static void requireArrayOfObjects(const Json &value, const char *key);
};
