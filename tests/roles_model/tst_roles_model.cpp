/*
 * Checks the role model without any widgets: which modules, groups and flags it has, how it is
 * read from stored JSON and how it is written back. The yardstick is a golden file with the
 * permission map of a new role. The tests load it, change single members, wrap the map as text
 * into a role object and pass that to VLRoleModel::fromJson. Results are often compared as dumped
 * text, so the order of members counts as well as their values. Every test builds its own roles,
 * so the tests share no state and do not depend on their order.
 */
#include "models/roles/vl_role_model.h"
#include "models/vl_model_error.h"
#include "support/vl_sample_records.h"

#include <QFile>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

using nlohmann::ordered_json;

// Checked while compiling: looking a group up by its key gives the same class as naming it
// directly. The reference and const are stripped first, because group() may return either.
static_assert(std::is_same_v<VLUserStaffModuleModel, std::remove_cvref_t<decltype(std::declval<VLStaffModuleModel>().group<"user">())>>);
static_assert(!std::is_same_v<VLBillAccountModuleModel, VLInvoiceAccountModuleModel>,
              "every group is a class of its own, also where two groups share their flags");

namespace {

// The complete permission map of a new role, written from the module tables (not by this code).
std::string goldenNewRoleMap()
{
    // The folder comes from a macro set by the build. qFatal ends the whole run, since without
    // this file there is nothing to compare with, and QVERIFY cannot be used in a function that
    // returns a value.
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/new_role_permission_map.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data: new_role_permission_map.json");
    // The bytes are returned as they are and later compared with dump(), so the file has to be in
    // compact form, in the order the model writes, and without a newline at the end.
    return file.readAll().toStdString();
}

// Wraps a permission map, already given as text, into a complete stored role. The members stand in
// the order in which the model writes them, because roundTrip compares the text exactly. The two
// stamps have three and six decimals on purpose: both precisions must survive reading and writing.
ordered_json roleJson(const std::string &permissionMapText)
{
    return ordered_json{{"uuid", "role_7d7c2b8e-4a57-4d0e-9a64-1f0c3c1c9b11"},
                        {"company_uuid", "company_42"},
                        {"name", "Manager"},
                        {"created_in", "2024-03-05T08:09:10.123"},
                        {"synchronized_in", "2024-03-06T09:10:11.123456"},
                        {"permission_map", permissionMapText}};
}

// A stored role with a few flags granted across the modules and no CRM module.
ordered_json someFlagsSetMap()
{
    // Assigning to a member that already exists keeps its place in an ordered_json, so the result
    // still has the order the model writes, even where a module becomes null.
    ordered_json map = ordered_json::parse(goldenNewRoleMap());
    map["staff"]["user"]["view"] = true;
    map["staff"]["user"]["delete"] = true;
    map["staff"]["settings"]["manage"] = true;
    map["crm"] = nullptr;
    map["project"]["bug_report"]["move"] = true;
    map["hrm"]["pay_slip"]["create"] = true;
    map["hrm"]["attendance"]["edit"] = true;
    // This name and the account description below differ from those of a new role, so a reader
    // that filled in the standard texts would be caught.
    map["hrm"]["job_on_board"]["name"] = "Onboarding";
    map["account"]["report"]["trail_balance"] = true;
    map["account"]["description"] = "Bookkeeping";
    return map;
}

// Reverses the member order of every object below `value`, recursively.
ordered_json reversed(const ordered_json &value)
{
    // Anything that is not an object is returned unchanged, including text. A permission map that
    // is already dumped into a string therefore keeps its inner order and must be reversed before
    // it is dumped.
    if (!value.is_object())
        return value;
    ordered_json result = ordered_json::object();
    // ordered_json keeps members in the order of insertion, so inserting from the back reverses
    // them: {"a":1,"b":2} becomes {"b":2,"a":1}.
    for (auto it = value.rbegin(); it != value.rend(); ++it)
        result[it.key()] = reversed(it.value());
    return result;
}

} // namespace

