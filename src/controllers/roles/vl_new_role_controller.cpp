/*
 * Holds one editable copy of a role and turns the editor's clicks into flag changes on it. The
 * constructor fills in a default role, and initNewRole must then run to swap in a stored role or
 * give the default one a real id and company. Readers and togglers reach the chosen module through
 * one dispatcher, so the five differently typed module objects share the same code. A flag change
 * is written to the role first and announced by a single redraw signal afterwards, while typing in
 * the name field updates the role silently.
 */
#include "controllers/roles/vl_new_role_controller.h"

#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/others/vl_generate_uuid_repository.h"
// The name field's text holder is a plain QObject (no widget) shared with the text field.
#include "widgets/input_fields/vl_text_editing_controller.h"

#include <stdexcept>
#include <string>
#include <utility>

using nlohmann::ordered_json;

// groupDescription finds a module's table by using the enum value as an index. Reordering either
// the enum or the table stops the build here instead of pairing a module with another one's flags.
static_assert(VLRoleModel::kModules[static_cast<std::size_t>(VLRoleModule::staff)] == &kVLStaffPermissionModule
              && VLRoleModel::kModules[static_cast<std::size_t>(VLRoleModule::crm)] == &kVLCRMPermissionModule
              && VLRoleModel::kModules[static_cast<std::size_t>(VLRoleModule::project)] == &kVLProjectPermissionModule
              && VLRoleModel::kModules[static_cast<std::size_t>(VLRoleModule::hrm)] == &kVLHRMPermissionModule
              && VLRoleModel::kModules[static_cast<std::size_t>(VLRoleModule::account)] == &kVLAccountPermissionModule);

namespace {

// Runs `action` on the role's optional module object of `module`.
template<class Role, class Action>
decltype(auto) withModule(Role &role, VLRoleModule module, Action &&action)
{
    // The module objects have different types, so `action` has to be generic and return the same
    // type for each of them. A const role hands it const objects, which lets the const readers use
    // this too. Account leaves the switch so that every path ends in a return.
    switch (module) {
    case VLRoleModule::staff:
        return action(role.staff);
    case VLRoleModule::crm:
        return action(role.crm);
    case VLRoleModule::project:
        return action(role.project);
    case VLRoleModule::hrm:
        return action(role.hrm);
    case VLRoleModule::account:
        break;
    }
    return action(role.account);
}

// The default role of a new editor: placeholder ids, every module of a new role, both stamps read
// from the clock one after the other.
VLRoleModel defaultRole()
{
    VLRoleModel role;
    role.uuid = QStringLiteral("uuidPerson");
    role.company_uuid = QStringLiteral("company");
    role.name = QStringLiteral("New Role");
    role.created_in = VLTimestamp::now();
    role.synchronized_in = VLTimestamp::now();
    role.setNewRoleModules();
    return role;
}

// The group's line of the module's description; an unknown key is a programming error.
const VLPermissionGroupDescription &groupDescription(VLRoleModule module, std::string_view group)
{
    const VLPermissionGroupDescription *found = VLRoleModel::kModules[static_cast<std::size_t>(module)]->group(group);
    if (!found)
        throw std::out_of_range("unknown permission group: " + std::string(group));
    return *found;
}

} // namespace

// The name field starts empty although the default role already has a name; the two agree once
// initNewRole sets the text. The text holder is a child of this object and is deleted with it.
VLNewRoleController::VLNewRoleController(QObject *parent)
    : QObject(parent)
    , m_authController(VLRegistry::instance().find<VLAuthController>())
    , m_roleName(new VLTextEditingController(QString(), this))
    , m_editedRole(defaultRole())
{
    connect(m_roleName, &VLTextEditingController::textChanged, this,
            [this](const QString &text) { m_editedRole.name = text; });
}

VLNewRoleController::~VLNewRoleController() = default;

