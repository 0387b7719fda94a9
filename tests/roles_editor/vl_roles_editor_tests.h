#pragma once

#include "controllers/roles/vl_new_role_controller.h"
#include "support/vl_test_classes.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTest>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

Q_DECLARE_METATYPE(VLRoleModule)

// The test classes of this executable, each added by its own file:
//   static const bool registered = vlAddRolesEditorTests<TestSomething>();
template<class T>
bool vlAddRolesEditorTests()
{
    return vlAddTestClass<T>();
}


// What both test classes read of roles and modules.
namespace vl_roles_editor {

inline const VLPermissionModuleDescription &moduleOf(VLRoleModule module)
{
    return *VLRoleModel::kModules[static_cast<std::size_t>(module)];
}

inline std::string keyOf(VLRoleModule module)
{
    return std::string(moduleOf(module).key);
}

// The text initNewRole takes for a stored role.
inline QString jsonText(const VLRoleModel &role)
{
    return QString::fromStdString(role.toJson().dump());
}

// How many of the module's flags the controller's role grants.
inline std::size_t grantedIn(const VLNewRoleController &controller, VLRoleModule module)
{
    std::size_t granted = 0;
    for (const VLPermissionGroupDescription &group : moduleOf(module).groups) {
        for (std::string_view flag : group.flags())
            granted += controller.flag(module, group.key, flag) ? 1 : 0;
    }
    return granted;
}

// The permission map without `module`, to show that a change stayed inside it.
inline nlohmann::ordered_json otherModules(const VLRoleModel &role, VLRoleModule module)
{
    nlohmann::ordered_json map = role.toPermissionMap();
    map.erase(keyOf(module));
    return map;
}

// A stored role with its own names, a few flags in every module and other stamps.
inline VLRoleModel storedRole()
{
    VLRoleModel role;
    role.uuid = QStringLiteral("role_0b7c2a5e-1f3d-4c2b-9a11-5e2f4d6c7b80");
    role.company_uuid = QStringLiteral("company_other");
    role.name = QStringLiteral("Accountant");
    role.created_in = *VLTimestamp::parse(QStringLiteral("2023-01-02T03:04:05.123456"));
    role.synchronized_in = *VLTimestamp::parse(QStringLiteral("2024-05-06T07:08:09.654321"));
    role.setNewRoleModules();
    role.staff->description = QStringLiteral("General");
    role.staff->setFlag("user", "view", true);
    role.staff->group<"role">().name = QStringLiteral("Roles and rights");
    role.crm->setFlag("deal", "move", true);
    role.project->setFlag("bug_report", "move", true);
    role.hrm->setFlag("set_salary", "manage", true);
    role.hrm->group<"job_on_board">().name = QStringLiteral("Onboarding");
    role.account->setFlag("report", "trail_balance", true);
    return role;
}

// A data column "module" with one row per module (the staff module left out on request: the
// editor never lets it be absent).
inline void addModuleRows(bool withStaff = true)
{
    QTest::addColumn<VLRoleModule>("module");
    if (withStaff)
        QTest::newRow("staff") << VLRoleModule::staff;
    QTest::newRow("crm") << VLRoleModule::crm;
    QTest::newRow("project") << VLRoleModule::project;
    QTest::newRow("hrm") << VLRoleModule::hrm;
    QTest::newRow("account") << VLRoleModule::account;
}

} // namespace vl_roles_editor
