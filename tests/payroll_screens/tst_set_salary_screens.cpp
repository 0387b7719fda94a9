/*
 * Drives the set-salary pages, dialogs and search through real navigation and clicks, then checks
 * the widgets shown, the recorded messages, the users controller and the server rows. Each test
 * first builds a Stage for one user and one form, then sets the table flag or edits users where it
 * needs to, and opens a page last, so the page is built from that state. Pages and rows appear
 * with a delay, so the helpers at the top poll for them and hand back what they found, which the
 * tests verify before using it. Tests with a _data partner run once for each of its rows.
 */
#include "payroll_stage.h"
#include "payroll_tests.h"

#include "controllers/users/vl_users_controller.h"
#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_management_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_profile_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_payroll_items_view.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_hub_view.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_row_widget.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_search_view.h"
#include "screens/shared/vl_record_list_model.h"
#include "screens/shared/vl_record_load_view.h"
#include "support/vl_click.h"
#include "support/vl_layout_checks.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_wait.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/cards/employees/vl_set_salary_grid_card_widget.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/cards/vl_card_title_arrow_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_editable_field_widget.h"

#include <QLabel>
#include <QtTest>

using namespace payroll_test;
using Kind = VLRecordingUserMessages::Kind;

namespace {

const QString kList = QStringLiteral("/payroll/setsalary_management");

// Opens a page by its route and waits until it is the current page.
template<typename Page>
Page *openPage(const QString &route, const QMap<QString, QString> &params = {})
{
    Stage::push(route, params);
    // Stays null while a page of another type is current, and is returned null after ten seconds,
    // so callers verify it before use.
    Page *page = nullptr;
    (void)QTest::qWaitFor([&] {
        page = qobject_cast<Page *>(VLNavigator::instance().currentPage());
        return page != nullptr;
    }, 10000);
    return page;
}

// The rows, cards or table rows the list page has built (they exist while in sight).
template<typename Item>
QList<Item *> built(VLSetSalaryManagementScreen *page)
{
    // Searched afresh on every poll. After the timeout the last result is returned as it stands,
    // which may be empty, so callers check it before taking the first item.
    QList<Item *> items;
    (void)QTest::qWaitFor([&] {
        items = page->body()->findChildren<Item *>();
        return !items.isEmpty() && items.first()->isVisible();
    }, 10000);
    return items;
}

// The table row of a user, once built: the rows in sight come a slice at a time.
VLTabletUserCardWidget *rowOf(VLSetSalaryManagementScreen *page, const QString &name)
{
    VLTabletUserCardWidget *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (VLTabletUserCardWidget *row : built<VLTabletUserCardWidget>(page)) {
            // The second text of a row is the name, after the role. value(1) gives an empty string
            // for a row with fewer texts, which matches no name asked for here.
            if (row->isVisible() && row->shownTexts().value(1) == name)
                found = row;
        }
        return found != nullptr;
    }, 10000);
    return found;
}

// Finds a user's card by uuid in one pass over the built cards. It waits for the first card to be
// visible but not for this one, and gives null if it isn't among them.
VLSetSalaryGridCardWidget *cardOf(VLSetSalaryManagementScreen *page, const QString &uuid)
{
    for (VLSetSalaryGridCardWidget *card : built<VLSetSalaryGridCardWidget>(page)) {
        if (card->uuid() == uuid)
            return card;
    }
    return nullptr;
}

// The hub is a dialog on the desktop and a page on the other forms, so its object name depends on
// the form. A null top counts as no hub.
bool isHub(QWidget *top, Form form)
{
    return top && top->objectName() == (form == Form::Desktop ? "VLSetSalaryEditDialog" : "VLSetSalaryEditScreen");
}

// The hub view on top, once it shows its cards.
VLSetSalaryHubView *shownHub()
{
    VLSetSalaryHubView *hub = nullptr;
    (void)QTest::qWaitFor([&] {
        QWidget *top = Stage::top();
        hub = top ? top->findChild<VLSetSalaryHubView *>() : nullptr;
        // A hub that has no cards yet keeps the wait going, so the texts and card positions read
        // afterwards belong to a filled hub.
        return hub && !hub->cards().isEmpty();
    }, 10000);
    return hub;
}

} // namespace

