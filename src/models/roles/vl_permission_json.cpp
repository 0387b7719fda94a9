/*
 * Turns members of a parsed JSON role into Qt strings, nested objects and booleans, or throws
 * VLModelError. The module and group readers pass their own path in `where` and the key is
 * appended to it, so a failure deep inside a role still names the exact member.
 */
#include "models/roles/vl_permission_json.h"

#include "models/vl_model_error.h"

using nlohmann::ordered_json;

namespace {

// Null when the key is absent; otherwise a pointer into `object`, good only while that JSON stays
// unchanged.
const ordered_json *member(const ordered_json &object, std::string_view key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

} // namespace

QString VLPermissionJson::toQString(std::string_view text)
{
    // The length is passed because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString VLPermissionJson::path(const QString &parent, std::string_view key)
{
    // "crm.lead" and "name" give "crm.lead.name"; an empty parent adds no leading dot.
    return parent.isEmpty() ? toQString(key) : parent + u'.' + toQString(key);
}

void VLPermissionJson::requireObject(const ordered_json &value, const QString &where)
{
    if (!value.is_object())
        throw VLModelError(where + QStringLiteral(": not a JSON object"));
}

QString VLPermissionJson::requireText(const ordered_json &object, std::string_view key, const QString &where)
{
    const ordered_json *value = member(object, key);
    const QString at = path(where, key);
    if (!value || value->is_null())
        throw VLModelError(at + QStringLiteral(": missing or null"));
    // Only the type is checked, so empty text passes.
    if (!value->is_string())
        throw VLModelError(at + QStringLiteral(": not text"));
    return QString::fromStdString(value->get_ref<const std::string &>());
}

const ordered_json &VLPermissionJson::requireObjectMember(const ordered_json &object, std::string_view key,
                                                          const QString &where)
{
    const ordered_json *value = member(object, key);
    const QString at = path(where, key);
    if (!value || value->is_null())
        throw VLModelError(at + QStringLiteral(": missing or null"));
    if (!value->is_object())
        throw VLModelError(at + QStringLiteral(": not a JSON object"));
    // Refers into the caller's document, which must outlive the result.
    return *value;
}

bool VLPermissionJson::readFlag(const ordered_json &object, std::string_view key, bool lenient, const QString &where)
{
    const ordered_json *value = member(object, key);
    if (!value || value->is_null()) {
        if (lenient)
            return false;
        throw VLModelError(path(where, key) + QStringLiteral(": missing or null"));
    }
    // Applies to lenient flags too: 0, 1 or "true" still throws.
    if (!value->is_boolean())
        throw VLModelError(path(where, key) + QStringLiteral(": not a boolean"));
    return value->get<bool>();
}