bool VLNewRoleController::initNewRole(const std::optional<QString> &json)
{
    bool read = true;
    if (json) {
        try {
            const VLRoleModel stored = VLRoleModel::fromJson(ordered_json::parse(json->toStdString()));
            // Assigned only after decoding has succeeded, so a text that throws leaves the default
            // role whole for the fallback below.
            m_editedRole = stored;
            // The editor always shows the staff card; a role stored without the module gets a
            // new role's staff module, which grants what no module grants: nothing.
            if (!m_editedRole.staff)
                m_editedRole.staff.emplace();
        } catch (const std::exception &error) {
            qCWarning(lcUi).noquote() << "the role to edit cannot be read; editing a new role instead:" << error.what();
            VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLSharedTexts::loadFailed());
            read = false;
        }
    }
    // Reached without a text or after a failed read. Only the placeholder company and id are
    // replaced; name, stamps and modules stay those of the default role. With nobody signed in the
    // company is empty.
    if (!json || !read) {
        const auto &auth = m_authController->authModel();
        m_editedRole.company_uuid = auth ? auth->company_uuid : QString();
        m_editedRole.uuid = VLGenerateUuidRepository::roleModelUuid();
    }
    // The name handler emits no redraw, so the views are told separately once the role is
    // complete.
    m_roleName->setText(m_editedRole.name);
    refreshEditedRole();
    return read;
}

void VLNewRoleController::setModuleIndex(int index)
{
    if (m_moduleIndex == index)
        return;
    m_moduleIndex = index;
    emit moduleIndexChanged(m_moduleIndex);
}

// Card numbers start at 1 while the enum starts at 0, so card 1 is staff with enum value 0.
// Casting the index would pick the wrong module.
VLRoleModule VLNewRoleController::moduleForIndex(int index)
{
    switch (index) {
    case 1:
        return VLRoleModule::staff;
    case 2:
        return VLRoleModule::crm;
    case 3:
        return VLRoleModule::project;
    case 4:
        return VLRoleModule::hrm;
    default:
        return VLRoleModule::account;
    }
}

void VLNewRoleController::toggleAllModules(VLRoleModule module)
{
    if (!hasModule(module))
        return;
    // The switch ignores single flags. If it is on and one flag was cleared by hand, the next call
    // turns it off and clears the rest; a further call sets them all.
    bool &all = m_allModules[index(module)];
    all = !all;
    const bool value = all;
    withModule(m_editedRole, module, [value](auto &object) { object->setAllFlags(value); });
    emit allModulesChanged(module, value);
    refreshEditedRole();
}

void VLNewRoleController::refreshEditedRole()
{
    emit editedRoleChanged();
}

bool VLNewRoleController::hasModule(VLRoleModule module) const
{
    return withModule(m_editedRole, module, [](const auto &object) { return object.has_value(); });
}

QString VLNewRoleController::moduleDescription(VLRoleModule module) const
{
    return withModule(m_editedRole, module,
                      [](const auto &object) { return object ? object->description : QString(); });
}

QString VLNewRoleController::groupName(VLRoleModule module, std::string_view group) const
{
    return withModule(m_editedRole, module,
                      [group](const auto &object) { return object ? object->groupName(group) : QString(); });
}

bool VLNewRoleController::flag(VLRoleModule module, std::string_view group, std::string_view flag) const
{
    return withModule(m_editedRole, module,
                      [&](const auto &object) { return object && object->flag(group, flag); });
}

ordered_json VLNewRoleController::groupJson(VLRoleModule module, std::string_view group) const
{
    // A null result counts as "not all granted" in getAllActiveModels.
    if (!hasModule(module))
        return nullptr;
    ordered_json json = ordered_json::object();
    json["name"] = groupName(module, group).toStdString();
    for (std::string_view key : groupDescription(module, group).flags())
        json[std::string(key)] = flag(module, group, key);
    return json;
}

void VLNewRoleController::toggleFlag(VLRoleModule module, std::string_view group, std::string_view flag)
{
    if (!hasModule(module))
        return;
    withModule(m_editedRole, module,
               [&](auto &object) { object->setFlag(group, flag, !object->flag(group, flag)); });
    refreshEditedRole();
}

void VLNewRoleController::toggleGroupFlags(VLRoleModule module, std::string_view group)
{
    if (!hasModule(module))
        return;
    // Decided once, before any flag is written, so the whole group gets the same value. With four
    // of five flags granted the value is true and the fifth is set; the next call finds five and
    // clears them all.
    const bool value = !getAllActiveModels(groupJson(module, group));
    withModule(m_editedRole, module, [&](auto &object) {
        for (std::string_view key : groupDescription(module, group).flags())
            object->setFlag(group, key, value);
    });
    refreshEditedRole();
}

bool VLNewRoleController::getAllActiveModels(const ordered_json &groupJson)
{
    if (!groupJson.is_object())
        return false;
    int granted = 0;
    // The group's name sits in the same map but is a string, so the boolean test keeps it out of
    // the count.
    for (const auto &[key, value] : groupJson.items()) {
        if (value.is_boolean() && value.get<bool>())
            ++granted;
    }
    return granted == 5;
}