class TestRolesModel : public QObject {
    Q_OBJECT

private slots:
    void newRoleMatchesGoldenMap();
    void moduleCounts_data();
    void moduleCounts();
    void roundTrip_data();
    void roundTrip();
    void readingIsOrderFreeAndDropsUnknownMembers();
    void absentOrNullModule_data();
    void absentOrNullModule();
    void failures_data();
    void failures();
    void staffUserGroupIsLenient_data();
    void staffUserGroupIsLenient();
    void everyFlagIsReachableByKey();
    void typedAccessWritesItsOwnFlag();
};

void TestRolesModel::newRoleMatchesGoldenMap()
{
    VLRoleModel role;
    role.setNewRoleModules();
    const std::string golden = goldenNewRoleMap();

    // Compared as text, so a member in the wrong place fails even if all values are right.
    QCOMPARE(QString::fromStdString(role.toPermissionMap().dump()), QString::fromStdString(golden));
    // The role's JSON holds the map as a string. get<std::string>() throws if it were written as a
    // nested object.
    QCOMPARE(role.toJson()["permission_map"].get<std::string>(), golden);
    QCOMPARE(role.grantedFlagCount(), std::size_t{0});

    // A module built without a description gets the new-role one; any other text is kept.
    QCOMPARE(VLRoleHRMModuleModel().description, QStringLiteral("Assign HRM related Permission to Roles"));
    QCOMPARE(VLRoleHRMModuleModel(QStringLiteral("HR")).description, QStringLiteral("HR"));
}

void TestRolesModel::moduleCounts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("flags");

    // The index is the module's place in kModules, followed by its key, its number of groups and
    // its number of flags. The columns add up to the totals checked in the test: 10+10+13+54+22 =
    // 109 groups and 34+41+45+205+96 = 421 flags.
    QTest::newRow("staff") << 0 << "staff" << 10 << 34;
    QTest::newRow("crm") << 1 << "crm" << 10 << 41;
    QTest::newRow("project") << 2 << "project" << 13 << 45;
    QTest::newRow("hrm") << 3 << "hrm" << 54 << 205;
    QTest::newRow("account") << 4 << "account" << 22 << 96;
}

void TestRolesModel::moduleCounts()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(int, groups);
    QFETCH(int, flags);

    const VLPermissionModuleDescription &module = *VLRoleModel::kModules[static_cast<std::size_t>(index)];
    // The key is a string_view, which need not end in a null character, so its length is passed
    // along.
    QCOMPARE(QString::fromUtf8(module.key.data(), static_cast<qsizetype>(module.key.size())), key);
    QCOMPARE(static_cast<int>(module.groupCount()), groups);
    QCOMPARE(static_cast<int>(module.flagCount()), flags);

    // The encoded module agrees with its description: one member per group plus the
    // description, and one boolean per flag.
    VLRoleModel role;
    role.setNewRoleModules();
    const ordered_json encoded = role.toPermissionMap()[key.toStdString()];
    // One member more than there are groups, for the description: the staff module with 10 groups
    // has 11 members.
    QCOMPARE(static_cast<int>(encoded.size()), groups + 1);
    int booleans = 0;
    for (const auto &[groupKey, group] : encoded.items()) {
        if (groupKey == "description")
            continue;
        // Counts only the members that are booleans. The group's name is text and so is left out,
        // which makes the sum the number of flags that are really written.
        for (const auto &member : group)
            booleans += member.is_boolean() ? 1 : 0;
    }
    QCOMPARE(booleans, flags);

    // Totals over the whole map.
    std::size_t allGroups = 0;
    std::size_t allFlags = 0;
    for (const VLPermissionModuleDescription *each : VLRoleModel::kModules) {
        allGroups += each->groupCount();
        allFlags += each->flagCount();
    }
    QCOMPARE(allGroups, std::size_t{109});
    QCOMPARE(allFlags, std::size_t{421});
}