// Qt Test runs the private slots in their declared order and feeds a test from the slot of the
// same name ending in _data. The Stage is a local of each run, so no test keeps one in a member
// for the next.
class TestSetSalaryScreens : public QObject {
    Q_OBJECT

private slots:
    // The list's forms: the table (desktop, table view on), the grid (table view off) and the
    // rows (phones and tablets, table view on); the toggle flips the flag the user and employee
    // lists share.
    void listForms_data()
    {
        // The form travels as an int and is cast back with Form(form) in the test, so the column
        // needs no metatype for the enum.
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("body");
        QTest::newRow("desktop table") << int(Form::Desktop) << true << "vlSetSalaryTable";
        QTest::newRow("desktop grid") << int(Form::Desktop) << false << "vlSetSalaryGrid";
        QTest::newRow("phone rows") << int(Form::Phone) << true << "vlSetSalaryRows";
        QTest::newRow("phone grid") << int(Form::Phone) << false << "vlSetSalaryGrid";
    }
    void listForms()
    {
        QFETCH(int, form);
        QFETCH(bool, table);
        QFETCH(QString, body);
        Stage stage(users_test::kCompany, Form(form));
        // Set before the page opens, so the first body built is already the one the data row
        // names.
        stage.world.users->setTableView(table);
        auto *page = openPage<VLSetSalaryManagementScreen>(kList);
        QVERIFY(page);
        QCOMPARE(page->header()->title(), QStringLiteral("Manage Employee Salary"));
        QCOMPARE(page->body()->objectName(), body);
        // The body may be the item view itself or a widget that holds it, so the cast is tried
        // first and the child search second.
        auto *view = qobject_cast<VLVirtualItemView *>(page->body());
        if (!view)
            view = page->body()->findChild<VLVirtualItemView *>();
        QVERIFY(view);
        // The item count covers every user in the controller's list, whereas the widgets found by
        // built() are just those in sight.
        QCOMPARE(view->itemCount(), int(stage.world.users->users().size()));
        if (body == "vlSetSalaryTable") {
            VLTabletUserCardWidget *row = rowOf(page, QStringLiteral("Anna Berger"));
            QVERIFY(row);
            // Compares the role, name and address and leaves any further texts of the row out of
            // the check.
            QCOMPARE(row->shownTexts().mid(0, 3),
                     (QStringList{"Administrator", "Anna Berger", "anna.berger@velmora.test"}));
        } else if (body == "vlSetSalaryRows") {
            const QList<VLSetSalaryRowWidget *> rows = built<VLSetSalaryRowWidget>(page);
            QVERIFY(!rows.isEmpty());
            // The expected number is worked out from the row's own uuid, so the check holds
            // whichever user comes first.
            QCOMPARE(rows.first()->shownNumber(), VLFormatUUID::formatEmployeeUUID(rows.first()->uuid()));
        } else {
            VLSetSalaryGridCardWidget *card = cardOf(page, Stage::anna());
            QVERIFY(card);
            QCOMPARE(card->shownName(), QStringLiteral("Anna Berger"));
            QCOMPARE(card->shownRole(), QStringLiteral("Administrator"));
            // A name that fits its card is shown whole, not cut to a width taken before the
            // card was laid out.
            QTRY_COMPARE(card->findChild<QLabel *>(QStringLiteral("vlEmployeeName"))->text(), QStringLiteral("Anna Berger"));
        }
        // The toggle must flip the controller's flag and also swap the body of the open page,
        // without opening it again. From "phone rows", for example, the flag goes from true to
        // false and the body stops being vlSetSalaryRows.
        QVERIFY(vlClick(page->viewToggle()));
        QCOMPARE(stage.world.users->tableView(), !table);
        QVERIFY(page->body()->objectName() != body);
    }

