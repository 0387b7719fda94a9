// The permission rule for user actions (as a table, and as the shell follows it) and the user
// editor state.
#include "users_fixture.h"
#include "users_tests.h"

#include "bindings/vl_home_binding.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_new_user_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "models/auth/vl_auth_model.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "widgets/input_fields/vl_text_editing_controller.h"
#include "widgets/scaffold/vl_shell_access.h"

#include <QRegularExpression>
#include <QtTest>

using namespace users_test;
using Permission = VLUsersController::UserPermission;

namespace {

// Flags as bits: view 1, create 2, edit 4, delete 8.
constexpr int kAll = 15;

// Builds a role whose staff flags come from the low four bits of `staffFlags`: 10 is 2 + 8, so
// create and delete are set while view and edit are not. No value leaves the role without a staff
// module, which is a different case from 0, a module with all four flags false.
VLRoleModel roleWith(const QString &uuid, std::optional<int> staffFlags)
{
    VLRoleModel role;
    role.uuid = uuid;
    role.name = uuid;
    role.created_in = VLTimestamp::now();
    role.synchronized_in = role.created_in;
    if (staffFlags) {
        role.staff.emplace();
        auto &user = role.staff->group<"user">();
        user.setFlag<"view">(*staffFlags & 1);
        user.setFlag<"create">(*staffFlags & 2);
        user.setFlag<"edit">(*staffFlags & 4);
        user.setFlag<"delete">(*staffFlags & 8);
        // Flags of other groups and the user group's manage flag never count.
        user.setFlag<"manage">(true);
        role.staff->group<"role">().setAllFlags(true);
    }
    return role;
}

// The reverse of roleWith: asks permissionFor about the four actions one by one and packs the
// answers into the same bits. A role with create and delete answers yes at i = 1 and i = 3, which
// gives 2 + 8 = 10.
int answers(const std::optional<VLAuthModel> &account, const VLRecordList<VLRoleModel> &roles)
{
    int bits = 0;
    // The position in this array decides the bit, so the order has to match the bits roleWith
    // reads: view, create, edit, delete.
    const Permission flags[] = {Permission::View, Permission::Create, Permission::Edit, Permission::Delete};
    for (int i = 0; i < 4; ++i) {
        if (VLUsersController::permissionFor(flags[i], account, roles))
            bits |= 1 << i;
    }
    return bits;
}

} // namespace