void TestRolesModel::roundTrip_data()
{
    QTest::addColumn<QString>("text");

    // The row's text is both the input and the expected output, so it must already be in the form
    // the model writes.
    QTest::newRow("new role") << QString::fromStdString(roleJson(goldenNewRoleMap()).dump());
    QTest::newRow("some flags set, crm null") << QString::fromStdString(roleJson(someFlagsSetMap().dump()).dump());

    // Stamps with a trailing Z and with fractions that are zero or nearly zero. They have to come
    // back exactly as they were: neither the Z nor the ".000" may be lost.
    ordered_json utc = roleJson(goldenNewRoleMap());
    utc["created_in"] = "2024-03-05T08:09:10.000Z";
    utc["synchronized_in"] = "2024-03-05T08:09:10.000001Z";
    QTest::newRow("utc stamps") << QString::fromStdString(utc.dump());
    QTest::newRow("the sample role") << QString::fromStdString(VLSampleRecords::role().toJson().dump());
}

void TestRolesModel::roundTrip()
{
    QFETCH(QString, text);
    const ordered_json stored = ordered_json::parse(text.toStdString());

    const VLRoleModel role = VLRoleModel::fromJson(stored);
    const ordered_json written = role.toJson();
    QCOMPARE(QString::fromStdString(written.dump()), text);
    // The text check shows that nothing is lost in writing; this one shows that the written form
    // reads back as an equal role.
    QCOMPARE(VLRoleModel::fromJson(written), role);
}

void TestRolesModel::readingIsOrderFreeAndDropsUnknownMembers()
{
    const std::string golden = goldenNewRoleMap();
    // The map is reversed here and the role object separately below, because inside the role the
    // map is only a string, which reversed() does not look into.
    ordered_json map = reversed(ordered_json::parse(golden));
    // Adds one unknown member at each level: a module, a member of a module, a flag and a null in
    // a group. None of them may cause an error or turn up again.
    map["chat"] = ordered_json{{"description", "not a module of ours"}};
    map["staff"]["owner"] = "extra";
    map["hrm"]["dashboard"]["export"] = true;
    map["account"]["report"]["note"] = nullptr;

    ordered_json stored = reversed(roleJson(map.dump()));
    stored["deleted_in"] = "2024-03-05";

    const VLRoleModel role = VLRoleModel::fromJson(stored);
    // The expected text is the untouched golden role. It can only match if the unknown members,
    // "deleted_in" among them, were dropped and the usual order was restored.
    QCOMPARE(QString::fromStdString(role.toJson().dump()), QString::fromStdString(roleJson(golden).dump()));
}

void TestRolesModel::absentOrNullModule_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("member absent") << true;
    QTest::newRow("member null") << false;
}

void TestRolesModel::absentOrNullModule()
{
    QFETCH(bool, remove);
    ordered_json map = ordered_json::parse(goldenNewRoleMap());
    if (remove)
        map.erase("crm");
    else
        map["crm"] = nullptr;

    // Both ways of lacking the module must read the same: crm is empty and the other four modules
    // are there.
    const VLRoleModel role = VLRoleModel::fromJson(roleJson(map.dump()));
    QVERIFY(!role.crm.has_value());
    QVERIFY(role.staff && role.project && role.hrm && role.account);

    const ordered_json written = role.toPermissionMap();
    // An absent module is written as null, not left out, so the map has five members even when
    // only four were read.
    QCOMPARE(written.size(), std::size_t{5});
    QVERIFY(written.contains("crm") && written["crm"].is_null());
    // The distance from the beginning is 1, so crm comes second, right after staff: a module that
    // was missing does not move to the end.
    QCOMPARE(std::distance(written.begin(), written.find("crm")), 1);
}