    // A phone row keeps one line: a name longer than its room is cut at its end with "…" (not on
    // both sides of its middle), the chevron whole at the row's right; a name that fits shows whole.
    void aPhoneRowCutsALongNameAtItsEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("long name") << "Maximilian Alexander von Hohenberg-Schwarzenberg" << true;
        QTest::newRow("short name") << "Jonas Keller" << false;
    }
    // Renames one user, opens the phone list and checks both the text and the geometry of that
    // user's row.
    void aPhoneRowCutsALongNameAtItsEnd()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        Stage stage(users_test::kCompany, Form::Phone);
        VLUserModel jonas = *stage.world.users->findShown(Stage::jonas());
        jonas.name = name;
        // Waits for the write to finish before the page is opened, so the row is built with the
        // new name. The model is a changed copy, and the controller's list changes through
        // editUser.
        QCOMPARE(vlWaitFor(stage.world.users->editUser(jonas)), VLWriteOutcome::Done);
        stage.world.users->setTableView(true);
        auto *page = openPage<VLSetSalaryManagementScreen>(kList);
        QVERIFY(page);
        VLSetSalaryRowWidget *row = nullptr;
        // The lambda is run again on each try, because the row for this user may be built later
        // than the first ones.
        QTRY_VERIFY([&] {
            for (VLSetSalaryRowWidget *each : built<VLSetSalaryRowWidget>(page)) {
                if (each->uuid() == Stage::jonas() && each->isVisible())
                    row = each;
            }
            return row != nullptr;
        }());
        // Lets pending layout events run before sizes and the cut text are read.
        QCoreApplication::processEvents();

        const QStringList faults = VLLayoutChecks::faults(row);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // With the last character taken off, a cut name must be a prefix of the full one:
        // "Maximilian Al…" leaves "Maximilian Al", which passes, while a cut in the middle or at
        // the start fails one of the two conditions.
        const QString shown = row->shownName();
        if (cut)
            QVERIFY2(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)), qPrintable(shown));
        else
            QCOMPARE(shown, name);
        auto *chevron = row->findChild<VLIconSVGWidget *>();
        QVERIFY(chevron && chevron->isVisible());
        // The chevron may sit inside a nested widget, so its corner is mapped into the row's
        // coordinates before the two rectangles are compared.
        const QRect chevronRect(chevron->mapTo(row, QPoint(0, 0)), chevron->size());
        QVERIFY2(row->rect().contains(chevronRect), qPrintable(QDebug::toString(chevronRect)));
    }

    // The edit hub opens only with the edit flag, from every place that leads to it; without
    // it the not-allowed dialog shows and nothing opens.
    void hubNeedsTheEditFlag_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("allowed");
        // Two users times five entry points give ten rows; the user's label in the row name tells
        // the allowed and refused runs apart.
        for (bool allowed : {true, false}) {
            const char *who = allowed ? "company" : "no edit flag";
            QTest::addRow("%s: table pencil", who) << int(Form::Desktop) << "table" << allowed;
            QTest::addRow("%s: card menu, desktop", who) << int(Form::Desktop) << "card" << allowed;
            QTest::addRow("%s: card menu, phone", who) << int(Form::Phone) << "card" << allowed;
            QTest::addRow("%s: profile pencil, desktop", who) << int(Form::Desktop) << "profile" << allowed;
            QTest::addRow("%s: profile pencil, phone", who) << int(Form::Phone) << "profile" << allowed;
        }
    }
    // Reaches the hub through one entry point per run, then checks either the refusal or the
    // opened hub.
    void hubNeedsTheEditFlag()
    {
        QFETCH(int, form);
        QFETCH(QString, from);
        QFETCH(bool, allowed);
        // The signed-in user decides the outcome: the company account may edit, while kMia lacks
        // the edit flag.
        Stage stage(allowed ? users_test::kCompany : users_test::kMia, Form(form));
        stage.world.users->setTableView(from == "table");
        if (from == "profile") {
            auto *profile = openPage<VLSetSalaryProfileScreen>(VLSetSalaryScreens::profileRoute(), {{"user_uuid", Stage::anna()}});
            QVERIFY(profile);
            // The header can come later than the page itself, so it is awaited before its pencil
            // is clicked.
            QTRY_VERIFY(profile->header());
            QVERIFY(vlClick(profile->header(), QStringLiteral("vlSetSalaryProfileEdit")));
        } else {
            auto *page = openPage<VLSetSalaryManagementScreen>(kList);
            QVERIFY(page);
            if (from == "table") {
                VLTabletUserCardWidget *row = rowOf(page, QStringLiteral("Anna Berger"));
                QVERIFY(row);
                QVERIFY(vlClick(row, QStringLiteral("vlSetSalaryRowEdit")));
            } else {
                VLSetSalaryGridCardWidget *card = cardOf(page, Stage::anna());
                QVERIFY(card);
                // Runs the menu's first entry directly, without popping the menu up; that entry
                // has to stay the edit action for this test to hold.
                card->menu()->items().first().action();
            }
        }
        if (!allowed) {
            // A refused gate opens nothing, not even later.
            QCoreApplication::processEvents();
            // Exactly one refusal is expected, so a gate that is asked twice on the way to the hub
            // would fail here.
            QCOMPARE(stage.world.messages->count(Kind::NotPermission), 1);
            QVERIFY(!isHub(Stage::top(), Form(form)));
            return;
        }
        QTRY_VERIFY(isHub(Stage::top(), Form(form)));
        VLSetSalaryHubView *hub = shownHub();
        QVERIFY(hub);
        // The title names the user, which shows that the hub was opened for the row, card or
        // profile that was clicked.
        QCOMPARE(hub->header()->titleLabel()->text(), QStringLiteral("You are editing Anna Berger"));
        QCOMPARE(stage.world.messages->count(Kind::NotPermission), 0);
    }

    // The table's trash deletes only with the delete flag, and then after the confirmation.
    void deleteNeedsTheDeleteFlag_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("no delete flag") << false << false;
        QTest::newRow("cancelled") << true << false;
        QTest::newRow("confirmed") << true << true;
    }
    // Clicks the trash of one table row and compares the messages, the server row and the shown
    // list with the expected outcome.
    void deleteNeedsTheDeleteFlag()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, confirm);
        Stage stage(allowed ? users_test::kCompany : users_test::kJonas, Form::Desktop);
        stage.world.users->setTableView(true);
        auto *page = openPage<VLSetSalaryManagementScreen>(kList);
        QVERIFY(page);
        VLTabletUserCardWidget *row = rowOf(page, QStringLiteral("Mia Novak"));
        QVERIFY(row);
        // The uuid is looked up by name before the click, since after a deletion the user can no
        // longer be found in the list.
        QString mia;
        for (const VLUserModel &user : stage.world.users->users()) {
            if (user.name == QLatin1String("Mia Novak"))
                mia = user.uuid;
        }
        // The answer has to be queued before the click that raises the question. Without the
        // delete flag no question comes, which the zero count of confirmations checks.
        stage.world.messages->answerNext(confirm);
        QVERIFY(vlClick(row, QStringLiteral("vlSetSalaryRowDelete")));
        if (!allowed) {
            QCOMPARE(stage.world.messages->count(Kind::NotPermission), 1);
            QCOMPARE(stage.world.messages->count(Kind::Confirmation), 0);
        } else {
            QTRY_COMPARE(stage.world.messages->count(Kind::Confirmation), 1);
            QCOMPARE(stage.world.messages->entries().first().text(),
                     QStringLiteral("Are you sure you want to delete Mia Novak from the user list?"));
            // Deleted, the user leaves the shown list; kept, the server still has the row.
            if (confirm)
                QTRY_VERIFY(!stage.world.users->findShown(mia).has_value());
        }
        // Worked through the three rows: no flag gives false, cancelled gives true && false, so
        // false, and confirmed gives true. Server and shown list must both agree with it.
        const bool deleted = allowed && confirm;
        QCOMPARE(users_test::serverRow("user", mia).is_null(), deleted);
        QCOMPARE(stage.world.users->findShown(mia).has_value(), !deleted);
    }

    // The profile's trash leaves the page and deletes as the table does (flag, confirmation).
    void profileTrashDeletes()
    {
        Stage stage(users_test::kCompany, Form::Phone);
        const QString jonas = Stage::jonas();
        // Taken before the profile is pushed, so finding the same depth at the end proves that the
        // profile page was left.
        const int depth = VLNavigator::instance().depth();
        auto *profile = openPage<VLSetSalaryProfileScreen>(VLSetSalaryScreens::profileRoute(), {{"user_uuid", jonas}});
        QVERIFY(profile);
        QTRY_VERIFY(profile->header());
        stage.world.messages->answerNext(true);
        QVERIFY(vlClick(profile->header(), QStringLiteral("vlSetSalaryProfileDelete")));
        // Waits on the server row, the last effect of the click, before the depth and the number
        // of questions are read.
        QTRY_VERIFY_WITH_TIMEOUT(users_test::serverRow("user", jonas).is_null(), 10000);
        QCOMPARE(VLNavigator::instance().depth(), depth);
        QCOMPARE(stage.world.messages->count(Kind::Confirmation), 1);
    }

    // The hub: eight kinds in the dialog, nine on the page (overtime between other payment and
    // deductions), each card in capitals; a card opens its kind's list for the same user.
    void hubCards_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("desktop") << int(Form::Desktop);
        QTest::newRow("phone") << int(Form::Phone);
    }
    // Compares the hub's cards, in order, with the list for the form, then opens one of them.
    void hubCards()
    {
        QFETCH(int, form);
        Stage stage(users_test::kCompany, Form(form));
        VLSetSalaryScreens::openHub(Stage::anna());
        VLSetSalaryHubView *hub = shownHub();
        QVERIFY(hub);
        QStringList texts;
        for (VLCardTitleArrowWidget *card : hub->cards())
            texts << card->shownText();
        // Six kinds come first on both forms. The phone adds overtime as the seventh, and the last
        // two follow, which makes 6 + 2 = 8 on the desktop and 6 + 1 + 2 = 9 on the phone.
        QStringList expected{"EMPLOYEE SALARY", "ALLOWANCE", "COMMISSION", "LOAN", "SATURATION DEDUCTION",
                             "OTHER PAYMENT"};
        if (Form(form) == Form::Phone)
            expected << "OVERTIME";
        expected << "DEDUCTIONS" << "OTHER SERVICES";
        QCOMPARE(texts, expected);
        // Index 1 is the allowance on both forms, because the lists differ only from index 6 on.
        QVERIFY(vlClick(hub->cards().at(1)));
        // Waits until the items view has its list, not just until the right dialog or page is on
        // top.
        QVERIFY(QTest::qWaitFor([form] {
            QWidget *top = Stage::top();
            auto *view = top ? top->findChild<VLPayrollItemsView *>() : nullptr;
            return view && view->list()
                && top->objectName() == (Form(form) == Form::Desktop ? "VLAllowanceDialog" : "VLAllowanceScreen");
        }, 10000));
    }

    // Profile and search read the first salary item; "Net Salary" repeats "Salary".
    void firstSalaryFigures_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("user");
        // The figures are the payroll type, the salary and the net salary, in that order; a dash
        // stands for a user without salary items.
        QTest::addColumn<QStringList>("figures");
        const QString anna = QStringLiteral("anna");
        QTest::newRow("desktop, two items") << int(Form::Desktop) << anna << QStringList{"1", "2.000,00", "2.000,00"};
        QTest::newRow("phone, two items") << int(Form::Phone) << anna << QStringList{"1", "2.000,00", "2.000,00"};
        QTest::newRow("phone, no items") << int(Form::Phone) << "jonas" << QStringList{"-", "-", "-"};
    }
    // Prepares both users, then reads the same three figures from the profile page and from the
    // search.
    void firstSalaryFigures()
    {
        QFETCH(int, form);
        QFETCH(QString, user);
        QFETCH(QStringList, figures);
        Stage stage(users_test::kCompany, Form(form));
        const QString uuid = user == "anna" ? Stage::anna() : Stage::jonas();
        // Saved through the users controller, so its shown list (what the search reads) has it.
        VLUserModel anna = *stage.world.users->findShown(Stage::anna());
        // The second item has different values on purpose: a screen that read the last item would
        // show 2 and 9 instead of 1 and 2.000,00.
        anna.employee_salary = {EmployeeSalary{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2.000,00")},
                                EmployeeSalary{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("9")}};
        QCOMPARE(vlWaitFor(stage.world.users->editUser(anna)), VLWriteOutcome::Done);
        VLUserModel jonas = *stage.world.users->findShown(Stage::jonas());
        // Emptied explicitly, so the dashes expected for this user don't depend on what the
        // fixture holds.
        jonas.employee_salary.clear();
        QCOMPARE(vlWaitFor(stage.world.users->editUser(jonas)), VLWriteOutcome::Done);

        auto *profile = openPage<VLSetSalaryProfileScreen>(VLSetSalaryScreens::profileRoute(), {{"user_uuid", uuid}});
        QVERIFY(profile);
        // Four fields are expected, the name and the three figures, and they may be filled in
        // after the page opens.
        QTRY_COMPARE(profile->values().size(), 4);
        QStringList shown;
        for (VLEditableFieldWidget *field : profile->values())
            shown << field->value();
        QCOMPARE(shown.first(), stage.world.users->findShown(uuid)->name);
        QCOMPARE(shown.mid(1), figures);

        VLSetSalaryScreens::openSearch();
        VLSetSalarySearchView *search = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            QWidget *top = Stage::top();
            search = top ? top->findChild<VLSetSalarySearchView *>() : nullptr;
            return search != nullptr;
        }, 10000));
        // Before a user is chosen, the four boxes hold a dash as a real value rather than no
        // value.
        for (VLCardClipboardWidget *box : {search->employeeId(), search->payrollType(), search->salary(), search->netSalary()})
            QCOMPARE(box->value(), std::optional<QString>(QStringLiteral("-")));
        // findData gives -1 when the uuid isn't among the choices, so the entry is checked before
        // it is selected.
        const int entry = search->choice()->findData(uuid, VLRecordListModel::UuidRole);
        QVERIFY(entry >= 0);
        search->choice()->setCurrentIndex(entry);
        // Emitted by hand because, as with QComboBox, setting the index in code doesn't send
        // activated, the signal for a pick by the user.
        emit search->choice()->activated(entry);
        QCOMPARE(search->employeeId()->value(), std::optional<QString>(VLFormatUUID::formatEmployeeUUID(uuid)));
        // For the user without items the three boxes still show dashes after the choice, while the
        // employee number above has changed from its dash.
        QCOMPARE((QStringList{*search->payrollType()->value(), *search->salary()->value(), *search->netSalary()->value()}),
                 figures);
    }

    // A profile page without its user leaves with the shared message; a phone row opens the profile.
    void profileWays()
    {
        Stage stage(users_test::kCompany, Form::Phone);
        VLNavigator &nav = VLNavigator::instance();
        const int depth = nav.depth();
        // Pushed directly rather than through openPage, which would wait for a page that leaves
        // again.
        Stage::push(VLSetSalaryScreens::profileRoute(), {});
        // The depth may already match before the page has come and gone, so the message is awaited
        // as well.
        QVERIFY(QTest::qWaitFor([&] { return nav.depth() == depth && !stage.world.messages->entries().isEmpty(); }));
        QCOMPARE(stage.world.messages->messages().first().second, VLSharedTexts::loadFailed());

        stage.world.users->setTableView(true);
        auto *page = openPage<VLSetSalaryManagementScreen>(kList);
        QVERIFY(page);
        const QList<VLSetSalaryRowWidget *> rows = built<VLSetSalaryRowWidget>(page);
        QVERIFY(!rows.isEmpty());
        // Read before the click, while the row is known to exist, and compared later with the
        // parameter the profile was opened with.
        const QString uuid = rows.first()->uuid();
        QVERIFY(vlClick(rows.first()));
        VLSetSalaryProfileScreen *profile = nullptr;
        // The assignment sits inside the retried condition, so the cast is repeated until the
        // profile is the current page.
        QTRY_VERIFY((profile = qobject_cast<VLSetSalaryProfileScreen *>(nav.currentPage())) != nullptr);
        QCOMPARE(nav.parametersOf(profile).value(QStringLiteral("user_uuid")), uuid);
    }
};

// Returns the number of failed tests from qExec, which the caller adds to the other suites'
// totals.
int runSetSalaryTests(int argc, char **argv)
{
    TestSetSalaryScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_set_salary_screens.moc"
