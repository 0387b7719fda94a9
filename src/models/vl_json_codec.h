#pragma once

#include "models/vl_json_value.h"
#include "models/vl_timestamp.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The reading and writing rules every record shares: required and optional keys, strict
// dates, passwords deciphered on every read and enciphered on every write, nested parts as
// compact JSON text. Every failed read throws VLModelError naming the key (never a value).
class VLJsonCodec {
public:
    using Json = nlohmann::ordered_json;

    // While one lives on a thread, the keys of `map` are found through a table made in one pass
    // over its members, instead of a scan of the object for each key (a record reads thirty).
    // Other objects are read as before; an object that is not one gets the usual failure.
    class KeyIndex {
    public:
        explicit KeyIndex(const Json &map);
        ~KeyIndex();
        KeyIndex(const KeyIndex &) = delete;
        KeyIndex &operator=(const KeyIndex &) = delete;

        // The member `key` of the indexed object (null when absent), or false when `map` is not it.
        static bool lookUp(const Json &map, std::string_view key, const Json *&value);

    private:
        // Each slot holds a member's position plus one (zero: empty); a byte each keeps the table
        // cheap to clear for every record.
        static constexpr std::size_t kSlots = 128;
        const Json *m_map = nullptr;
        const KeyIndex *m_outer;
        std::array<std::uint8_t, kSlots> m_slots{};
    };

    // Fails unless `value` is a JSON object; `what` names the record in the message.
    static void requireObject(const Json &value, const QString &what);

    // Fails with `key "<key>": <problem>`.
    [[noreturn]] static void fail(const char *key, const char *problem);

    // The value of `key` (missing when absent). Fails unless `map` is a JSON object.
    static VLJsonValue member(const Json &map, const char *key);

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

    // The same rules for a value already looked up; `key` names it in a message.
    static QString requiredText(const VLJsonValue &value, const char *key);
    static std::optional<QString> optionalText(const VLJsonValue &value, const char *key);
    static bool requiredBool(const VLJsonValue &value, const char *key);
    static VLTimestamp requiredDate(const VLJsonValue &value, const char *key);
    static std::optional<VLTimestamp> optionalDate(const VLJsonValue &value, const char *key);
    static std::optional<QString> optionalPassword(const VLJsonValue &value, const char *key);

    // Nested parts and lists read straight from their JSON text, without building a document of
    // it: what most of a record's reading time went to. A reader gets the members of each object
    // in text order (a repeated name again, so the last one wins, as in a parsed document), then
    // the end of that object; values live until then.
    class NestedReader {
    public:
        virtual void member(std::string_view name, const VLJsonValue &value) = 0;
        virtual void endObject() = 0;

    protected:
        ~NestedReader() = default;
    };
    // The object text under `key`; false when it is missing or null. Fails when the value is no
    // text, or the text is not JSON or holds no object.
    static bool readObjectText(const Json &map, const char *key, NestedReader &reader);
    // The text of a list of objects under `key`, object by object; false when it is missing or
    // null. Fails as above, or when the text holds no list or an element that is no object, before
    // any object is handed over.
    static bool readArrayText(const Json &map, const char *key, NestedReader &reader);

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
    static Json decodeText(const Json &map, const char *key);
    static void requireArrayOfObjects(const Json &value, const char *key);
};