void TestRolesModel::failures_data()
{
    // Each row changes one thing in a valid stored role: `where` "map" applies the change inside
    // the permission map (then written back as text), "role" to the role object itself. An
    // empty value removes the member.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("value");
    // The path that the error message must begin with. The test adds a colon, so "permission_map"
    // matches only an error of that member itself and not one such as "permission_map.staff:".
    QTest::addColumn<QString>("expected");

    QTest::newRow("ordinary group lacks a flag") << "map" << "/crm/lead/view" << "" << "permission_map.crm.lead.view";
    QTest::newRow("settings lacks manage") << "map" << "/staff/settings/manage" << "" << "permission_map.staff.settings.manage";
    QTest::newRow("report lacks trail_balance") << "map" << "/account/report/trail_balance" << "" << "permission_map.account.report.trail_balance";
    // The value column holds JSON text. With its quotes this one parses to the string "true",
    // which is not accepted as a flag; the bare word would be a valid boolean.
    QTest::newRow("flag as text") << "map" << "/hrm/dashboard/show" << R"("true")" << "permission_map.hrm.dashboard.show";
    QTest::newRow("flag as number") << "map" << "/project/grant_chart/view" << "1" << "permission_map.project.grant_chart.view";
    QTest::newRow("flag null") << "map" << "/hrm/pay_slip/manage" << "null" << "permission_map.hrm.pay_slip.manage";
    // The user group of the staff module forgives flags that are missing or null, but not a wrong
    // type, and its name is still required. These three rows mark that limit.
    QTest::newRow("staff user flag as text") << "map" << "/staff/user/view" << R"("true")" << "permission_map.staff.user.view";
    QTest::newRow("staff user flag as number") << "map" << "/staff/user/delete" << "0" << "permission_map.staff.user.delete";
    QTest::newRow("staff user lacks name") << "map" << "/staff/user/name" << "" << "permission_map.staff.user.name";
    QTest::newRow("group name not text") << "map" << "/account/bill/name" << "7" << "permission_map.account.bill.name";
    QTest::newRow("group null") << "map" << "/hrm/dashboard" << "null" << "permission_map.hrm.dashboard";
    QTest::newRow("group missing") << "map" << "/hrm/job_on_board" << "" << "permission_map.hrm.job_on_board";
    QTest::newRow("crm lacks lean") << "map" << "/crm/lean" << "" << "permission_map.crm.lean";
    QTest::newRow("group not an object") << "map" << "/project/milestone" << "[]" << "permission_map.project.milestone";
    QTest::newRow("module lacks description") << "map" << "/hrm/description" << "" << "permission_map.hrm.description";
    QTest::newRow("description null") << "map" << "/account/description" << "null" << "permission_map.account.description";
    QTest::newRow("module not an object") << "map" << "/staff" << R"("staff")" << "permission_map.staff";
    // The whole map, valid in itself, given as an object instead of as text. The model reads the
    // map from a string only.
    QTest::newRow("permission_map as object") << "role" << "/permission_map" << QString::fromStdString(goldenNewRoleMap())
                                                  << "permission_map";
    // A valid JSON string whose content is JSON that breaks off after "staff". The role parses;
    // only reading the inner text fails, and the error has to name the outer member.
    QTest::newRow("permission_map invalid JSON") << "role" << "/permission_map" << R"("{\"staff\": ")"
                                                     << "permission_map";
    // The inner text is valid JSON but an array, so parsing succeeds and the check for an object
    // has to refuse it.
    QTest::newRow("permission_map an array") << "role" << "/permission_map" << R"("[]")" << "permission_map";
    QTest::newRow("permission_map empty text") << "role" << "/permission_map" << R"("")" << "permission_map";
    QTest::newRow("permission_map missing") << "role" << "/permission_map" << "" << "permission_map";
    QTest::newRow("permission_map null") << "role" << "/permission_map" << "null" << "permission_map";
    QTest::newRow("uuid missing") << "role" << "/uuid" << "" << "uuid";
    QTest::newRow("name null") << "role" << "/name" << "null" << "name";
    QTest::newRow("company_uuid a number") << "role" << "/company_uuid" << "42" << "company_uuid";
    QTest::newRow("created_in not a date") << "role" << "/created_in" << R"("yesterday")" << "created_in";
    // The form of the stamp is right and only the month is out of range, so checking the pattern
    // alone would not be enough.
    QTest::newRow("created_in month 13") << "role" << "/created_in" << R"("2024-13-05T08:09:10")" << "created_in";
    QTest::newRow("created_in a number") << "role" << "/created_in" << "1709626150" << "created_in";
    QTest::newRow("synchronized_in missing") << "role" << "/synchronized_in" << "" << "synchronized_in";
}

