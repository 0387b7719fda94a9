/*
 * Drives the role editor's permission cards with simulated mouse clicks and checks what the
 * controller's role holds afterwards. A typical test fills a controller, with a new role or with
 * the JSON text of a half-granted one, builds one module's card on it, taps boxes and compares
 * editedRole() with a snapshot taken earlier. Expected groups, orders and flags come largely from
 * the card tables and the module descriptions, so many checks are loops over those. Theme, locale
 * and platform override outlive a single test, so the tests that change them set them back at
 * their end. The class is registered during static initialisation and created later, by main.
 */
#include "controllers/roles/vl_new_role_controller.h"
#include "controllers/vl_theme_controller.h"
#include "models/roles/vl_permission_json.h"
#include "platform/vl_registry.h"
#include "screens/home/roles/widgets/vl_role_card_widget.h"
#include "screens/home/roles/widgets/vl_role_cards.h"
#include "screens/home/roles/widgets/vl_role_module_card.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"

#include "support/vl_screenshot.h"
#include "support/vl_widget_test_env.h"
#include "vl_roles_editor_tests.h"
#include "support/vl_signed_in_company.h"

#include <QCoroTask>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using nlohmann::ordered_json;
using namespace vl_roles_editor;

namespace {

// A stored role with every other flag of every module granted, so options are tapped both ways.
VLRoleModel halfGrantedRole()
{
    // Every flag is overwritten below, so what storedRole() had granted does not matter; it
    // supplies the remaining members of the role.
    const VLRoleModel role = storedRole();
    ordered_json map = role.toPermissionMap();
    // The toggle is not reset per group or module but runs as one sequence over all flags: first
    // clear, second granted, third clear. A group with three flags that starts clear therefore
    // makes the next group start granted.
    bool grant = false;
    for (const VLPermissionModuleDescription *module : VLRoleModel::kModules) {
        for (const VLPermissionGroupDescription &group : module->groups) {
            for (std::string_view flag : group.flags()) {
                map[std::string(module->key)][std::string(group.key)][std::string(flag)] = grant;
                grant = !grant;
            }
        }
    }
    // The role's JSON carries the permission map as text, so the edited map goes in through
    // dump(). Reading the row back with fromJson gives a model that came in the same way as a
    // stored role.
    ordered_json row = role.toJson();
    row["permission_map"] = map.dump();
    return VLRoleModel::fromJson(row);
}

// Builds the card class that belongs to the module and shows it at a fixed size, so that clicks
// land on laid-out widgets. The card works on the caller's controller, not on a copy, so the
// controller must outlive it. The tests get this by declaring the controller first, since locals
// are destroyed in reverse order.
std::unique_ptr<VLRoleModuleCardWidget> cardOf(VLNewRoleController &controller, VLRoleModule module)
{
    std::unique_ptr<VLRoleModuleCardWidget> card;
    // There is no default branch, and the calls after the switch use the card at once, so a new
    // module needs a case of its own here.
    switch (module) {
    case VLRoleModule::staff:
        card = std::make_unique<VLRoleCardsStaff>(controller);
        break;
    case VLRoleModule::crm:
        card = std::make_unique<VLRoleCardsCRM>(controller);
        break;
    case VLRoleModule::project:
        card = std::make_unique<VLRoleCardsProject>(controller);
        break;
    case VLRoleModule::hrm:
        card = std::make_unique<VLRoleCardsHRM>(controller);
        break;
    case VLRoleModule::account:
        card = std::make_unique<VLRoleCardsAccount>(controller);
        break;
    }
    card->resize(900, 600);
    card->show();
    return card;
}

// Clicks the box itself, not the whole button with its caption. By default a failed QVERIFY
// returns only from the function it stands in: on a null button this helper records the failure
// and skips the click, while the calling test goes on with its next line.
void tap(VLRadioButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button->box(), Qt::LeftButton);
}

