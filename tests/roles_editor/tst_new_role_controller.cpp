/*
 * Exercises VLNewRoleController without any widgets: a test builds a controller, usually loads it
 * through initNewRole() with either no role or a role's JSON text, then toggles flags, types a
 * name or changes the module index. Results are read from editedRole(), the switch states and the
 * name field, while signal spies count the refreshes. The tests share only the registry with its
 * signed-in company and the clock, and build their own controllers, so they do not depend on each
 * other's order.
 */
#include "controllers/roles/vl_new_role_controller.h"
#include "models/vl_clock.h"
#include "platform/vl_registry.h"
#include "widgets/input_fields/vl_text_editing_controller.h"

#include "vl_roles_editor_tests.h"
#include "support/vl_signed_in_company.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <functional>

using nlohmann::ordered_json;
using namespace vl_roles_editor;

namespace {

// Differs from the "company" placeholder of a freshly built controller, so a test can tell that
// initNewRole() put in the signed-in company.
const QString kCompany = QStringLiteral("company_editor");

} // namespace

// Qt Test finds the private slots by itself: initTestCase() runs before the tests, cleanup() after
// each test or data row, and a slot ending in _data supplies the rows for the test of the same
// name.
class TestNewRoleController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Emptied before registering, so that nothing left in the process-wide registry takes the
        // place of this company.
        VLRegistry::instance().reset();
        vlRegisterSignedInCompany(kCompany);
    }

    // A failed QCOMPARE returns from the test at once, so a reset at the end of a test could be
    // skipped. Done here, a fixed clock never reaches the next test.
    void cleanup() { VLClock::reset(); }

    void cleanupTestCase() { VLRegistry::instance().reset(); }

    void builtWithTheDefaultRole()
    {
        // The clock has to be fixed before the controller is built, because the constructor
        // already stamps the role.
        VLClock::setFixed(Q_INT64_C(1700000000000000));
        VLNewRoleController controller;
        const VLRoleModel &role = controller.editedRole();
        // These values are placeholders that stand until initNewRole() is called; newRole() checks
        // what replaces them.
        QCOMPARE(role.uuid, QStringLiteral("uuidPerson"));
        QCOMPARE(role.company_uuid, QStringLiteral("company"));
        QCOMPARE(role.name, QStringLiteral("New Role"));
        QCOMPARE(role.created_in, VLTimestamp::fromMicrosecondsSinceEpoch(Q_INT64_C(1700000000000000)));
        QCOMPARE(role.synchronized_in, role.created_in);
        // The name field is still empty although the role already has a name: only initNewRole()
        // copies the name into the field.
        QVERIFY(controller.roleNameController()->text().isEmpty());
        QCOMPARE(controller.moduleIndex(), 1);
        QCOMPARE(controller.shownModule(), VLRoleModule::staff);
        for (VLRoleModule module : {VLRoleModule::staff, VLRoleModule::crm, VLRoleModule::project, VLRoleModule::hrm,
                                    VLRoleModule::account})
            QVERIFY(!controller.allModules(module));

        // Every module of a new role: the tables' descriptions and titles, 421 flags, all clear.
        VLRoleModel expected;
        expected.setNewRoleModules();
        QCOMPARE(role.toPermissionMap(), expected.toPermissionMap());
        std::size_t flags = 0;
        for (const VLPermissionModuleDescription *module : VLRoleModel::kModules)
            flags += module->flagCount();
        // The sum of the counts listed in toggleAllModules_data(): 34 + 41 + 45 + 205 + 96 = 421.
        QCOMPARE(flags, std::size_t(421));
        QCOMPARE(role.grantedFlagCount(), std::size_t(0));
        QCOMPARE(role.staff->description, QStringLiteral("Assign General Permission to Roles"));
        QCOMPARE(role.hrm->description, QStringLiteral("Assign HRM related Permission to Roles"));
        QCOMPARE(role.account->description, QStringLiteral("Assign Account related Permission to Roles"));
    }

    void newRole()
    {
        VLNewRoleController controller;
        // Taken before initNewRole(), to show below that the creation stamp from the constructor
        // is kept and not renewed.
        const VLTimestamp created = controller.editedRole().created_in;
        QSignalSpy refreshed(&controller, &VLNewRoleController::editedRoleChanged);
        QVERIFY(controller.initNewRole(std::nullopt));
        QCOMPARE(refreshed.count(), 1);

        const VLRoleModel &role = controller.editedRole();
        // The third block must start with 4 (the version) and the fourth with 8, 9, a or b (the
        // variant), as in a random version 4 UUID.
        static const QRegularExpression uuidV4(
            QStringLiteral("^role_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QVERIFY2(uuidV4.match(role.uuid).hasMatch(), qPrintable(role.uuid));
        QCOMPARE(role.company_uuid, kCompany);
        QCOMPARE(role.name, QStringLiteral("New Role"));
        QCOMPARE(controller.roleNameController()->text(), QStringLiteral("New Role"));
        QCOMPARE(role.created_in, created);
        QVERIFY(role.synchronized_in >= role.created_in);
        // The clock is running here, so the two stamps may differ; the limit is 1000000
        // microseconds, one second.
        QVERIFY(role.synchronized_in.toMicrosecondsSinceEpoch() - role.created_in.toMicrosecondsSinceEpoch() < 1000000);
        QCOMPARE(role.grantedFlagCount(), std::size_t(0));

        // A second controller shows that the uuid is made anew for a role and is not a constant
        // that happens to fit the pattern.
        VLNewRoleController second;
        second.initNewRole(std::nullopt);
        QVERIFY(second.editedRole().uuid != role.uuid);
    }

    void storedRoleIsCopiedWhole()
    {
        VLRoleModel stored = storedRole();
        // A module fully granted still starts with its switch off.
        stored.staff->setAllFlags(true);
        VLNewRoleController controller;
        QVERIFY(controller.initNewRole(jsonText(stored)));
        QCOMPARE(controller.editedRole(), stored);
        QCOMPARE(controller.roleNameController()->text(), QStringLiteral("Accountant"));
        QVERIFY(!controller.staffAllModules());
        // The stored role's own texts are kept: its staff description is "General", where a new
        // role has "Assign General Permission to Roles".
        QCOMPARE(controller.groupName(VLRoleModule::hrm, "job_on_board"), QStringLiteral("Onboarding"));
        QCOMPARE(controller.moduleDescription(VLRoleModule::staff), QStringLiteral("General"));
    }

    // Staff must not be among these rows: initNewRole() gives a role stored without staff a new
    // staff module, so the hasModule() check in absentModule() could not hold for it.
    void absentModule_data() { addModuleRows(false); }

    // A stored module that is absent stays absent, is saved absent, and its switch and options
    // have nothing to change.
    void absentModule()
    {
        QFETCH(VLRoleModule, module);
        ordered_json row = storedRole().toJson();
        // The permission map is stored as a string that itself holds JSON, so it is parsed,
        // changed and written back as text.
        ordered_json map = ordered_json::parse(row["permission_map"].get<std::string>());
        const std::string key = keyOf(module);
        map.erase(key);
        row["permission_map"] = map.dump();

        VLNewRoleController controller;
        QVERIFY(controller.initNewRole(QString::fromStdString(row.dump())));
        QVERIFY(!controller.hasModule(module));
        const VLRoleModel before = controller.editedRole();
        // Created after initNewRole(), whose own refresh would otherwise be counted.
        QSignalSpy refreshed(&controller, &VLNewRoleController::editedRoleChanged);
        controller.toggleAllModules(module);
        // The keys come from the module's own description, so they are valid ones: when nothing
        // changes, it is because the module is absent and not because a key is unknown.
        const VLPermissionGroupDescription &group = moduleOf(module).groups[0];
        controller.toggleFlag(module, group.key, group.flagKeys[0]);
        QCOMPARE(refreshed.count(), 0);
        QVERIFY(!controller.allModules(module));
        QCOMPARE(controller.editedRole(), before);
        QVERIFY(controller.editedRole().toPermissionMap()[key].is_null());
        QVERIFY(controller.groupJson(module, group.key).is_null());
    }

    // The editor always shows the staff card: a role stored without it gets a new role's staff
    // module (granting nothing, as no module did); everything else stays as stored.
    void storedRoleWithoutStaff()
    {
        VLRoleModel stored = storedRole();
        stored.staff.reset();
        VLNewRoleController controller;
        QVERIFY(controller.initNewRole(jsonText(stored)));
        VLRoleModel expected = stored;
        // A default-constructed staff module is the expected filling; comparing the whole role
        // then shows that nothing else was altered.
        expected.staff.emplace();
        QCOMPARE(controller.editedRole(), expected);
        // The added module is a working one: its switch sets all 34 staff flags.
        controller.toggleStaffAllModules();
        QCOMPARE(grantedIn(controller, VLRoleModule::staff), std::size_t(34));
    }

    void undecodableRole_data()
    {
        // The rows fail at successive depths: broken JSON text, valid JSON of the wrong kind, an
        // object without its stamps, and a complete role whose staff module lacks its groups.
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << QStringLiteral("{\"uuid\": ");
        QTest::newRow("not an object") << QStringLiteral("[1, 2]");
        QTest::newRow("missing stamps") << QStringLiteral("{\"uuid\":\"role_x\",\"company_uuid\":\"c\",\"name\":\"n\",\"permission_map\":\"{}\"}");
        QTest::newRow("bad module") << QStringLiteral(
            "{\"uuid\":\"role_x\",\"company_uuid\":\"c\",\"name\":\"n\",\"created_in\":\"2024-01-01T00:00:00\",\"synchronized_in\":\"2024-01-01T00:00:00\",\"permission_map\":\"{\\\"staff\\\":{\\\"description\\\":\\\"d\\\"}}\"}");
    }

    // A role text that does not decode gives a clear outcome: false, and a new role to edit.
    void undecodableRole()
    {
        QFETCH(QString, text);
        VLNewRoleController controller;
        QVERIFY(!controller.initNewRole(text));
        QVERIFY(controller.editedRole().uuid.startsWith(QStringLiteral("role_")));
        // The uuid prefix would also fit the "role_x" of two rows, so the company and the name
        // show that nothing was taken over from the rejected text, which has "c" and "n" there.
        QCOMPARE(controller.editedRole().company_uuid, kCompany);
        QCOMPARE(controller.roleNameController()->text(), QStringLiteral("New Role"));
        QCOMPARE(controller.editedRole().grantedFlagCount(), std::size_t(0));
    }

    void toggleAllModules_data()
    {
        QTest::addColumn<VLRoleModule>("module");
        // Written out as numbers rather than read from the tables, so that the test also notices
        // when a module gains or loses a flag.
        QTest::addColumn<std::size_t>("flags");
        QTest::newRow("staff") << VLRoleModule::staff << std::size_t(34);
        QTest::newRow("crm") << VLRoleModule::crm << std::size_t(41);
        QTest::newRow("project") << VLRoleModule::project << std::size_t(45);
        QTest::newRow("hrm") << VLRoleModule::hrm << std::size_t(205);
        QTest::newRow("account") << VLRoleModule::account << std::size_t(96);
    }

    // First tap: the switch on and every flag of the module set, whatever each was; single
    // options leave the switch alone; second tap: every flag clear, also those set by hand.
    void toggleAllModules()
    {
        QFETCH(VLRoleModule, module);
        QFETCH(std::size_t, flags);
        QCOMPARE(moduleOf(module).flagCount(), flags);

        VLNewRoleController controller;
        controller.initNewRole(jsonText(storedRole()));
        // Snapshot of the other four modules before the first tap; it is compared after each tap
        // of the switch to show that the tap stays within its module.
        const ordered_json others = otherModules(controller.editedRole(), module);
        QSignalSpy refreshed(&controller, &VLNewRoleController::editedRoleChanged);
        QSignalSpy switched(&controller, &VLNewRoleController::allModulesChanged);
        // Calls the named method of each module, where absentModule() uses the general
        // toggleAllModules(). The order must follow the values of VLRoleModule, because the
        // enumerator is the index below.
        const std::function<void()> toggles[] = {
            [&] { controller.toggleStaffAllModules(); }, [&] { controller.toggleCRMAllModules(); },
            [&] { controller.toggleProjectsAllModules(); }, [&] { controller.toggleHRMAllModules(); },
            [&] { controller.toggleAccountAllModules(); }};
        const std::function<void()> &toggle = toggles[static_cast<std::size_t>(module)];

        toggle();
        QVERIFY(controller.allModules(module));
        QCOMPARE(grantedIn(controller, module), flags);
        // One refresh for the whole module, not one for each flag: a tap on hrm changes up to 205
        // flags and still signals once.
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(otherModules(controller.editedRole(), module), others);

        const VLPermissionGroupDescription &last = moduleOf(module).groups.back();
        // All flags are set at this point, so this tap clears one, for staff from 34 to 33, and
        // the switch stays on.
        controller.toggleFlag(module, last.key, last.flagKeys[0]);
        QVERIFY(controller.allModules(module));
        QCOMPARE(grantedIn(controller, module), flags - 1);

        // The switch decides, not the flags: it is on, so the tap clears everything, for staff
        // from 33 to 0. Going by the flags, as toggleGroupFlags() does, would fill the module up
        // to 34 again.
        toggle();
        QVERIFY(!controller.allModules(module));
        QCOMPARE(grantedIn(controller, module), std::size_t(0));
        QCOMPARE(otherModules(controller.editedRole(), module), others);
        // Names and the description are untouched.
        VLNewRoleController reference;
        // Loaded from the same role but never tapped, so it still has the original texts to
        // compare with.
        reference.initNewRole(jsonText(storedRole()));
        QCOMPARE(controller.moduleDescription(module), reference.moduleDescription(module));
        for (const VLPermissionGroupDescription &group : moduleOf(module).groups)
            QCOMPARE(controller.groupName(module, group.key), reference.groupName(module, group.key));
    }

    void optionTappedTwiceRestoresTheRole()
    {
        VLNewRoleController controller;
        controller.initNewRole(jsonText(storedRole()));
        const VLRoleModel before = controller.editedRole();
        QSignalSpy refreshed(&controller, &VLNewRoleController::editedRoleChanged);
        // Relies on this flag being clear in storedRole(); the count below must rise by exactly
        // one.
        controller.toggleFlag(VLRoleModule::hrm, "job_on_board", "manage");
        // Read through the typed accessors, so the check does not depend on the key lookup that
        // toggleFlag() uses.
        QVERIFY(controller.editedRole().hrm->group<"job_on_board">().flag<"manage">());
        QCOMPARE(controller.editedRole().grantedFlagCount(), before.grantedFlagCount() + 1);
        controller.toggleFlag(VLRoleModule::hrm, "job_on_board", "manage");
        QCOMPARE(controller.editedRole(), before);
        QCOMPARE(refreshed.count(), 2);
        QVERIFY(!controller.hrmAllModules());
    }

    void getAllActiveModels_data()
    {
        // Holds JSON text that the test parses, which allows values that a real permission group
        // could not have.
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("expected");
        QTest::newRow("five of five") << "{\"name\":\"User\",\"manage\":true,\"create\":true,\"edit\":true,\"view\":true,\"delete\":true}" << true;
        QTest::newRow("four of five") << "{\"name\":\"User\",\"manage\":true,\"create\":true,\"edit\":false,\"view\":true,\"delete\":true}" << false;
        QTest::newRow("none") << "{\"name\":\"User\",\"manage\":false,\"create\":false,\"edit\":false,\"view\":false,\"delete\":false}" << false;
        // Only real booleans count. Four flags are true and the fifth is the text "true", as is
        // the name; neither text may make up for the missing flag.
        QTest::newRow("true as text") << "{\"name\":\"true\",\"manage\":true,\"create\":true,\"edit\":true,\"view\":true,\"delete\":\"true\"}" << false;
        // A JSON null, such as groupJson() returns for an absent module, gives false and no error.
        QTest::newRow("not a map") << "null" << false;
    }

    void getAllActiveModels()
    {
        QFETCH(QString, group);
        QFETCH(bool, expected);
        QCOMPARE(VLNewRoleController::getAllActiveModels(ordered_json::parse(group.toStdString())), expected);
    }

    // The user group's select-all: sets all five when one is clear, clears all five when all are
    // set; no other group and not the switch.
    void userGroupSelectAll()
    {
        VLNewRoleController controller;
        controller.initNewRole(std::nullopt);
        // Sets two of the five flags, so that select-all starts from a partly filled group.
        controller.toggleFlag(VLRoleModule::staff, "user", "edit");
        controller.toggleFlag(VLRoleModule::staff, "user", "delete");
        // The whole map without the user group, taken before select-all, for the comparison at the
        // end.
        const ordered_json others = [&] {
            ordered_json map = controller.editedRole().toPermissionMap();
            map["staff"].erase("user");
            return map;
        }();
        QVERIFY(!VLNewRoleController::getAllActiveModels(controller.groupJson(VLRoleModule::staff, "user")));

        // A partly filled group is completed, not inverted: 2 of 5 becomes 5, where flipping each
        // flag would give 3.
        controller.toggleGroupFlags(VLRoleModule::staff, "user");
        QVERIFY(VLNewRoleController::getAllActiveModels(controller.groupJson(VLRoleModule::staff, "user")));
        QCOMPARE(controller.editedRole().staff->group<"user">().grantedCount(), std::size_t(5));

        // Now all five are set, so the same call clears them.
        controller.toggleGroupFlags(VLRoleModule::staff, "user");
        QCOMPARE(controller.editedRole().staff->group<"user">().grantedCount(), std::size_t(0));
        ordered_json map = controller.editedRole().toPermissionMap();
        map["staff"].erase("user");
        QCOMPARE(map, others);
        // A full user group does not turn on the module's switch, which is a state of its own.
        QVERIFY(!controller.staffAllModules());
    }

    // Typing writes the name into the role at once, without a refresh of the role's views.
    void nameFieldWritesTheName()
    {
        VLNewRoleController controller;
        controller.initNewRole(std::nullopt);
        // Created after initNewRole(), so that only refreshes caused by typing would be counted.
        QSignalSpy refreshed(&controller, &VLNewRoleController::editedRoleChanged);
        controller.roleNameController()->setText(QStringLiteral("Sales"));
        QCOMPARE(controller.editedRole().name, QStringLiteral("Sales"));
        // An empty name is taken as typed; the role does not fall back to "New Role".
        controller.roleNameController()->setText(QString());
        QCOMPARE(controller.editedRole().name, QString());
        QCOMPARE(refreshed.count(), 0);
    }

    void moduleIndex_data()
    {
        // Indexes count from 1, in the order of the modules. The rows 0, -1 and 99 lie outside 1
        // to 5 and show the account module, as 5 does.
        QTest::addColumn<int>("index");
        QTest::addColumn<VLRoleModule>("module");
        QTest::newRow("1") << 1 << VLRoleModule::staff;
        QTest::newRow("2") << 2 << VLRoleModule::crm;
        QTest::newRow("3") << 3 << VLRoleModule::project;
        QTest::newRow("4") << 4 << VLRoleModule::hrm;
        QTest::newRow("5") << 5 << VLRoleModule::account;
        QTest::newRow("0") << 0 << VLRoleModule::account;
        QTest::newRow("-1") << -1 << VLRoleModule::account;
        QTest::newRow("99") << 99 << VLRoleModule::account;
    }

    void moduleIndex()
    {
        QFETCH(int, index);
        QFETCH(VLRoleModule, module);
        VLNewRoleController controller;
        QSignalSpy changed(&controller, &VLNewRoleController::moduleIndexChanged);
        controller.setModuleIndex(index);
        // The index is kept as given, even out of range: after 99 it reads 99, and only
        // shownModule() maps it to a module.
        QCOMPARE(controller.moduleIndex(), index);
        QCOMPARE(controller.shownModule(), module);
        // A new controller already stands at 1, so setting 1 changes nothing and sends no signal.
        QCOMPARE(changed.count(), index == 1 ? 0 : 1);
    }
};

// The variable exists for its initializer, which adds this class to the roles editor tests while
// the program's statics are set up, without a call from elsewhere in this source.
static const bool registeredTestNewRoleController = vlAddRolesEditorTests<TestNewRoleController>();

#include "tst_new_role_controller.moc"