void TestRolesModel::failures()
{
    QFETCH(QString, where);
    QFETCH(QString, pointer);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    const ordered_json::json_pointer at(pointer.toStdString());
    // Applies the row's change to either object. To remove a member its parent is needed:
    // "/crm/lead/view" splits into the parent "/crm/lead" and the last key "view". For "/uuid" the
    // parent is the root, that is, the role object itself.
    const auto change = [&](ordered_json &target) {
        if (value.isEmpty())
            target[at.parent_pointer()].erase(at.back());
        else
            target[at] = ordered_json::parse(value.toStdString());
    };

    ordered_json map = ordered_json::parse(goldenNewRoleMap());
    // Two flags are granted up front, and there are rows that spoil just these two. A reader that
    // took text or null for false would turn a granted flag into a refused one.
    map["staff"]["user"]["view"] = true;
    map["hrm"]["pay_slip"]["manage"] = true;
    // The unchanged role reads; only the row's change makes it fail.
    QVERIFY(VLRoleModel::fromJson(roleJson(map.dump())).staff.has_value());

    ordered_json stored;
    if (where == QLatin1String("map")) {
        // The change has to be made before the map is dumped, because a pointer cannot reach into
        // the text. In the other branch the map stays whole and the role around it is changed.
        change(map);
        stored = roleJson(map.dump());
    } else {
        stored = roleJson(map.dump());
        change(stored);
    }

    // Only VLModelError is caught, so a failure inside the JSON library, as with the truncated
    // map, must reach the caller as this type. Any other exception passes the catch and fails the
    // test.
    try {
        VLRoleModel::fromJson(stored);
        QFAIL("the read did not fail");
    } catch (const VLModelError &error) {
        // The message names the member that failed (its path), so each row fails for its own reason.
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(expected + u':'), error.what());
    }
}

void TestRolesModel::staffUserGroupIsLenient_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("written");

    // In this group a missing flag is read as false, whereas "/crm/lead/view" missing from its
    // group is an error in the failures test. Writing always gives all five flags in the same
    // order: manage, create, edit, view, delete.
    QTest::newRow("only name") << R"({"name":"User"})"
                               << R"({"name":"User","manage":false,"create":false,"edit":false,"view":false,"delete":false})";
    QTest::newRow("null flags") << R"({"name":"Staff","view":null,"edit":null,"delete":true})"
                                << R"({"name":"Staff","manage":false,"create":false,"edit":false,"view":false,"delete":true})";
    QTest::newRow("flags in another order") << R"({"name":"User","manage":true,"view":true,"create":false,"edit":true,"delete":false})"
                                         << R"({"name":"User","manage":true,"create":false,"edit":true,"view":true,"delete":false})";
}

void TestRolesModel::staffUserGroupIsLenient()
{
    QFETCH(QString, group);
    QFETCH(QString, written);

    ordered_json map = ordered_json::parse(goldenNewRoleMap());
    map["staff"]["user"] = ordered_json::parse(group.toStdString());
    const VLRoleModel role = VLRoleModel::fromJson(roleJson(map.dump()));

    // A reference into the role, which therefore has to stay alive during the checks below.
    const VLUserStaffModuleModel &user = role.staff->group<"user">();
    const ordered_json expected = ordered_json::parse(written.toStdString());
    // The typed flags are compared one by one, and then the written text. A flag that was mixed up
    // in the same way in reading and in writing would pass the text check but fail here.
    QCOMPARE(user.flag<"view">(), expected["view"].get<bool>());
    QCOMPARE(user.flag<"create">(), expected["create"].get<bool>());
    QCOMPARE(user.flag<"edit">(), expected["edit"].get<bool>());
    QCOMPARE(user.flag<"delete">(), expected["delete"].get<bool>());
    QCOMPARE(user.flag<"manage">(), expected["manage"].get<bool>());
    QCOMPARE(QString::fromStdString(ordered_json::parse(role.toJson()["permission_map"].get<std::string>())["staff"]["user"].dump()),
             written);
}