// Reads the titles from the labels on screen, not from title(), and goes through the table's rows,
// so position i in the result belongs to row i of the table. Tests rely on this when they look up
// a title by index.
QStringList shownTitles(const VLRoleModuleCardWidget &card)
{
    QStringList titles;
    for (const VLRoleCardRow &row : card.table().rows)
        titles << card.groupCard(row.group)->findChild<VLAutoSizeText *>(QStringLiteral("vlRoleCardTitle"))->text();
    return titles;
}

} // namespace

// Qt Test calls initTestCase once before the test slots and cleanupTestCase once after them. A
// slot ending in _data is no test itself: it fills the rows for the slot of the same name, which
// then runs once per row and picks its values up with QFETCH.
class TestRoleCards : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    VLThemeController *theme() { return VLRegistry::instance().find<VLThemeController>(); }

private slots:
    void initTestCase()
    {
        // The settings file is placed in the temporary folder, which is removed together with the
        // test object. The folder is checked first because the path handed to setUp depends on it.
        QVERIFY(m_dir.isValid());
        VLWidgetTestEnv::setUp(m_dir.filePath(QStringLiteral("settings.ini")));
        vlRegisterSignedInCompany(QStringLiteral("company_editor"));
    }

    void cleanupTestCase() { VLWidgetTestEnv::tearDown(); }

    void moduleCardShowsTheTable_data() { addModuleRows(); }

    // A new role: every group of the table in its order under its new-role title, every box of
    // the row in its order and captioned, everything clear, the module's description on top.
    void moduleCardShowsTheTable()
    {
        QFETCH(VLRoleModule, module);
        VLNewRoleController controller;
        // No stored role is passed, so the controller starts a new one, in which every flag is
        // clear.
        controller.initNewRole(std::nullopt);
        const auto card = cardOf(controller, module);
        // The enum value is the index into the table array, so the order of the enum and the order
        // of the tables have to stay the same.
        const VLRoleCardTable &table = *kVLRoleCardTables[static_cast<std::size_t>(module)];
        // Compares addresses, not contents: the card must refer to the shared table itself, and a
        // card with an equal copy would fail.
        QCOMPARE(&card->table(), &table);
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("vlRoleModuleDescription"))->text(),
                 VLPermissionJson::toQString(moduleOf(module).description));
        QVERIFY(card->findChild<QLabel *>(QStringLiteral("vlRoleModuleMissing"))->isHidden());
        QCOMPARE(card->moduleSwitch()->text(), QStringLiteral("Activate all Modules"));
        // The shape tells the two kinds of box apart: the module switch is not square, while each
        // option checked below is.
        QVERIFY(!card->moduleSwitch()->box()->isSquare());
        QVERIFY(!card->moduleSwitch()->value());

        // The cards are also collected without the table, so that the loop can compare the two
        // orders. The equal size shows that there is no card beyond the table's rows.
        const QList<VLRoleCardWidget *> cards = card->findChildren<VLRoleCardWidget *>();
        QCOMPARE(cards.size(), qsizetype(table.rows.size()));
        int options = 0;
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const VLRoleCardRow &row = table.rows[i];
            VLRoleCardWidget *group = card->groupCard(row.group);
            QCOMPARE(cards.at(qsizetype(i)), group);
            // The expected title comes from the module description, looked up by the row's group
            // key, so a row that names the wrong group would show here.
            QCOMPARE(group->title(), VLPermissionJson::toQString(moduleOf(module).group(row.group)->title));
            QCOMPARE(group->optionCount(), int(row.options.count));
            QVERIFY(!group->allSelected());
            for (std::size_t k = 0; k < row.options.count; ++k) {
                QCOMPARE(group->option(int(k))->text(), VLPermissionJson::toQString(vlRoleOptionLabel(row.options.flagKeys[k])));
                QVERIFY(group->option(int(k))->box()->isSquare());
                QVERIFY(!group->optionValue(int(k)));
            }
            options += group->optionCount();
        }
        // Closes the gap between boxes and flags. HRM has 205 flags, so its rows must add up to
        // 204 options plus this one; staff has 34 flags and needs 34 options. A flag that is added
        // to a module without a box makes the sum fall short.
        const int hidden = module == VLRoleModule::hrm ? 1 : 0; // the salary "manage"
        QCOMPARE(options + hidden, int(moduleOf(module).flagCount()));
    }

    // Each row names a module, a group key and the captions of its boxes in the expected order.
    // The captions are written out here, not taken from the table, so a change of order in the
    // table fails until it is made here too.
    void screenOrder_data()
    {
        QTest::addColumn<VLRoleModule>("module");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("staff user") << VLRoleModule::staff << "user"
                                    << QStringList{"View", "Create", "Edit", "Manage", "Delete"};
        // A group may have no boxes at all: its card still exists and has a title, but
        // optionCount() is 0 and the loop in the test adds nothing to the list.
        QTest::newRow("staff language") << VLRoleModule::staff << "language" << QStringList{};
        QTest::newRow("crm task") << VLRoleModule::crm << "task" << QStringList{"View", "Create", "Edit", "Delete"};
        QTest::newRow("project bug report") << VLRoleModule::project << "bug_report"
                                            << QStringList{"Manage", "Delete", "Create", "Edit", "Move"};
        QTest::newRow("hrm branch") << VLRoleModule::hrm << "branch" << QStringList{"Delete", "Manage", "Create", "Edit"};
        QTest::newRow("hrm loan option") << VLRoleModule::hrm << "loan_option"
                                         << QStringList{"Create", "Edit", "Delete", "Manage"};
        // Two captions only, as the third flag of this group, "manage", has no box.
        QTest::newRow("hrm salary") << VLRoleModule::hrm << "set_salary" << QStringList{"Create", "Edit"};
        QTest::newRow("hrm job") << VLRoleModule::hrm << "job"
                                 << QStringList{"Manage", "Create", "Edit", "Show", "Delete"};
        QTest::newRow("hrm job application") << VLRoleModule::hrm << "job_application"
                                             << QStringList{"Show", "Move", "Create", "Edit", "Delete"};
        QTest::newRow("account invoice") << VLRoleModule::account << "invoice"
                                         << QStringList{"Show", "Manage", "Create", "Send", "Edit", "Duplicate",
                                                        "Delete", "Create Payment", "Delete Payment"};
        QTest::newRow("account bill") << VLRoleModule::account << "bill"
                                      << QStringList{"Show", "Manage", "Duplicate", "Create", "Send", "Edit",
                                                     "Create Payment", "Delete", "Delete Payment"};
        QTest::newRow("account customer") << VLRoleModule::account << "customer"
                                          << QStringList{"Manage", "Create", "Show", "Edit", "Delete"};
        QTest::newRow("account report") << VLRoleModule::account << "report"
                                        << QStringList{"Manage", "Loss & Profit", "Balance Sheet", "Income", "Ledger",
                                                       "Expense", "Invoice", "Trial Balance", "Income VS Expense",
                                                       "Bill", "Tax"};
    }

    // The boxes of the groups whose order differs from their neighbours', as the screen shows
    // them; and the group order where it differs from the stored order.
    void screenOrder()
    {
        QFETCH(VLRoleModule, module);
        QFETCH(QString, group);
        QFETCH(QStringList, captions);
        VLNewRoleController controller;
        controller.initNewRole(std::nullopt);
        const auto card = cardOf(controller, module);
        VLRoleCardWidget *groupCard = card->groupCard(group.toStdString());
        QStringList shown;
        for (int k = 0; k < groupCard->optionCount(); ++k)
            shown << groupCard->option(k)->text();
        QCOMPARE(shown, captions);

        // Whole title lists are given for staff (10 groups) and account (22 groups). The group
        // order belongs to the module and not to the row's group, so it is compared again for each
        // row of these two modules.
        const QMap<VLRoleModule, QStringList> titles{
            {VLRoleModule::staff,
             {"User", "Company Settings", "Constant Category", "Constant Tax", "Client", "Constant Unit", "Language",
              "Permission", "Product & Service", "Role"}},
            {VLRoleModule::account,
             {"Account Dashboard", "Proposal", "Invoice", "Bill", "Revenue", "Payment", "Proposal Product",
              "Invoice Product", "Bill Product", "Goal", "Credit Note", "Debit Note", "Bank Account", "Bank Transfer",
              "Transaction", "Customer", "Vender", "Constant Custom Field", "Assets", "Chart Of Account",
              "Journal Entry", "Report"}}};
        if (titles.contains(module))
            QCOMPARE(shownTitles(*card), titles.value(module));
        // mid() counts from zero, so this takes the 27th to the 30th title of the HRM card and
        // leaves the other titles unchecked here.
        if (module == VLRoleModule::hrm)
            QCOMPARE(shownTitles(*card).mid(26, 4), (QStringList{"Meeting", "Training", "Trainer", "Trainer Type"}));
    }

    void everyOptionFlipsItsOwnFlag_data() { addModuleRows(); }

    // Each box flips exactly its flag in the editor's role and shows it; a second tap restores
    // the role exactly. The switch is never touched by a box.
    void everyOptionFlipsItsOwnFlag()
    {
        QFETCH(VLRoleModule, module);
        VLNewRoleController controller;
        controller.initNewRole(jsonText(halfGrantedRole()));
        const auto card = cardOf(controller, module);
        // Two snapshots with different uses: the full role JSON proves that a double tap restores
        // everything, and the map is the base from which each expected state is built.
        const ordered_json before = controller.editedRole().toJson();
        const ordered_json beforeMap = controller.editedRole().toPermissionMap();
        for (const VLRoleCardRow &row : card->table().rows) {
            VLRoleCardWidget *group = card->groupCard(row.group);
            for (std::size_t k = 0; k < row.options.count; ++k) {
                const std::string flag(row.options.flagKeys[k]);
                const std::string groupKey(row.group);
                // The starting value comes from the snapshot, not from the box, so the next check
                // shows that the box displays what was loaded, granted or clear.
                const bool was = beforeMap[keyOf(module)][groupKey][flag].get<bool>();
                QCOMPARE(group->optionValue(int(k)), was);

                tap(group->option(int(k)));
                // Starts again from the untouched map for each option and changes one flag in it.
                // Comparing the whole map, not just that flag, also catches a box that writes to a
                // second group or module as well.
                ordered_json expected = beforeMap;
                expected[keyOf(module)][groupKey][flag] = !was;
                QCOMPARE(controller.editedRole().toPermissionMap(), expected);
                QCOMPARE(group->optionValue(int(k)), !was);

                // The second tap is also what keeps the loop valid: beforeMap is the right base
                // for the next option only if this one has been undone.
                tap(group->option(int(k)));
                QCOMPARE(controller.editedRole().toJson(), before);
                QCOMPARE(group->optionValue(int(k)), was);
            }
        }
        QVERIFY(!controller.allModules(module));
        QVERIFY(!card->moduleSwitch()->value());
    }

    void moduleSwitch_data() { addModuleRows(); }

    // First tap: every flag of the module set (HRM: 205, the salary "manage" without a box
    // included) and every box ticked; a box cleared by hand leaves the switch ticked; the next
    // tap clears them all. Other modules never change.
    void moduleSwitch()
    {
        QFETCH(VLRoleModule, module);
        VLNewRoleController controller;
        controller.initNewRole(jsonText(halfGrantedRole()));
        const auto card = cardOf(controller, module);
        // Everything outside the tapped module is kept aside now and compared once at the end,
        // after the switch has both set and cleared its own module.
        const ordered_json others = otherModules(controller.editedRole(), module);
        // The boxes are looked up once and used after every tap, so the card has to update its
        // existing boxes; if it rebuilt them, these pointers would be left dangling.
        const QList<VLRadioButton *> boxes = card->findChildren<VLRadioButton *>(QStringLiteral("vlRoleCardOption"));

        tap(card->moduleSwitch());
        QVERIFY(controller.allModules(module));
        QVERIFY(card->moduleSwitch()->value());
        // The count is taken from the role, not from the boxes, so it includes flags that have no
        // box. For HRM it must be 205, although only 204 boxes are ticked.
        QCOMPARE(grantedIn(controller, module), moduleOf(module).flagCount());
        for (VLRadioButton *box : boxes)
            QVERIFY(box->value());

        // One flag is now clear, so HRM holds 204 of 205, and still the switch stays ticked. Its
        // value records the last tap on it and is not worked out from the flags.
        tap(boxes.last());
        QVERIFY(!boxes.last()->value());
        QVERIFY(card->moduleSwitch()->value());
        QCOMPARE(grantedIn(controller, module), moduleOf(module).flagCount() - 1);

        // Because the switch is still ticked, this tap clears the module. A switch that followed
        // the flags would be clear by now, and the same tap would set everything again.
        tap(card->moduleSwitch());
        QVERIFY(!card->moduleSwitch()->value());
        QCOMPARE(grantedIn(controller, module), std::size_t(0));
        for (VLRadioButton *box : boxes)
            QVERIFY(!box->value());
        QCOMPARE(otherModules(controller.editedRole(), module), others);
    }

    // The salary "manage" has no box: the salary boxes leave it as loaded; only the switch sets
    // and clears it.
    void salaryManageOnlyThroughTheSwitch()
    {
        VLRoleModel stored = halfGrantedRole();
        // The group is brought to a known state first: all flags clear, then "manage" alone set.
        // Without this its values would depend on where the alternating pattern happens to fall.
        stored.hrm->group<"set_salary">().setAllFlags(false);
        stored.hrm->setFlag("set_salary", "manage", true);
        VLNewRoleController controller;
        controller.initNewRole(jsonText(stored));
        const auto card = cardOf(controller, VLRoleModule::hrm);
        VLRoleCardWidget *salary = card->groupCard("set_salary");
        QCOMPARE(salary->optionCount(), 2);
        // Both boxes start clear, so the two taps set "create" and "edit". "manage" must keep the
        // value it was loaded with.
        tap(salary->option(0));
        tap(salary->option(1));
        const auto &group = controller.editedRole().hrm->group<"set_salary">();
        QVERIFY(group.flag<"create">() && group.flag<"edit">() && group.flag<"manage">());

        // The switch starts clear although some flags are granted. The first tap therefore sets
        // the module and the second clears it, which must take "manage" along; the third tap,
        // further down, sets it again.
        tap(card->moduleSwitch());
        tap(card->moduleSwitch());
        QVERIFY(!controller.editedRole().hrm->group<"set_salary">().flag<"manage">());
        tap(card->moduleSwitch());
        QVERIFY(controller.editedRole().hrm->group<"set_salary">().flag<"manage">());
    }

    // The user card's title box: ticked exactly while all five are set; a tap sets all five when
    // one is clear and clears all five when all are set. No other group, not the switch.
    void staffUserSelectAll()
    {
        VLNewRoleController controller;
        controller.initNewRole(std::nullopt);
        const auto card = cardOf(controller, VLRoleModule::staff);
        VLRoleCardWidget *user = card->groupCard("user");
        // The check comes before each tap, so it runs with zero to four flags set and must fail to
        // be ticked every time; only the fifth tap completes the group.
        for (int k = 0; k < 5; ++k) {
            QVERIFY(!user->allSelected());
            tap(user->option(k));
        }
        QVERIFY(user->allSelected());
        // Option 2 is "Edit", a box in the middle of the row. Clearing and setting it again shows
        // that the title box follows every change and not just the last box.
        tap(user->option(2));
        QVERIFY(!user->allSelected());
        tap(user->option(2));
        QVERIFY(user->allSelected());

        // All five are set at this point, so the tap on the title box has to clear them all.
        tap(user->titleBox());
        QCOMPARE(controller.editedRole().staff->group<"user">().grantedCount(), std::size_t(0));
        QVERIFY(!user->allSelected());
        // Sets "View" and "Manage" only, so the group is mixed. The next tap must lead to five set
        // flags; flipping each flag instead would leave three.
        tap(user->option(0));
        tap(user->option(3));
        tap(user->titleBox());
        QCOMPARE(controller.editedRole().staff->group<"user">().grantedCount(), std::size_t(5));
        QVERIFY(user->allSelected());
        for (int k = 0; k < 5; ++k)
            QVERIFY(user->optionValue(k));
        // The role was new and had nothing granted, so a module total of five means that no other
        // staff group was touched.
        QCOMPARE(controller.editedRole().staff->grantedCount(), std::size_t(5));
        QVERIFY(!card->moduleSwitch()->value());

        // After the switch sets everything, the box shows all five set.
        tap(user->titleBox());
        // The title box has just cleared the user group, so the ticked state checked next can only
        // come from the switch. It shows that the title box also follows changes made from outside
        // its own card.
        tap(card->moduleSwitch());
        QVERIFY(user->allSelected());
    }

    void titleBoxWithoutSelectAllDoesNothing_data() { addModuleRows(); }

    void titleBoxWithoutSelectAllDoesNothing()
    {
        QFETCH(VLRoleModule, module);
        VLNewRoleController controller;
        controller.initNewRole(jsonText(halfGrantedRole()));
        const auto card = cardOf(controller, module);
        const ordered_json before = controller.editedRole().toJson();
        for (const VLRoleCardRow &row : card->table().rows) {
            // Groups with a select-all title box are left out, because a tap there does change
            // flags; staffUserSelectAll covers the user group.
            if (row.selectAll)
                continue;
            VLRoleCardWidget *group = card->groupCard(row.group);
            tap(group->titleBox());
            QVERIFY(!group->allSelected());
        }
        // One comparison after the loop is enough: the taps fall on different groups, so one
        // cannot undo what another has changed.
        QCOMPARE(controller.editedRole().toJson(), before);
    }

    // Stored group names are the titles, never translated; captions follow the language where
    // they are keys of the table ("Create") and read as written where not ("Manage").
    void storedNamesAndLanguage()
    {
        // "Create" is chosen as a group name because the language table has it as a key. If titles
        // went through translation, this one would change with the locale, while a name without an
        // entry would prove nothing.
        VLRoleModel stored = halfGrantedRole();
        stored.hrm->group<"job_on_board">().name = QStringLiteral("Create");
        stored.hrm->group<"job">().name = QStringLiteral("Vacancies");
        stored.hrm->group<"interview_schedule">().name = QStringLiteral("Interviews");
        VLNewRoleController controller;
        controller.initNewRole(jsonText(stored));
        const auto card = cardOf(controller, VLRoleModule::hrm);
        QCOMPARE(card->groupCard("job_on_board")->title(), QStringLiteral("Create"));
        QCOMPARE(card->groupCard("job")->title(), QStringLiteral("Vacancies"));
        QCOMPARE(card->groupCard("interview_schedule")->title(), QStringLiteral("Interviews"));
        // Row 41, counted from zero, is the "job_on_board" group. This reads the label on screen,
        // whereas title() above returns the card's value.
        QCOMPARE(shownTitles(*card).at(41), QStringLiteral("Create"));

        // setLocale is a coroutine. waitFor keeps the event loop running until it has finished, so
        // the labels are compared only after the change of language.
        QCoro::waitFor(theme()->setLocale(QStringLiteral("de_DE")));
        QCOMPARE(shownTitles(*card).at(41), QStringLiteral("Create"));
        // Option 1 of "job" is "Create", which has a German entry and so shows the translated
        // text. Here the label is read, since it holds what the user sees.
        QCOMPARE(card->groupCard("job")->option(1)->label()->text(), QStringLiteral("_DE_Create"));
        QCOMPARE(card->groupCard("job_on_board")->option(0)->label()->text(), QStringLiteral("Manage"));
        QCOMPARE(card->moduleSwitch()->label()->text(), QStringLiteral("Activate all Modules"));
        // The locale is shared with the tests that run later, and those compare English texts.
        QCoro::waitFor(theme()->setLocale(QStringLiteral("en_US")));
        QCOMPARE(card->groupCard("job_on_board")->option(0)->label()->text(), QStringLiteral("Manage"));
    }

    void absentModule_data() { addModuleRows(false); }

    // A role stored without the module: the card says so, nothing on it can be switched, and
    // the module stays absent.
    void absentModule()
    {
        QFETCH(VLRoleModule, module);
        // The map is text inside the row, so it has to be parsed, changed and written back as
        // text. Here the module is set to null, which the reader accepts as an absent module.
        ordered_json row = halfGrantedRole().toJson();
        ordered_json map = ordered_json::parse(row["permission_map"].get<std::string>());
        map[keyOf(module)] = nullptr;
        row["permission_map"] = map.dump();
        VLNewRoleController controller;
        controller.initNewRole(QString::fromStdString(row.dump()));
        const auto card = cardOf(controller, module);
        QVERIFY(!card->findChild<QLabel *>(QStringLiteral("vlRoleModuleMissing"))->isHidden());
        QVERIFY(!card->moduleSwitch()->isEnabled());
        // Checking isEnabled() alone would not show that clicks have no effect, so the switch and
        // the boxes are also tapped and the whole role is compared afterwards.
        const ordered_json before = controller.editedRole().toJson();
        tap(card->moduleSwitch());
        for (VLRadioButton *box : card->findChildren<VLRadioButton *>(QStringLiteral("vlRoleCardOption"))) {
            QVERIFY(!box->isEnabled());
            tap(box);
        }
        QCOMPARE(controller.editedRole().toJson(), before);
        // The module must still be written as null. A new module with all flags clear would be a
        // different role, even though it grants nothing more.
        QVERIFY(controller.editedRole().toPermissionMap()[keyOf(module)].is_null());
    }

    // The editor's module area follows the module index with the matching card.
    void moduleAreaFollowsTheIndex()
    {
        VLNewRoleController controller;
        controller.initNewRole(std::nullopt);
        // The returned widget has no parent, so the test owns it. It is declared after the
        // controller and therefore destroyed before it.
        std::unique_ptr<QWidget> area(vlRoleModuleCard(controller));
        // Gives the module of the one card that is not hidden. With no such card, or with several,
        // it returns -1, which equals no module and makes the comparison fail. It uses isHidden()
        // because the area itself is never shown: isVisible() would be false for every card in it.
        const auto shown = [&] {
            const QList<VLRoleModuleCardWidget *> cards =
                area->findChildren<VLRoleModuleCardWidget *>(QString(), Qt::FindDirectChildrenOnly);
            QList<VLRoleModuleCardWidget *> visible;
            for (VLRoleModuleCardWidget *card : cards) {
                if (!card->isHidden())
                    visible << card;
            }
            return visible.size() == 1 ? visible.first()->table().module : VLRoleModule(-1);
        };
        QCOMPARE(shown(), VLRoleModule::staff);
        // The table alone does not tell which class was built, so the cast checks that the staff
        // card is of the staff class.
        QVERIFY(dynamic_cast<VLRoleCardsStaff *>(area->findChild<VLRoleModuleCardWidget *>()));
        // The index counts from 1: 1 is staff, 2 crm, 3 project and 4 hrm. Values outside the
        // range, here 0 and 99, lead to the account card. The steps jump about, so the area cannot
        // pass by simply moving to the next card.
        const std::pair<int, VLRoleModule> steps[] = {{4, VLRoleModule::hrm},     {2, VLRoleModule::crm},
                                                      {3, VLRoleModule::project}, {99, VLRoleModule::account},
                                                      {0, VLRoleModule::account}, {1, VLRoleModule::staff}};
        for (const auto &[index, module] : steps) {
            controller.setModuleIndex(index);
            QCOMPARE(shown(), module);
        }
        // The shown card still acts on the editor's role.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deferred deletions have just been carried out, so a card that was replaced and passed to
        // deleteLater() cannot be found here in place of the current one. The last index was 1, so
        // this is the staff card.
        auto *staff = area->findChild<VLRoleModuleCardWidget *>();
        tap(staff->groupCard("settings")->option(0));
        QVERIFY(controller.editedRole().staff->group<"settings">().flag<"manage">());
    }

    // Each module card in both looks and both forms, as PNG files in the screenshot folder, each
    // picture checked: not blank, no text cut off, and the two looks differ.
    void screenshots()
    {
        // Collects the faults of all pictures and reports them together at the end, so one bad
        // picture does not keep the others from being written. Two looks, two forms and five
        // modules make 20 pictures.
        VLScreenshotChecks checks;
        struct Form {
            const char *name;
            VLPlatformIdentify::Platform platform;
            int width;
        };
        const Form forms[] = {{"desktop", VLPlatformIdentify::Platform::Linux, 900},
                              {"phone", VLPlatformIdentify::Platform::Android, 390}};
        VLNewRoleController controller;
        controller.initNewRole(jsonText(halfGrantedRole()));
        for (bool dark : {false, true}) {
            // Toggles only when the current look differs from the wanted one, so the loop works
            // whichever look it starts in.
            if (theme()->isDark() != dark)
                QCoro::waitFor(theme()->toggleThemeMode());
            for (const Form &form : forms) {
                // The override is set before the page is built, so the cards are created for that
                // platform from the start.
                VLPlatformIdentify::setOverride(form.platform);
                for (VLRoleModule module : {VLRoleModule::staff, VLRoleModule::crm, VLRoleModule::project,
                                            VLRoleModule::hrm, VLRoleModule::account}) {
                    // A new page for each picture. The card is its child and goes with it at the
                    // end of the pass, while the controller is kept for all of them.
                    QWidget page;
                    page.setAutoFillBackground(true);
                    QPalette palette = page.palette();
                    // The page is a window of its own here, so it has to paint the theme's
                    // background itself; otherwise the cards would stand on the default window
                    // colour.
                    palette.setColor(QPalette::Window, VLKitTheme::palette().backgroud);
                    page.setPalette(palette);
                    auto *layout = new QVBoxLayout(&page);
                    layout->setContentsMargins(15, 15, 15, 15);
                    // The module index counts from 1 and the enum from 0, so staff (0) becomes 1
                    // and account (4) becomes 5.
                    controller.setModuleIndex(static_cast<int>(module) + 1);
                    layout->addWidget(vlRoleModuleCard(controller, &page));
                    page.setFixedWidth(form.width);
                    // The height depends on the width, because text wraps. The phone page is 390
                    // wide, which leaves 360 for the card between the margins of 15, and the
                    // layout then says how tall the page must be to show everything.
                    page.setFixedHeight(page.layout()->totalHeightForWidth(form.width));
                    page.show();
                    // Lets the pending show and layout events run, so that the picture is taken of
                    // a finished page.
                    QCoreApplication::processEvents();
                    const QString name = QStringLiteral("role_cards_%1_%2_%3")
                                             .arg(keyOf(module).c_str(), dark ? "dark" : "light", form.name);
                    // The second argument, for example "staff_phone", leaves out the look, so the
                    // light and the dark picture of one card share it and can be compared. The
                    // file name includes the look, as in "role_cards_staff_dark_phone".
                    checks.shoot(&page, QStringLiteral("%1_%2").arg(keyOf(module).c_str(), form.name), dark, name);
                }
            }
        }
        // The override and the look are reset before the final check, because a failed QVERIFY2
        // leaves the function at once. The last pass was the dark one, so a single toggle leads
        // back to the light look.
        VLPlatformIdentify::setOverride(std::nullopt);
        QCoro::waitFor(theme()->toggleThemeMode());
        QVERIFY2(checks.faults().isEmpty(), qPrintable(checks.faults().join(QLatin1Char('\n'))));
    }
};

// The initialiser runs before main and only stores a factory. The test object is created later,
// when QApplication already exists, which its widgets need. The variable's value is not used; it
// is there to make the call happen.
static const bool registeredTestRoleCards = vlAddRolesEditorTests<TestRoleCards>();

#include "tst_role_cards.moc"
