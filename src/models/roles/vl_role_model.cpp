/*
 * Converts a role between its C++ members and JSON, where the permission map sits as text inside
 * the outer object. Reading has two stages: fromJson first turns that text back into an object,
 * then passes it to readModule once per module. Writing runs the other way, from toPermissionMap
 * through dump() into toJson. An absent module is written as null, and null is read back as an
 * absent module. A failed check throws, so no half-filled role is returned.
 */
#include "models/roles/vl_role_model.h"

#include "models/roles/vl_permission_json.h"
#include "models/vl_model_error.h"

#include <string>

using nlohmann::ordered_json;

namespace {

ordered_json parsePermissionMap(const ordered_json &map)
{
    const auto found = map.find("permission_map");
    if (found == map.end() || found->is_null())
        throw VLModelError(QStringLiteral("permission_map: missing or null"));
    if (!found->is_string())
        throw VLModelError(QStringLiteral("permission_map: not text"));
    ordered_json permissionMap;
    try {
        // get_ref throws a type_error on a value that is not a string, and the catch below takes
        // only parse errors, so the is_string check has to come first.
        permissionMap = ordered_json::parse(found->get_ref<const std::string &>());
    } catch (const ordered_json::parse_error &) {
        throw VLModelError(QStringLiteral("permission_map: not valid JSON"));
    }
    // Text such as 5 or [] is valid JSON and parses without error, so the kind of the result needs
    // its own check.
    VLPermissionJson::requireObject(permissionMap, QStringLiteral("permission_map"));
    return permissionMap;
}

VLTimestamp readStamp(const ordered_json &map, const char *key)
{
    const std::optional<VLTimestamp> stamp = VLTimestamp::parse(VLPermissionJson::requireText(map, key, QString()));
    if (!stamp)
        throw VLModelError(QStringLiteral("%1: not an ISO-8601 date-time").arg(QLatin1String(key)));
    return *stamp;
}

// Absent or null gives no module; anything else must decode as the module.
template <class Module>
std::optional<Module> readModule(const ordered_json &permissionMap)
{
    // The key comes from the module's own table, while toPermissionMap spells it out as a literal.
    // The two must agree, or a module that was written would be read back as absent.
    const std::string_view key = Module::kDescription.key;
    const auto found = permissionMap.find(key);
    if (found == permissionMap.end() || found->is_null())
        return std::nullopt;
    return Module::fromJson(*found, VLPermissionJson::path(QStringLiteral("permission_map"), key));
}

template <class Module>
ordered_json writeModule(const std::optional<Module> &module)
{
    // Writing null instead of leaving the key out keeps the set of keys in the map the same for
    // every role.
    return module ? module->toJson() : ordered_json(nullptr);
}

template <class Module>
std::size_t countGranted(const std::optional<Module> &module)
{
    return module ? module->grantedCount() : 0;
}

} // namespace

VLRoleModel VLRoleModel::fromJson(const ordered_json &map)
{
    // Checked first because find() on a value that is not an object just returns end(), and the
    // error would then blame permission_map.
    VLPermissionJson::requireObject(map, QStringLiteral("role"));
    const ordered_json permissionMap = parsePermissionMap(map);

    VLRoleModel role;
    role.uuid = VLPermissionJson::requireText(map, "uuid", QString());
    role.company_uuid = VLPermissionJson::requireText(map, "company_uuid", QString());
    role.name = VLPermissionJson::requireText(map, "name", QString());
    role.created_in = readStamp(map, "created_in");
    role.synchronized_in = readStamp(map, "synchronized_in");
    role.staff = readModule<VLStaffModuleModel>(permissionMap);
    role.crm = readModule<VLRoleCRMModuleModel>(permissionMap);
    role.project = readModule<VLRoleProjectModuleModel>(permissionMap);
    role.hrm = readModule<VLRoleHRMModuleModel>(permissionMap);
    role.account = readModule<VLRoleAccountModuleModel>(permissionMap);
    return role;
}

ordered_json VLRoleModel::toJson() const
{
    ordered_json json = ordered_json::object();
    json["uuid"] = uuid.toStdString();
    json["company_uuid"] = company_uuid.toStdString();
    json["name"] = name.toStdString();
    json["created_in"] = created_in.toString().toStdString();
    json["synchronized_in"] = synchronized_in.toString().toStdString();
    // dump() without an indent gives compact text, and the assignment stores it as a JSON string,
    // not as a nested object. parsePermissionMap refuses anything but a string here.
    json["permission_map"] = toPermissionMap().dump();
    return json;
}

ordered_json VLRoleModel::toPermissionMap() const
{
    ordered_json map = ordered_json::object();
    map["staff"] = writeModule(staff);
    map["crm"] = writeModule(crm);
    map["project"] = writeModule(project);
    map["hrm"] = writeModule(hrm);
    map["account"] = writeModule(account);
    return map;
}

// emplace() replaces a module that is already present, so calling this on a loaded role discards
// the flags it had.
void VLRoleModel::setNewRoleModules()
{
    staff.emplace();
    crm.emplace();
    project.emplace();
    hrm.emplace();
    account.emplace();
}

// With 3 flags granted in staff, 2 in crm and the other modules absent, the result is 3 + 2 + 0 +
// 0 + 0 = 5.
std::size_t VLRoleModel::grantedFlagCount() const
{
    return countGranted(staff) + countGranted(crm) + countGranted(project) + countGranted(hrm) + countGranted(account);
}