void TestRolesModel::everyFlagIsReachableByKey()
{
    // Setting one flag by its keys grants exactly the member of that name in that group, for
    // each of the 421 flags; the encoded map is otherwise the new role's.
    const ordered_json golden = ordered_json::parse(goldenNewRoleMap());
    int checked = 0;
    for (const VLPermissionModuleDescription *module : VLRoleModel::kModules) {
        for (const VLPermissionGroupDescription &group : module->groups) {
            for (std::string_view flag : group.flags()) {
                // A new role for every flag, so that exactly one is granted each time and a count
                // of one is the right result.
                VLRoleModel role;
                role.setNewRoleModules();
                // The lambda is generic because each module is a class of its own. A QVERIFY that
                // fails in it leaves only the lambda, not the test.
                const auto set = [&](auto &m) {
                    m.setFlag(group.key, flag, true);
                    QVERIFY(m.flag(group.key, flag));
                };
                // The keys differ from each other, so just one of the five lines acts. A module
                // with another key would match none, and the comparison below would then fail.
                if (module->key == "staff") set(*role.staff);
                if (module->key == "crm") set(*role.crm);
                if (module->key == "project") set(*role.project);
                if (module->key == "hrm") set(*role.hrm);
                if (module->key == "account") set(*role.account);

                ordered_json expected = golden;
                expected[std::string(module->key)][std::string(group.key)][std::string(flag)] = true;
                QCOMPARE(role.toPermissionMap(), expected);
                QCOMPARE(role.grantedFlagCount(), std::size_t{1});
                ++checked;
            }
        }
    }
    // Guards the loops themselves: if the descriptions listed too few flags, every check inside
    // would still pass, but this number would not be reached.
    QCOMPARE(checked, 421);

    VLRoleModel role;
    role.setNewRoleModules();
    // An unknown flag in a known group and an unknown group both throw, so a misspelt key is
    // reported and does not simply do nothing.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, role.staff->setFlag("user", "approve", true));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, role.staff->setFlag("users", "view", true));
}

void TestRolesModel::typedAccessWritesItsOwnFlag()
{
    VLRoleModel role;
    role.setNewRoleModules();
    // "delete" exists in "proposal" as well. Further down the test checks that only the flag of
    // "proposal_product" was set.
    role.account->group<"proposal_product">().setFlag<"delete">(true);
    role.hrm->group<VLPaySlipHRMModuleModel>().setFlag<"create">(true);
    // Clears the whole HRM module and with it the pay slip flag set just before. Of the three
    // flags granted in this test two remain, the proposal product's "delete" and the user's
    // "edit", which is the count checked at the end.
    role.hrm->setAllFlags(false);
    role.staff->group<"user">().setFlag<"edit">(true);

    const ordered_json map = role.toPermissionMap();
    QCOMPARE(QString::fromStdString(map["account"]["proposal_product"].dump()),
             QStringLiteral(R"({"name":"Proposal Product","delete":true})"));
    QCOMPARE(map["account"]["proposal"]["delete"], ordered_json(false));
    QCOMPARE(QString::fromStdString(map["staff"]["user"].dump()),
             QStringLiteral(R"({"name":"User","manage":false,"create":false,"edit":true,"view":false,"delete":false})"));
    QCOMPARE(role.grantedFlagCount(), std::size_t{2});
}

// Supplies a main with a QCoreApplication, so these tests form an executable of their own and need
// no display.
QTEST_GUILESS_MAIN(TestRolesModel)
#include "tst_roles_model.moc"
