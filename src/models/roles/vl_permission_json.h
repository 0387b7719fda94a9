#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string_view>

// Strict member reads shared by every permission module and group. Each failure throws
// VLModelError naming the member's path (keys only, never a value).
class VLPermissionJson {
public:
    static QString toQString(std::string_view text);
    static QString path(const QString &parent, std::string_view key);

    // The value itself must be a JSON object.
    static void requireObject(const nlohmann::ordered_json &value, const QString &where);
    // A required text member: present, not null, a JSON string.
    static QString requireText(const nlohmann::ordered_json &object, std::string_view key, const QString &where);
    // A required object member: present, not null, a JSON object.
    static const nlohmann::ordered_json &requireObjectMember(const nlohmann::ordered_json &object,
                                                            std::string_view key, const QString &where);
    // A flag: a JSON boolean. A strict flag must be present and not null; a lenient one reads
    // false when absent or null.
    static bool readFlag(const nlohmann::ordered_json &object, std::string_view key, bool lenient,
                         const QString &where);
};