// The rule table calls the static permissionFor on records made by hand and needs no session. The
// shell test builds the app's own bindings, and the editor tests each create a World.
class TestUsersRules : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every data row. The view-user rule is kept
    // outside the registry, so it is cleared separately; a leftover one would let the
    // hasViewUserRule check pass without the binding having set it.
    void cleanup()
    {
        VLRegistry::instance().reset();
        VLShellAccess::setViewUserRule({});
    }

    // Company: always. User: as the user group of the role it holds says, when the shown roles
    // hold that role and it has a staff module. Client and anything else: never.
    void permissionRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("withUserRecord");
        QTest::addColumn<QString>("roleUuid"); // empty: none
        QTest::addColumn<int>("expected");
        QTest::newRow("company, no roles at all") << "company" << false << "" << kAll;
        QTest::newRow("user without a role") << "user" << true << "" << 0;
        // permissionRule builds no role with this uuid, so the account points at a role the list
        // does not hold.
        QTest::newRow("user whose role was deleted") << "user" << true << "role_deleted" << 0;
        QTest::newRow("user, role without staff module") << "user" << true << "role_no_staff" << 0;
        QTest::newRow("user, every flag false") << "user" << true << "role_none" << 0;
        QTest::newRow("user, view only") << "user" << true << "role_view" << 1;
        QTest::newRow("user, create and delete") << "user" << true << "role_create_delete" << 10;
        QTest::newRow("user, every flag true") << "user" << true << "role_all" << kAll;
        // The account's type is right and a full role is in the list, but without user_model there
        // is no role_uuid that leads to it.
        QTest::newRow("user account without its record") << "user" << false << "role_all" << 0;
        QTest::newRow("client holding a full role") << "client" << true << "role_all" << 0;
        QTest::newRow("another type") << "admin" << true << "role_all" << 0;
    }
    void permissionRule()
    {
        QFETCH(QString, type);
        QFETCH(bool, withUserRecord);
        QFETCH(QString, roleUuid);
        QFETCH(int, expected);
        // The row's name selects the data: a tag starting with "company" gets an empty role list.
        // If that row were renamed, it would receive all five roles and no longer show that a
        // company account needs none.
        const bool noRoles = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("company"));
        const auto roles = VLRecordList<VLRoleModel>::of(
            noRoles ? std::vector<VLRoleModel>{}
                    : std::vector<VLRoleModel>{roleWith(QStringLiteral("role_no_staff"), std::nullopt),
                                               roleWith(QStringLiteral("role_none"), 0),
                                               roleWith(QStringLiteral("role_view"), 1),
                                               roleWith(QStringLiteral("role_create_delete"), 10),
                                               roleWith(QStringLiteral("role_all"), kAll)});
        VLAuthModel account;
        account.type = type;
        account.company_uuid = QStringLiteral("company_1");
        if (withUserRecord) {
            VLUserModel user;
            user.uuid = QStringLiteral("user_1");
            if (!roleUuid.isEmpty())
                user.role_uuid = roleUuid;
            account.user_model = user;
        }
        QCOMPARE(answers(account, roles), expected);
        // Checked in every row: with nobody signed in nothing is granted, whatever the roles hold.
        QCOMPARE(answers(std::nullopt, roles), 0);
    }

    // The side menu, bottom bar and settings page read the rule again when the roles list or
    // the signed-in account changes, and only when the answer turns.
    void shellEntriesFollowTheRule()
    {
        // This test goes without a World, so it has to bring the backend, the boxes and the
        // registry to a known start itself before the home binding registers its controllers.
        VLTestBackend::instance().install();
        VLTestBackend::instance().reset(QStringLiteral("demo"));
        for (const QString &name : VLBoxStore::instance().openOrder())
            VLBoxStore::instance().box(name).clear();
        VLRegistry::instance().reset();
        VLHomeBinding::dependencies();
        QVERIFY(VLShellAccess::hasViewUserRule());
        auto *auth = VLRegistry::instance().find<VLAuthController>();
        const auto signIn = [&](const Account &account) {
            // Cleared first, so that the updateLogin awaited below belongs to this sign-in and not
            // to the one before.
            VLTestBackend::instance().clearLogs();
            QVERIFY(vlWaitFor(auth->getLogin(QString::fromLatin1(account.email), QString::fromLatin1(account.password))));
            // The last-login stamp is sent after getLogin has returned; waiting for it keeps that
            // write from running on into the checks that follow.
            QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(QStringLiteral("mutation updateLogin")).empty(), 10000);
        };
        signIn(kAnna);

        QObject view;
        // Counts how often the shell is told to rebuild. Anna starts refused; loading the roles
        // turns the answer to yes (1), and refreshing them changes nothing (still 1). Mia's
        // sign-in turns it back to no (2), and another refresh leaves it there (still 2).
        int rebuilt = 0;
        VLShellAccess::follow(&view, [&] { ++rebuilt; });
        // No roles yet: a user account is refused.
        QVERIFY(!VLShellAccess::permissionViewUser());

        auto *roles = VLRegistry::instance().find<VLRolesController>();
        vlWaitFor(roles->getData());
        QVERIFY(VLShellAccess::permissionViewUser());
        QCOMPARE(rebuilt, 1);
        vlWaitFor(roles->attRoles());
        QCOMPARE(rebuilt, 1);

        // Mia's role has no staff module, so the answer turns although the roles list stays
        // loaded.
        signIn(kMia);
        QCOMPARE(rebuilt, 2);
        QVERIFY(!VLShellAccess::permissionViewUser());
        vlWaitFor(roles->attRoles());
        QCOMPARE(rebuilt, 2);
    }

    // ---- The user editor state -----------------------------------------------------------

    // A new user: fresh ids, the signed-in company, no role, the generated password in its
    // field; the name and e-mail fields stay empty.
    void editorStateForANewUser()
    {
        World world;
        world.signIn(kCompany);
        VLNewUserController editor(world.auth, world.roles);
        // The spy is attached before initNewRole, and a count of one shows that filling in the
        // whole record is announced once and not per field.
        QSignalSpy changed(&editor, &VLNewUserController::newUserChanged);
        editor.initNewRole(std::nullopt);
        QCOMPARE(changed.count(), 1);
        const VLUserModel &user = editor.newUser();
        QVERIFY(user.uuid.startsWith(QStringLiteral("user_")));
        QVERIFY(user.auth_uuid.startsWith(QStringLiteral("auth_")));
        QCOMPARE(user.company_uuid, world.context->companyUuid);
        QCOMPARE(user.role_uuid, std::nullopt);
        QCOMPARE(user.image, std::nullopt);
        QCOMPARE(user.last_login_in, std::nullopt);
        // The record already carries this default name while the name field is empty, so the
        // field's text and the record differ until something is typed.
        QCOMPARE(user.name, QStringLiteral("Full Name"));
        QVERIFY(QRegularExpression(QStringLiteral("^VEL_[0-9]{4}_mora$")).match(user.password).hasMatch());
        QCOMPARE(editor.passwordController()->text(), user.password);
        QVERIFY(editor.nameController()->text().isEmpty());
        QVERIFY(editor.emailController()->text().isEmpty());
        // Equal stamps are allowed, as both may come from the same microsecond.
        QVERIFY(user.synchronized_in >= user.created_in);
    }

    // An edited user is copied whole; its role stays only while the shown roles hold it; the
    // local form brings its picture; a text that is no user changes nothing.
    void editorStateForAnEditedUser_data()
    {
        // Both flags flip between the two rows, so two runs cover a kept and a dropped role as
        // well as a kept and a dropped picture.
        QTest::addColumn<bool>("roleShown");
        QTest::addColumn<bool>("localForm");
        QTest::newRow("role shown, server form") << true << false;
        QTest::newRow("role deleted, local form") << false << true;
    }
    void editorStateForAnEditedUser()
    {
        QFETCH(bool, roleShown);
        QFETCH(bool, localForm);
        World world;
        world.signIn(kCompany);
        VLUserModel jonas;
        for (const VLUserModel &u : world.users->serveUsers()) {
            if (u.email == QLatin1String(kJonas.email))
                jonas = u;
        }
        if (!roleShown)
            jonas.role_uuid = QStringLiteral("role_deleted");
        // Set in both rows, so that the server form has a picture text to leave out. The phone
        // number below sits in a nested group and shows that the copy reaches further than the
        // top-level fields.
        jonas.image_64 = QStringLiteral("ZGV2aWNl");
        jonas.personal.phone = QStringLiteral("+41 44 000 00 00");

        VLNewUserController editor(world.auth, world.roles);
        // The editor takes its user as JSON text; toJson(true) writes the local form with
        // image_64, toJson(false) the server form without it.
        editor.initNewRole(QString::fromStdString(jonas.toJson(localForm).dump()));
        // The expectation starts as the record that was sent and loses just what the editor should
        // drop: a role missing from the shown roles, and the picture text that the server form
        // never carried.
        VLUserModel expected = jonas;
        if (!roleShown)
            expected.role_uuid.reset();
        if (!localForm)
            expected.image_64.reset();
        QCOMPARE(editor.newUser(), expected);
        QCOMPARE(editor.nameController()->text(), jonas.name);
        QCOMPARE(editor.emailController()->text(), jonas.email);
        QCOMPARE(editor.passwordController()->text(), QString::fromLatin1(kJonas.password));

        // Taken by value, so the comparison at the end is with the earlier state and not with the
        // editor's current user.
        const VLUserModel before = editor.newUser();
        // Two ways for a text to be no user: this one lacks its closing brace and fails as JSON,
        // the next is valid JSON but has no field besides the uuid. Both must throw before the
        // editor's user is touched.
        QVERIFY_THROWS_EXCEPTION(std::exception, editor.initNewRole(QStringLiteral("{\"uuid\": \"user_x\"")));
        QVERIFY_THROWS_EXCEPTION(std::exception, editor.initNewRole(QStringLiteral("{\"uuid\": \"user_x\"}")));
        QCOMPARE(editor.newUser(), before);
    }
};

int runUsersRulesTests(int argc, char **argv)
{
    // The return value is the one from qExec: 0 when everything passed, otherwise the number of
    // failures.
    TestUsersRules test;
    return QTest::qExec(&test, argc, argv);
}

#include "users_rules_test.moc"
