// The employee list, search and profile driven through the real widgets against the local backend,
// the picture a device keeps through an offline section save, and the screenshots of every
// employee screen in both looks and both forms.
#include "employees_world.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_theme_controller.h"
#include "language/vl_shared_texts.h"
#include "models/vl_user_model.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/employees/edit_employees_dialogs/vl_employee_edit_dialog.h"
#include "screens/home/employees/edit_employees_dialogs/vl_employee_search_dialog.h"
#include "screens/home/employees/vl_emp_sections.h"
#include "screens/home/employees/vl_employee_profile_screen.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/home/employees/vl_employee_search_screen.h"
#include "screens/home/employees/vl_employees_management_screen.h"
#include "screens/home/employees/widgets/vl_employee_edit_form.h"
#include "screens/home/employees/widgets/vl_employee_search_view.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_item_list_view.h"
#include "screens/shared/vl_record_list_model.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_record_list_page.h"
#include "support/vl_layout_checks.h"
#include "support/vl_screenshot.h"
#include "support/vl_click.h"
#include "support/vl_test_backend.h"
#include "support/vl_test_classes.h"
#include "support/vl_wait.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/employees/vl_employee_grid_card_widget.h"
#include "widgets/cards/employees/vl_set_salary_grid_card_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/cards/vl_card_title_arrow_widget.h"
#include "widgets/cards/vl_card_with_buttons_widget.h"
#include "widgets/charts/vl_option_filter_table.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/text/vl_elided_label.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using namespace employees_test;

namespace {

// Leaves the parameters out: "/users_management/profile?user_uuid=7" gives
// "/users_management/profile", and a route without a question mark comes back whole.
QString routeOf(const QString &name)
{
    return name.section(QLatin1Char('?'), 0, 0);
}

} // namespace

// Each test builds its own world, chooses the account and the form with it, and then works through
// the navigator and the widgets on show. The helpers below look things up anew on each call, since
// pages, views and cards can be replaced while a test runs.
class TestEmployeeScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<World> m_world;

    // Needs `m_world` to be set, so a test makes its world before it calls any of the helpers.
    World &world() { return *m_world; }
    // A running total for the current world: a second refusal in the same test is expected as 2,
    // not as 1.
    int notPermitted() { return world().messages->count(VLRecordingUserMessages::Kind::NotPermission); }
    VLNavigator &nav() { return VLNavigator::instance(); }

    // Null as soon as another page is on top, so it serves only while the employee list is the
    // current page.
    VLEmployeesManagementScreen *list() { return qobject_cast<VLEmployeesManagementScreen *>(nav().currentPage()); }

    // The position in the controller's shown list, or -1 when the user is not in it. The list view
    // and the search's drop-down keep the same order, so the one index is used for both.
    int rowOf(const QString &uuid)
    {
        const VLRecordList<VLUserModel> &users = world().users->users();
        for (std::size_t i = 0; i < users.size(); ++i) {
            if (users[i].uuid == uuid)
                return int(i);
        }
        return -1;
    }

    // The view's widget for a user, once it is built in sight (a screenful comes a slice at a time).
    template<typename T>
    T *itemFor(const QString &uuid)
    {
        // A list without records has no view at all, which is answered with null before any
        // waiting.
        VLVirtualItemView *view = list()->view();
        if (!view)
            return nullptr;
        QWidget *item = nullptr;
        // The condition stores the widget and tests it in one go. The row is worked out again on
        // each try, so a list that changes during the wait is still followed.
        if (!QTest::qWaitFor([&] { return (item = view->itemWidget(rowOf(uuid))) != nullptr; }))
            return nullptr;
        // Null as well when the widget is of another type, which is how the tests tell a grid card
        // from a table row.
        return qobject_cast<T *>(item);
    }

private slots:
    // Qt Test calls this after each test and each data row, also after a failed one, so the window
    // and the controllers of one case are gone before the next builds its own.
    void cleanup()
    {
        m_world.reset();
    }

    // ---- list -----------------------------------------------------------------------------

    void theListShowsEveryUserAndFollowsTheSharedToggle()
    {
        // The test goes once round the toggle: grid, click to the table, flag set back by code to
        // the grid. It then edits a user to see the list follow.
        m_world = std::make_unique<World>();
        VLEmployeesManagementScreen *page = list();
        QVERIFY(page);
        QCOMPARE(page->header()->title(), QStringLiteral("Manage Employee"));
        QVERIFY(!world().users->tableView());
        QVERIFY(qobject_cast<VLGridWidget *>(page->view()));
        QCOMPARE(page->view()->itemCount(), 3);
        auto *card = itemFor<VLEmployeeGridCardWidget>(world().anna());
        QVERIFY(card);
        QCOMPARE(card->shownName(), QStringLiteral("Anna Berger"));
        QCOMPARE(card->shownNumber(), VLFormatUUID::formatEmployeeUUID(world().anna()));
        QCOMPARE(card->shownRole(), QStringLiteral("Administrator"));
        // The button carries the icon of the form a click would lead to: the list icon over the
        // grid, and the grid icon over the table.
        QCOMPARE(page->toggleButton()->iconPath(), VLIconsSVG::vlViewListIcon);

        // The toggle flips the users controller's flag, which the other lists share.
        QSignalSpy flips(world().users, &VLUsersController::tableViewChanged);
        QVERIFY(vlClick(page->toggleButton()));
        // Exactly one signal for one click; a page that also set the flag itself in answer to the
        // signal could show up here as a second one.
        QCOMPARE(flips.count(), 1);
        QVERIFY(world().users->tableView());
        QCOMPARE(page->toggleButton()->iconPath(), VLIconsSVG::vlViewGridIcon);
        auto *row = itemFor<VLTabletUserCardWidget>(world().anna());
        QVERIFY(row);
        const VLUserModel anna = *world().users->findShown(world().anna());
        // The expected texts are taken from the shown user, in the order of the columns: role,
        // name, email, last synchronisation.
        QCOMPARE(row->shownTexts(), (QStringList{QStringLiteral("Administrator"), anna.name, anna.email,
                                                 VLFormatDate::formatDateWithHours(anna.synchronized_in)}));
        auto *table = page->view()->parentWidget();
        QVERIFY(qobject_cast<VLTableInvoicesWidget *>(table));
        // The flag is set without a click this time, so the page has to follow the controller's
        // signal. The view is a new object afterwards, hence the fresh `page->view()`.
        world().users->setTableView(false);
        QVERIFY(qobject_cast<VLGridWidget *>(page->view()));

        // A saved change shows at once.
        VLUserModel jonas = *world().users->findShown(world().jonas());
        jonas.name = QStringLiteral("Jonas K.");
        // The write is waited for to its end, so the card can be checked right after it. The card
        // is looked up again rather than kept from before.
        QCOMPARE(vlWaitFor(world().users->editUser(jonas)), VLWriteOutcome::Done);
        QCOMPARE(itemFor<VLEmployeeGridCardWidget>(world().jonas())->shownName(), QStringLiteral("Jonas K."));
    }

    void theColumnTitlesStandAsFarBelowTheTitleAsOnTheUsersPage_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Manage Employee") << "/employees_management";
        QTest::newRow("Manage Employee Salary") << "/payroll/setsalary_management";
    }

    // A list page's table keeps the room between the page's title and its column titles that the
    // users page keeps.
    void theColumnTitlesStandAsFarBelowTheTitleAsOnTheUsersPage()
    {
        // The users page is measured first and serves as the yardstick, so the test holds no pixel
        // number of its own for the distance.
        QFETCH(QString, route);
        m_world = std::make_unique<World>();
        world().users->setTableView(true);
        // Opens a route, waits for its table and returns the free pixels between the page title
        // and the column titles, or -1 when no table with titles came up in time.
        const auto titleToColumns = [this](const QString &at) -> int {
            nav().offNamed(at);
            VLRecordListPage *page = nullptr;
            VLTableInvoicesWidget *table = nullptr;
            // A label without height has not been laid out yet, and measuring it would give a
            // position that means nothing. The page and table are read again on each try, since
            // the table may be built after the page.
            const bool shown = QTest::qWaitFor([&] {
                page = qobject_cast<VLRecordListPage *>(nav().currentPage());
                table = page ? page->table() : nullptr;
                return table && table->isVisible() && !table->headers().isEmpty()
                       && table->headers().first()->titleLabel()->height() > 0;
            });
            if (!shown)
                return -1;
            const QRect title = VLLayoutChecks::textRect(page->header()->titleLabel());
            const QRect column = VLLayoutChecks::textRect(table->headers().first()->titleLabel());
            // The bottom of a QRect is its last row of pixels, hence the extra 1. A title in rows
            // 10 to 29 and columns starting at 50 leave 50 - 29 - 1 = 20 free rows.
            return column.top() - title.bottom() - 1;
        };
        const int users = titleToColumns(QStringLiteral("/users_management"));
        // Also stops the test when the yardstick is the -1 of a page that did not show, before
        // anything is compared with it.
        QVERIFY(users > 0);
        const int measured = titleToColumns(route);
        // Up to 3 px either way are allowed: with 20 px on the users page, 17 to 23 pass.
        QVERIFY2(qAbs(measured - users) <= 3,
                 qPrintable(QStringLiteral("%1 px below the title; the users page leaves %2").arg(measured).arg(users)));
    }

    void anEmptyListShowsTheHeaderAlone()
    {
        m_world = std::make_unique<World>();
        // Offline mode without a connection shows the box, which is empty.
        world().context->offline = true;
        world().context->connected = false;
        // The list was filled when the world was built, so it has to be read again under the two
        // new flags before it can be empty.
        vlWaitFor(world().users->refresh());
        QVERIFY(world().users->users().empty());
        QVERIFY(!list()->view());
        QVERIFY(list()->header()->isVisible());
        // The search and the toggle, both kept although there is nothing to list.
        QCOMPARE(list()->header()->buttonsRow()->findChildren<VLIconButton *>().size(), 2);
        // Changing the form without records must not bring up an empty grid or table either.
        QVERIFY(vlClick(list()->toggleButton()));
        QVERIFY(!list()->view());
    }

    void tableRowActions_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("company") << true;
        QTest::newRow("no permission") << false;
    }

    // Pencil, trash and eye are clicked on one and the same row. With the permission the first two
    // open a dialog and a question; without it each adds one refusal. The eye works for both
    // accounts.
    void tableRowActions()
    {
        QFETCH(bool, allowed);
        m_world = std::make_unique<World>(allowed ? kCompany : kMia);
        // Set before the row is fetched, as the grid's card would be of another type and `itemFor`
        // would give null.
        world().users->setTableView(true);
        auto *row = itemFor<VLTabletUserCardWidget>(world().anna());
        QVERIFY(row);

        // The pencil: the edit hub, or the not-allowed message and nothing else.
        QVERIFY(vlClick(row->findChild<QWidget *>(QStringLiteral("vlEmployeePencil"))));
        if (allowed) {
            QTRY_VERIFY(qobject_cast<VLEmployeeEditDialog *>(VLDialog::topContent()));
            // The hub has to be closed before the trash is clicked, since it would lie over the
            // row. It closes through the event loop, so the count is waited for.
            nav().back();
            QTRY_COMPARE(VLDialog::openCount(), 0);
        } else {
            // One refusal from the pencil, and no dialog opened on the way to it.
            QCOMPARE(notPermitted(), 1);
            QCOMPARE(VLDialog::openCount(), 0);
        }

        // The trash: the users controller asks (with the permission) and deletes on "Delete".
        world().messages->answerNext(false);
        // The answer set just before stands ready when the question comes: here it declines, so
        // the deletion stops at the question.
        QVERIFY(vlClick(row->findChild<QWidget *>(QStringLiteral("vlEmployeeTrash"))));
        if (allowed) {
            QTRY_COMPARE(world().messages->titleKeys(), QStringList{QStringLiteral("Delete User")});
        } else {
            // The pencil's refusal plus the trash's make 2. No question may have been asked, as
            // the permission is checked before it.
            QTRY_COMPARE(notPermitted(), 2);
            QCOMPARE(world().messages->count(VLRecordingUserMessages::Kind::Confirmation), 0);
        }
        // Holds for both accounts, for different reasons: one declined the question, the other did
        // not get as far as being asked.
        QVERIFY(world().serverRow(world().anna()).is_object());

        // The eye: the user management's profile page, also on desktop.
        QVERIFY(vlClick(row->findChild<QWidget *>(QStringLiteral("vlEmployeeEye"))));
        // The route is compared without its parameters, and the user's id is then checked on its
        // own.
        QTRY_COMPARE(routeOf(nav().currentRoute()), QStringLiteral("/users_management/profile"));
        QCOMPARE(nav().parameter(QStringLiteral("user_uuid")), std::optional<QString>(world().anna()));
    }

    // The counterpart to the declined question above: here the answer is yes, and both the
    // server's row and the shown entry have to go.
    void theTrashDeletesOnDelete()
    {
        m_world = std::make_unique<World>();
        world().users->setTableView(true);
        auto *row = itemFor<VLTabletUserCardWidget>(world().jonas());
        world().messages->answerNext(true);
        QVERIFY(vlClick(row->findChild<QWidget *>(QStringLiteral("vlEmployeeTrash"))));
        // The deletion runs on after the click, so the server is asked repeatedly until the row is
        // null. The list follows with its own wait and falls from 3 entries to 2.
        QTRY_VERIFY(world().serverRow(world().jonas()).is_null());
        QTRY_COMPARE(list()->view()->itemCount(), 2);
    }

    void aGridCardOpensTheProfileAndItsMenuTheHub()
    {
        m_world = std::make_unique<World>();
        auto *card = itemFor<VLEmployeeGridCardWidget>(world().anna());
        QVERIFY(card);
        // A single entry is expected, so taking the first one below cannot pick another.
        QCOMPARE(card->menu()->items().size(), 1);
        QCOMPARE(card->menu()->items().first().text, QStringLiteral("Edit Employee"));
        // The entry's action is called directly, without opening the menu on screen; what is
        // tested is where it leads.
        card->menu()->items().first().action();
        QTRY_VERIFY(qobject_cast<VLEmployeeEditDialog *>(VLDialog::topContent()));
        // The hub must be gone before the card is clicked, because an open dialog covers it.
        nav().back();
        QTRY_COMPARE(VLDialog::openCount(), 0);
        // The middle of the card is clicked, since a click on the menu button would not open the
        // profile.
        QVERIFY(vlClick(card->centre()));
        QTRY_COMPARE(routeOf(nav().currentRoute()), QStringLiteral("/employees_management/profile"));
        QCOMPARE(nav().parameter(QStringLiteral("user_uuid")), std::optional<QString>(world().anna()));
    }

    void thePhoneListOpensTheProfile()
    {
        // The phone form shows plain rows where the desktop has a table, with the same flag
        // switching between them.
        m_world = std::make_unique<World>(kCompany, false);
        QVERIFY(qobject_cast<VLGridWidget *>(list()->view()));
        QVERIFY(itemFor<VLEmployeeGridCardWidget>(world().anna()));
        QVERIFY(vlClick(list()->toggleButton()));
        // Any widget type is accepted here; the object name checked next proves that it is the
        // phone's row and not a card.
        QWidget *row = itemFor<QWidget>(world().jonas());
        QVERIFY(row);
        QCOMPARE(row->objectName(), QStringLiteral("vlEmployeeRow"));
        QVERIFY(vlClick(row));
        QTRY_COMPARE(routeOf(nav().currentRoute()), QStringLiteral("/employees_management/profile"));
        QCOMPARE(nav().parameter(QStringLiteral("user_uuid")), std::optional<QString>(world().jonas()));
        world().users->setTableView(false);
    }

    // A row of the phone list keeps one line: a name longer than its room is cut at its end with
    // "…" and the chevron shows whole at the row's right; a name that fits shows whole.
    void aPhoneRowCutsALongNameBeforeItsChevron_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        // The long name has to be wider than a row at the phone window's 420 px for the cut to
        // happen; the short one is the control that must stay whole.
        QTest::newRow("long name") << "Maximilian Alexander von Hohenberg-Schwarzenberg" << true;
        QTest::newRow("short name") << "Jonas Keller" << false;
    }
    void aPhoneRowCutsALongNameBeforeItsChevron()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        m_world = std::make_unique<World>(kCompany, false);
        VLUserModel jonas = *world().users->findShown(world().jonas());
        jonas.name = name;
        // The name is saved before the rows are shown, so the row fetched below is built with it.
        QCOMPARE(vlWaitFor(world().users->editUser(jonas)), VLWriteOutcome::Done);
        world().users->setTableView(true);
        // A failed check leaves the method with a return, so the flag is put back by a guard and
        // not by a last line.
        const auto cleanUp = qScopeGuard([this] { world().users->setTableView(false); });
        QWidget *row = itemFor<QWidget>(world().jonas());
        QVERIFY(row);
        // Positions can be measured only once the row has a width. The events handled next let the
        // layout of its children settle too.
        QTRY_VERIFY(row->isVisible() && row->width() > 0);
        QCoreApplication::processEvents();

        const QStringList faults = VLLayoutChecks::faults(row);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        auto *label = row->findChild<VLElidedLabel *>(QStringLiteral("vlEmployeeRowName"));
        QVERIFY2(label, "the name is not drawn cut with \"…\" where it is longer than its room");
        const QString shown = label->shownText();
        if (cut) {
            // The last character must be the "…", and what stands before it must be the start of
            // the name. "Maximilian Alex…" passes, because without its last character it is how
            // the name begins.
            QVERIFY2(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)), qPrintable(shown));
        } else {
            QCOMPARE(shown, name);
        }
        // The chevron whole inside the row, right of the name's text.
        auto *chevron = row->findChild<VLIconSVGWidget *>();
        QVERIFY(chevron && chevron->isVisible());
        // Taken into the row's coordinates, so that it can be compared with the row's own
        // rectangle and with the text's end.
        const QRect chevronRect(chevron->mapTo(row, QPoint(0, 0)), chevron->size());
        QVERIFY2(row->rect().contains(chevronRect), qPrintable(QDebug::toString(chevronRect)));
        const QFontMetrics metrics(label->font());
        // The end of the drawn text, not of the label, which may be wider than its text. A label
        // whose contents start at 60 with a text 200 wide ends at 260, so the chevron may start at
        // 260 or later.
        const int textRight = label->mapTo(row, label->contentsRect().topLeft()).x() + metrics.horizontalAdvance(shown);
        QVERIFY2(textRight <= chevronRect.left(),
                 qPrintable(QStringLiteral("the name ends at %1, the chevron starts at %2").arg(textRight).arg(chevronRect.left())));
    }

    // ---- search -----------------------------------------------------------------------------

    void theSearchShowsTheChosenEmployee_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("dialog") << true;
        QTest::newRow("page") << false;
    }

    // The same view is tested in its two homes, the desktop's dialog and the phone's page; from
    // the point where `view` is found the checks are the same.
    void theSearchShowsTheChosenEmployee()
    {
        QFETCH(bool, desktop);
        m_world = std::make_unique<World>(kCompany, desktop);
        QVERIFY(vlClick(list()->findChild<QWidget *>(QStringLiteral("vlEmployeesSearchButton"))));
        VLEmployeeSearchView *view = nullptr;
        if (desktop) {
            // The wait proves the type of the dialog's content, which is what allows the plain
            // cast after it.
            QTRY_VERIFY(qobject_cast<VLEmployeeSearchDialog *>(VLDialog::topContent()));
            view = static_cast<VLEmployeeSearchDialog *>(VLDialog::topContent())->view();
        } else {
            QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/employees_management/search"));
            view = qobject_cast<VLEmployeeSearchScreen *>(nav().currentPage())->view();
        }
        QVERIFY(view);
        // Reads the boxes anew on each call and keeps a box without a value apart from one that
        // shows "-".
        auto values = [view] {
            QList<std::optional<QString>> out;
            for (VLCardClipboardWidget *box : view->boxes())
                out << box->value();
            return out;
        };
        const std::optional<QString> none;
        const std::optional<QString> dash(QStringLiteral("-"));
        // Before a choice the number and the two dates already show "-", while email, branch,
        // department and designation have no value at all. The order is that of the boxes in the
        // view.
        QCOMPARE(values(), (QList<std::optional<QString>>{none, dash, none, none, none, dash, dash}));
        QVERIFY(view->dropDown()->showsHint());
        QCOMPARE(view->dropDown()->count(), 3);
        // Names are shown as stored.
        QCOMPARE(view->dropDown()->itemText(rowOf(world().anna())), QStringLiteral("Anna Berger"));

        const int index = rowOf(world().anna());
        view->dropDown()->setCurrentIndex(index);
        // Qt's combo box sends `activated` only for a choice by the user, not for an index set by
        // code, so the signal is sent by hand to stand for the tap.
        emit view->dropDown()->activated(index);
        QCOMPARE(view->selected(), std::optional<QString>(world().anna()));
        // Anna's HR file gives the rest: a joining date of 2020-01-15 becomes 15.01.2020, the null
        // designation stays without a value, and the null leaving date stays "-".
        QCOMPARE(values(), (QList<std::optional<QString>>{QStringLiteral("anna.berger@velmora.test"),
                                                          VLFormatUUID::formatEmployeeUUID(world().anna()),
                                                          QStringLiteral("Zurich"), QStringLiteral("1"), none,
                                                          QStringLiteral("15.01.2020"), dash}));
        // A box with a value offers copying and one without does not: box 0 holds the email, box 4
        // the empty designation.
        QVERIFY(view->boxes().at(0)->copy());
        QVERIFY(!view->boxes().at(4)->copy());
    }

    // The search's drop-down reads the shown list where the users controller keeps it: the open
    // list lays out only the names in sight (one line each), a name typed into it is found among
    // names kept for it, and choosing that entry shows its employee.
    void theSearchReadsTheShownListInPlace()
    {
        // The drop-down is worked as a user does, with click, typing and Return, so its own
        // signals carry the choice and none is sent by hand.
        m_world = std::make_unique<World>(kCompany, true);
        QVERIFY(vlClick(list()->findChild<QWidget *>(QStringLiteral("vlEmployeesSearchButton"))));
        QTRY_VERIFY(qobject_cast<VLEmployeeSearchDialog *>(VLDialog::topContent()));
        VLEmployeeSearchView *view = static_cast<VLEmployeeSearchDialog *>(VLDialog::topContent())->view();
        VLDropDownWidget *choice = view->dropDown();
        auto *rows = qobject_cast<VLRecordListModel *>(choice->sourceModel());
        QVERIFY(rows);
        const VLRecordList<VLUserModel> &users = world().users->users();
        // The model counts the controller's records themselves; a list with a row for a hint would
        // be one longer.
        QCOMPARE(rows->rowCount(), int(users.size()));
        auto *open = qobject_cast<QListView *>(choice->view());
        QVERIFY(open);
        // Typing searches the names kept for it, so the test waits until they are all there.
        // Typing earlier would make the result depend on timing.
        QTRY_VERIFY(rows->titlesIndexed());

        QVERIFY(vlClick(choice));
        QTRY_VERIFY(open->isVisible());
        // With this set, Qt's list view takes the height of one row for all and does not have to
        // measure each name.
        QVERIFY(open->uniformItemSizes());
        // The last entry is chosen because the view has to move to reach it; the first could be
        // current without any search.
        const int last = rows->rowCount() - 1;
        open->keyboardSearch(users[std::size_t(last)].name);
        QCOMPARE(open->currentIndex().row(), last);
        // Return takes the entry the search has made current and closes the list. The selected id
        // and the email box below show that the choice arrived.
        QTest::keyClick(open, Qt::Key_Return);
        QTRY_VERIFY(!open->isVisible());
        QCOMPARE(view->selected(), std::optional<QString>(users[std::size_t(last)].uuid));
        QCOMPARE(view->boxes().at(0)->value(), std::optional<QString>(users[std::size_t(last)].email));
    }

    // ---- profile ----------------------------------------------------------------------------

    void theProfileShowsTheFormsDetails_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("phone") << false;
    }

    void theProfileShowsTheFormsDetails()
    {
        QFETCH(bool, desktop);
        m_world = std::make_unique<World>(kCompany, desktop);
        // The id is handed over as a parameter and not captured: a coroutine keeps its parameters
        // for as long as it runs, while captures live in the lambda, which is gone after this
        // statement.
        vlStartDetached([](QString id) -> QCoro::Task<> {
            co_await VLNavigator::instance().toNamed(QStringLiteral("/employees_management/profile"),
                                                     {{QStringLiteral("user_uuid"), id}});
        }(world().anna()),
                        QStringLiteral("profile"));
        // Read without waiting, so the test relies on the page being in place by the time the call
        // returns. Only the loading of its user is waited for.
        auto *page = qobject_cast<VLEmployeeProfileScreen *>(nav().currentPage());
        QVERIFY(page);
        QTRY_COMPARE(page->loadView()->state(), VLRecordLoadView::State::Loaded);
        // Read from the server and not from the shown list, so the page is compared with the
        // source it should agree with.
        const VLUserModel anna = world().serverUser(world().anna());
        QCOMPARE(page->header()->title(), anna.name);
        QStringList labels;
        QStringList values;
        for (VLEditableFieldWidget *row : page->rows()) {
            labels << row->title();
            values << row->value();
        }
        // The two forms show different rows. The desktop has birthday and role, the phone the
        // company's data instead, so labels and values are compared form by form.
        if (desktop) {
            QCOMPARE(labels, (QStringList{"Name", "Gender", "E-Mail", "Birthday", "Role", "Last Login"}));
            // The birthday stored as 1988-05-14 is expected as 14.05.1988.
            QCOMPARE(values, (QStringList{anna.name, "Divers", anna.email, "14.05.1988", "Administrator",
                                          VLFormatDate::formatDateWithHours(anna.synchronized_in)}));
        } else {
            QCOMPARE(labels, (QStringList{"Name", "Gender", "E-Mail", "Branch", "Departament", "Designation",
                                          "Date of Joining", "Last Login"}));
            // The branch and the department are shown as stored, and the null designation as "-".
            QCOMPARE(values, (QStringList{anna.name, "Divers", anna.email, "Zurich", "1", "-", "15.01.2020", "-"}));
        }
    }

    void theProfilesPencilNeedsTheEditFlag()
    {
        // This account may open the profile and read it; only the pencil is refused, which is why
        // the page must load first.
        m_world = std::make_unique<World>(kMia);
        // The task is kept but not waited for, so that the test can go on while the page is open.
        auto opened = nav().toNamed(QStringLiteral("/employees_management/profile"),
                                    {{QStringLiteral("user_uuid"), world().anna()}});
        auto *page = qobject_cast<VLEmployeeProfileScreen *>(nav().currentPage());
        QTRY_COMPARE(page->loadView()->state(), VLRecordLoadView::State::Loaded);
        QVERIFY(vlClick(page->findChild<QWidget *>(QStringLiteral("vlEmployeeProfileEdit"))));
        // The refusal has to come and no dialog with it, so the count of open dialogs is checked
        // after the message.
        QTRY_COMPARE(notPermitted(), 1);
        QCOMPARE(VLDialog::openCount(), 0);
    }

    void theProfilesTrashClosesThePageThenDeletes()
    {
        m_world = std::make_unique<World>();
        auto opened = nav().toNamed(QStringLiteral("/employees_management/profile"),
                                    {{QStringLiteral("user_uuid"), world().jonas()}});
        auto *page = qobject_cast<VLEmployeeProfileScreen *>(nav().currentPage());
        QTRY_COMPARE(page->loadView()->state(), VLRecordLoadView::State::Loaded);
        // The yes has to be ready before the click, because the question follows from it without
        // the test stepping in.
        world().messages->answerNext(true);
        QVERIFY(vlClick(page->findChild<QWidget *>(QStringLiteral("vlEmployeeProfileDelete"))));
        // The page is gone first, then the question is recorded, then the row disappears. Waiting
        // in this order follows the steps the trash takes.
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/employees_management"));
        QTRY_COMPARE(world().messages->titleKeys(), QStringList{QStringLiteral("Delete User")});
        QTRY_VERIFY(world().serverRow(world().jonas()).is_null());
    }

    // Both routes are opened without `user_uuid`. A missing id must end in the failed state, not
    // in a view that keeps loading.
    void aProfileWithoutItsUserSaysItCannotLoad()
    {
        m_world = std::make_unique<World>();
        auto opened = nav().toNamed(QStringLiteral("/employees_management/profile"));
        auto *page = qobject_cast<VLEmployeeProfileScreen *>(nav().currentPage());
        // Compared at once: without an id there is nothing to ask the server for, so no wait is
        // needed.
        QCOMPARE(page->loadView()->state(), VLRecordLoadView::State::Failed);
        // A second page on top of the first. Its type is given and only the user is missing, so
        // the failure can be put down to that.
        auto hub = nav().toNamed(QStringLiteral("/employees_management/edit"), {{QStringLiteral("type"), QStringLiteral("edited")}});
        QCOMPARE(nav().currentPage()->findChild<VLRecordLoadView *>()->state(), VLRecordLoadView::State::Failed);
    }

    // Two forms, three pages and two kinds of write make 12 rows, named like "phone, edit hub,
    // deleted".
    void aPageThatCouldNotLoadItsUserFollowsTheSettledWrite_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("deleted");
        for (const bool desktop : {true, false}) {
            for (const char *page : {"profile", "edit hub", "salary hub"}) {
                for (const bool deleted : {false, true})
                    QTest::addRow("%s, %s, %s", desktop ? "desktop" : "phone", page, deleted ? "deleted" : "edited")
                        << desktop << QString::fromLatin1(page) << deleted;
            }
        }
    }

    // The employee profile, the employee edit hub and the payroll hub, opened while a write of
    // their user has an unknown outcome and the server answers no read, say the server could not
    // be reached; once it answers again they show the user as the server holds it, or say that
    // it is gone, without being opened again.
    void aPageThatCouldNotLoadItsUserFollowsTheSettledWrite()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, page);
        QFETCH(bool, deleted);
        m_world = std::make_unique<World>(kCompany, desktop);
        // The copy is changed here only; the server learns the new name through the write below.
        VLUserModel jonas = world().serverUser(world().jonas());
        jonas.name = QStringLiteral("Jonas Settled");
        VLTestBackend &backend = VLTestBackend::instance();
        // One write loses its answer, so the client cannot tell whether it took effect and has to
        // report the outcome as unknown.
        backend.injectFault(QStringLiteral("graphql"), 1,
                            VLTestFault{.dropAnswer = true,
                                        .operationName = deleted ? QStringLiteral("deleteUser") : QStringLiteral("editUser")});
        // Reads of a single user fail as well. The count of 1000 is far above what the test needs,
        // so reads keep failing until the faults are cleared.
        backend.injectFault(QStringLiteral("graphql"), 1000,
                            VLTestFault{.drop = true, .operationName = QStringLiteral("getUser")});
        // Deleting asks first and needs its answer ready; editing asks nothing, and an answer left
        // over could meet some later question.
        if (deleted)
            world().messages->answerNext(true);
        QCOMPARE(vlWaitFor(deleted ? world().users->deleteUser(jonas) : world().users->editUser(jonas)),
                 VLWriteOutcome::Unknown);

        // Each page is opened through the same entry point the app offers, which picks the dialog
        // or the page for the current form.
        if (page == QLatin1String("profile"))
            VLEmployeeScreens::openProfile(jonas.uuid);
        else if (page == QLatin1String("edit hub"))
            VLEmployeeScreens::start(VLEmployeeScreens::openEditHub(jonas.uuid), QStringLiteral("test: edit hub"));
        else
            VLSetSalaryScreens::openHub(jonas.uuid);
        // The page or dialog on top, its load view and its title.
        const auto top = []() -> QWidget * {
            // An open dialog comes before the page beneath it, so one helper serves the desktop's
            // dialogs and the phone's pages.
            return VLDialog::isOpen() ? VLDialog::topContent() : VLNavigator::instance().currentPage();
        };
        // Null while nothing suitable is on show, which the waits below take as "not yet".
        const auto loadView = [&]() -> VLRecordLoadView * {
            QWidget *shown = top();
            return shown ? shown->findChild<VLRecordLoadView *>() : nullptr;
        };
        // The title stands in the header and gives an empty text when there is none, so a missing
        // header fails the comparison with a readable message.
        const auto title = [&] {
            auto *header = top()->findChild<VLHeaderOptions *>();
            return header ? header->titleLabel()->text() : QString();
        };
        // The state alone would not do, so the message is compared next: an unreachable server and
        // a missing user both end in the failed state.
        QTRY_VERIFY_WITH_TIMEOUT(loadView() && loadView()->state() == VLRecordLoadView::State::Failed, 10000);
        QCOMPARE(loadView()->failureMessage(), VLSharedTexts::recordUnreachable());

        backend.clearFaults();
        // For a deleted user the state is failed before and after, so the change of the message is
        // what is waited for. For an edited one the state itself changes to loaded.
        if (deleted) {
            QTRY_COMPARE_WITH_TIMEOUT(loadView()->failureMessage(), VLSharedTexts::loadFailed(), 20000);
            QCOMPARE(loadView()->state(), VLRecordLoadView::State::Failed);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(loadView()->state(), VLRecordLoadView::State::Loaded, 20000);
            // The new name in the title shows that the page reloaded the user and did not just
            // leave the failed state.
            QVERIFY2(title().contains(jonas.name), qPrintable(title()));
        }
        // Nothing may be left waiting for the lost write once the page shows its result.
        QVERIFY(!world().users->hasPendingFollowUps());
    }

    // ---- stored data in another language ---------------------------------------------------

    // A name that happens to be a translation key is shown as typed; so are the page's own texts
    // around it, which are not keys.
    void userDataIsNeverTranslated()
    {
        // The name "Employees" is saved while the app is in English, then the language is changed.
        // List, hub and search have to show it unchanged, each in its own way of drawing names.
        m_world = std::make_unique<World>();
        VLUserModel jonas = *world().users->findShown(world().jonas());
        jonas.name = QStringLiteral("Employees");
        QCOMPARE(vlWaitFor(world().users->editUser(jonas)), VLWriteOutcome::Done);
        VLThemeController *theme = VLRegistry::instance().find<VLThemeController>();
        // Waited for, so that the texts checked below are those after the change of language.
        vlWaitFor(theme->setLocale(QStringLiteral("de_DE")));
        QCOMPARE(list()->header()->titleLabel()->text(), QStringLiteral("Manage Employee"));
        QCOMPARE(itemFor<VLEmployeeGridCardWidget>(world().jonas())->shownName(), QStringLiteral("Employees"));

        // The dialog is made inside the coroutine, which ends when the dialog closes; the id comes
        // as a parameter so that it outlives this statement.
        vlStartDetached([](QString id) -> QCoro::Task<> { co_await VLDialog::showDialog(new VLEmployeeEditDialog(id)); }(world().jonas()),
                        QStringLiteral("hub"));
        QTRY_VERIFY(qobject_cast<VLEmployeeEditDialog *>(VLDialog::topContent()));
        VLEmployeeEditForm *hub = static_cast<VLEmployeeEditDialog *>(VLDialog::topContent())->form();
        // The form has no user until its load has ended, and its title needs the name.
        QTRY_VERIFY(hub->user());
        QCOMPARE(hub->header()->titleLabel()->text(), QStringLiteral("You are editing Employees"));
        nav().back();
        QTRY_COMPARE(VLDialog::openCount(), 0);

        // Built on its own without dialog or page. It reads the same shown list, so `rowOf` gives
        // the right entry here too.
        VLEmployeeSearchView search(false);
        QCOMPARE(search.dropDown()->itemText(rowOf(world().jonas())), QStringLiteral("Employees"));
        // The settings are shared by the whole run, so English is put back for the tests that come
        // after.
        vlWaitFor(theme->setLocale(QStringLiteral("en_US")));
    }

    // ---- the item list ------------------------------------------------------------------------

    // Cards hand their position and the id they were built for; whoever acts checks both, since
    // ids may repeat and the list may have changed since.
    void theItemListActsByPositionCheckedAgainstTheId()
    {
        m_world = std::make_unique<World>();
        // The view stands alone here, with one row per card that reads the key `amount`.
        VLItemListView view({.titleKey = QStringLiteral("Allowance"),
                             .cardTitleKey = QStringLiteral("title"),
                             .rows = {{QStringLiteral("Amount"), QStringLiteral("amount")}}});
        QCOMPARE(view.cards().size(), 0);
        // Both items carry the same id, so only the position tells them apart. One amount is null
        // and the other empty: the first must show "-", the second nothing.
        const Json items = Json::parse(R"([{"uuid": "1700000000000", "title": "Bonus", "amount": null},
                                          {"uuid": "1700000000000", "title": null, "amount": ""}])");
        view.setItems(items);
        view.show();
        QCOMPARE(view.cards().size(), 2);
        QCOMPARE(view.cards().at(0)->shownItemValue(0), QStringLiteral("-"));
        QCOMPARE(view.cards().at(1)->shownItemValue(0), QString());
        QSignalSpy edits(&view, &VLItemListView::editRequested);
        QSignalSpy removals(&view, &VLItemListView::removeRequested);
        QSignalSpy adds(&view, &VLItemListView::addRequested);
        // The number at the end of the button's name is the card's position. Edit is clicked on
        // the second card and remove on the first, so mixed-up positions would show.
        QVERIFY(vlClick(view.findChild<QWidget *>(QStringLiteral("vlItemEdit_1"))));
        QVERIFY(vlClick(view.findChild<QWidget *>(QStringLiteral("vlItemRemove_0"))));
        QVERIFY(vlClick(view.addButton()));
        QCOMPARE(edits.count(), 1);
        // The signal carries the position first and then the id, the two values `holdsAt` takes to
        // decide whether the item is still the one meant.
        QCOMPARE(edits.first(), (QVariantList{1, QStringLiteral("1700000000000")}));
        QCOMPARE(removals.first(), (QVariantList{0, QStringLiteral("1700000000000")}));
        QCOMPARE(adds.count(), 1);
        // Four cases: position and id agree; position 2 lies past the end of a list of 2; the id
        // at position 0 is another; and the value is not a list at all.
        QVERIFY(VLItemListView::holdsAt(items, 1, QStringLiteral("1700000000000")));
        QVERIFY(!VLItemListView::holdsAt(items, 2, QStringLiteral("1700000000000")));
        QVERIFY(!VLItemListView::holdsAt(items, 0, QStringLiteral("1800000000000")));
        QVERIFY(!VLItemListView::holdsAt(Json::object(), 0, QStringLiteral("1700000000000")));
    }

    // ---- the device's picture -----------------------------------------------------------------

    // Offline, a hub that loaded the server's newer copy (which never holds the picture itself)
    // saves a section: the box keeps the device's picture.
    void anOfflineSectionSaveKeepsTheDevicesPicture()
    {
        m_world = std::make_unique<World>();
        // Only the offline mode is switched on and the connection is left as it was, so the hub
        // can still load the server's copy.
        world().context->offline = true;
        VLUserModel boxed = world().serverUser(world().anna());
        // A small picture made here, encoded as PNG and then as Base64 text, which is the form
        // `image_64` holds.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(QColor(20, 140, 90));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        boxed.image_64 = QString::fromLatin1(png.toBase64());
        // Written straight into the box, past the controller, which then has to be refreshed to
        // take it up.
        VLUserLocalDBRepository().apply({VLLocalChange<VLUserModel>::put(boxed)});
        vlWaitFor(world().users->refresh());
        // Makes sure that the picture is in the box before the save, as the last comparison would
        // otherwise prove nothing.
        QCOMPARE(VLUserLocalDBRepository().read(world().anna())->image_64, boxed.image_64);
        // Another device saved meanwhile; the picture stayed the same.
        world().setServerColumns(world().anna(), {{"synchronized_in", "2031-01-01T10:00:00.000"}});

        vlStartDetached([](QString id) -> QCoro::Task<> { co_await VLDialog::showDialog(new VLEmployeeEditDialog(id)); }(world().anna()),
                        QStringLiteral("hub"));
        QTRY_VERIFY(qobject_cast<VLEmployeeEditDialog *>(VLDialog::topContent()));
        VLEmployeeEditForm *hub = static_cast<VLEmployeeEditDialog *>(VLDialog::topContent())->form();
        QTRY_VERIFY(hub->user());
        // The spy is set up before the section is opened, so that an end of the cycle that comes
        // quickly is still counted.
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QVERIFY(vlClick(hub->findChild<QWidget *>(QStringLiteral("vlEmployeeSectionCard_living"))));
        // The hub and the section's editor on top of it.
        QTRY_COMPARE(VLDialog::openCount(), 2);
        // Saved without changing a field: what is tested is what the save does to the rest of the
        // user.
        QVERIFY(vlClick(VLDialog::topContent()->findChild<VLDescriptorEditor *>()->button()));
        QTRY_COMPARE(ended.count(), 1);
        const std::optional<VLUserModel> after = VLUserLocalDBRepository().read(world().anna());
        QVERIFY(after);
        QVERIFY(after->synchronized_in > VLTimestamp::parse(QStringLiteral("2031-01-01T10:00:00.000")).value() ||
                after->synchronized_in > boxed.synchronized_in);
        // The server's copy that the hub loaded has no picture, so the text can only be equal if
        // the save took it from the box.
        QCOMPARE(after->image_64, boxed.image_64);
    }

    // The role badge is the role's name in the background's colour on a patch of the accent
    // colour, at every size of the card, painted by the card itself without a style sheet (one per
    // card made building a screenful of them slow).
    void gridCardBadgeIsPaintedOnTheAccent_data()
    {
        QTest::addColumn<bool>("setSalary");
        QTest::addColumn<QSize>("cell");
        // The first and third row show the card at the size it is built for. The second has nearly
        // the same proportions at about two thirds: 180 of 275 wide, 175 of 267 high.
        QTest::newRow("employee, own size") << false << QSize(275, 267);
        QTest::newRow("employee, shrunk") << false << QSize(180, 175);
        QTest::newRow("set salary, own size") << true << QSize(275, 267);
    }
    void gridCardBadgeIsPaintedOnTheAccent()
    {
        QFETCH(bool, setSalary);
        QFETCH(QSize, cell);
        m_world = std::make_unique<World>(kCompany, false);
        const VLUserModel anna = *world().users->findShown(world().anna());
        // The card has no parent, so the pointer owns it. The set-salary card is handled as an
        // employee card, since it derives from that class.
        std::unique_ptr<VLEmployeeGridCardWidget> card(
            setSalary ? new VLSetSalaryGridCardWidget(anna, 275, 267, 45, {}, {})
                      : new VLEmployeeGridCardWidget(anna, 275, 267, 45, {}, {}));
        // The card is still built for 275 by 267; only the room it is given changes.
        card->resize(cell);
        card->show();
        QCoreApplication::processEvents();
        auto *badge = card->findChild<QLabel *>(QStringLiteral("vlEmployeeRoleBadge"));
        QVERIFY(badge && badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("Administrator"));
        // Checks the children as well as the badge, because one styled part in each card would be
        // enough to bring the cost back.
        for (const QWidget *part : card->findChildren<QWidget *>())
            QVERIFY2(part->styleSheet().isEmpty(), qPrintable(part->objectName()));
        // The badge is painted into an image, so the colours checked are the drawn ones and not
        // just those that were set.
        const QImage shown = badge->grab().toImage();
        const VLKitPalette palette = VLKitTheme::palette();
        // Within the padding left of the name, halfway down: the accent.
        QCOMPARE(QColor(shown.pixel(shown.width() / badge->width() * 3, shown.height() / 2)).rgb(),
                 palette.lightGreen.rgb());
        // The name is written in the background's colour.
        bool written = false;
        // One pixel of the exact colour is enough, and the search stops there. The edges of
        // letters are blended with the accent and would not match.
        for (int x = 0; x < shown.width() && !written; ++x) {
            for (int y = 0; y < shown.height() && !written; ++y)
                written = QColor(shown.pixel(x, y)).rgb() == palette.backgroud.rgb();
        }
        QVERIFY(written);
        // The palette has to name the same colour that the picture shows.
        QCOMPARE(badge->palette().color(QPalette::WindowText).rgb(), palette.backgroud.rgb());
    }

    // A phone grid card (employees and set salary alike) has the avatar and the names in its
    // middle, the badge row standing over them: no empty band under the badge.
    void phoneGridCardCentresItsContent_data()
    {
        QTest::addColumn<bool>("setSalary");
        QTest::newRow("employee") << false;
        QTest::newRow("set salary") << true;
    }
    void phoneGridCardCentresItsContent()
    {
        QFETCH(bool, setSalary);
        m_world = std::make_unique<World>(kCompany, false);
        const VLUserModel anna = *world().users->findShown(world().anna());
        std::unique_ptr<VLEmployeeGridCardWidget> card(
            setSalary ? new VLSetSalaryGridCardWidget(anna, 170, 179, 20, {}, {})
                      : new VLEmployeeGridCardWidget(anna, 170, 179, 20, {}, {}));
        card->resize(170, 179);
        card->show();
        QCoreApplication::processEvents();
        // Gives a part's place in the card's own coordinates, whatever it is nested in, or an
        // invalid rectangle when the card has no such part.
        const auto rectOf = [&](const char *name) {
            const QWidget *part = card->findChild<QWidget *>(QLatin1String(name));
            return part ? QRect(part->mapTo(card.get(), QPoint(0, 0)), part->size()) : QRect();
        };
        const QRect badge = rectOf("vlEmployeeRoleBadge");
        const QRect avatar = rectOf("vlEmployeeAvatar");
        const QRect name = rectOf("vlEmployeeName");
        QVERIFY(card->shownRole() == QStringLiteral("Administrator") && badge.isValid());
        // Checked before the centring, since a badge lying over the avatar could still leave equal
        // room above and below.
        QVERIFY2(badge.bottom() < avatar.top(), "the badge covers the avatar");
        // The rows above the avatar are counted from 0 to its top. Below, the last row of the card
        // is height - 1: with 179 high, an avatar top of 40 and a name bottom of 138 leave 40 on
        // both sides.
        const int above = avatar.top();
        const int below = card->height() - 1 - name.bottom();
        QVERIFY2(qAbs(above - below) <= 4, qPrintable(QStringLiteral("%1 above the avatar, %2 below the name").arg(above).arg(below)));
    }

    // The desktop grid gives each card a sixth of the page: the card keeps its own layout and
    // shrinks as a whole, so the badge stays clear of the avatar and the names stay inside the
    // card at every cell size down to a very narrow window.
    void desktopGridCardShrinksAsAWhole_data()
    {
        QTest::addColumn<bool>("setSalary");
        QTest::addColumn<QSize>("cell");
        // Two kinds of card at four sizes make 8 rows. All sizes keep nearly the same proportions,
        // so that only the scale changes.
        for (const bool setSalary : {false, true}) {
            const char *kind = setSalary ? "set salary" : "employee";
            QTest::addRow("%s, own size", kind) << setSalary << QSize(275, 267);
            QTest::addRow("%s, 1280 px window", kind) << setSalary << QSize(155, 150);
            QTest::addRow("%s, narrow window", kind) << setSalary << QSize(90, 87);
            QTest::addRow("%s, narrowest", kind) << setSalary << QSize(50, 48);
        }
    }
    // The avatar's width is checked against the card's scale with 2 px to spare. In a cell 155
    // wide it should be 90 * 155 / 275, about 50.7, so whole widths from 49 to 52 pass.
    void desktopGridCardShrinksAsAWhole()
    {
        QFETCH(bool, setSalary);
        QFETCH(QSize, cell);
        m_world = std::make_unique<World>();
        const VLUserModel anna = *world().users->findShown(world().anna());
        // In a cell of the grid, as the grid places it.
        QWidget cellHolder;
        // Larger than the largest cell, so the holder does not limit the card; the card's geometry
        // alone decides.
        cellHolder.resize(300, 300);
        // The holder is the parent and deletes the card when the method ends, so no other owner is
        // needed.
        auto *card = setSalary ? new VLSetSalaryGridCardWidget(anna, 275, 267, 45, {}, {}, &cellHolder)
                               : new VLEmployeeGridCardWidget(anna, 275, 267, 45, {}, {}, &cellHolder);
        card->setGeometry(QRect(QPoint(0, 0), cell));
        cellHolder.show();
        QCoreApplication::processEvents();
        // Qt enlarges a widget that is given less than its minimum size, so this shows that the
        // card accepts even the smallest cell.
        QCOMPARE(card->size(), cell);
        const auto rectOf = [&](const char *name) {
            const QWidget *part = card->findChild<QWidget *>(QLatin1String(name));
            return part ? QRect(part->mapTo(card, QPoint(0, 0)), part->size()) : QRect();
        };
        const QRect badge = rectOf("vlEmployeeRoleBadge");
        const QRect avatar = rectOf("vlEmployeeAvatar");
        const QRect name = rectOf("vlEmployeeName");
        QVERIFY(card->shownRole() == QStringLiteral("Administrator") && badge.isValid());
        QVERIFY2(badge.bottom() < avatar.top(),
                 qPrintable(QStringLiteral("the badge (bottom %1) covers the avatar (top %2)").arg(badge.bottom()).arg(avatar.top())));
        // Both parts must lie wholly inside the card, as whatever lies outside it is not drawn.
        QVERIFY2(card->rect().contains(avatar) && card->rect().contains(name), "the card's content is cut");
        // The avatar keeps its share of the card: 90 of 275 wide.
        QVERIFY2(qAbs(avatar.width() - 90.0 * cell.width() / 275) <= 2, qPrintable(QString::number(avatar.width())));
    }

    // ---- screenshots ------------------------------------------------------------------------

    // The phone rows of the employee and set-salary lists with a name longer than a row, at a
    // phone's size and at the desktop's least and a common size, in both looks.
    void screenshotsOfPhoneRowsWithALongName_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("dark");
        // Three window sizes in two looks make 6 rows. The form stays the phone's in each, also at
        // the desktop's sizes.
        for (const QSize &size : {QSize(420, 860), QSize(960, 500), QSize(1280, 800)}) {
            for (const bool dark : {false, true})
                QTest::addRow("%dx%d %s", size.width(), size.height(), dark ? "dark" : "light") << size << dark;
        }
    }
    void screenshotsOfPhoneRowsWithALongName()
    {
        QFETCH(QSize, window);
        QFETCH(bool, dark);
        m_world = std::make_unique<World>(kCompany, false);
        VLThemeController *theme = VLRegistry::instance().find<VLThemeController>();
        // The controller only offers a toggle, so the current look is compared first; toggling
        // blindly would turn the right look into the wrong one.
        if (theme->isDark() != dark)
            vlWaitFor(theme->toggleThemeMode());
        // Runs at the end and also when a check fails, while the world still exists, since
        // `cleanup` comes after the method. The next test then starts light and with the grid.
        const auto restore = qScopeGuard([this, theme] {
            world().users->setTableView(false);
            if (theme->isDark())
                vlWaitFor(theme->toggleThemeMode());
        });
        VLUserModel jonas = *world().users->findShown(world().jonas());
        jonas.name = QStringLiteral("Maximilian Alexander von Hohenberg-Schwarzenberg");
        QCOMPARE(vlWaitFor(world().users->editUser(jonas)), VLWriteOutcome::Done);
        world().app()->resize(window);
        // The window system may apply the new size later, and a picture taken before that would
        // have the old one.
        QTRY_COMPARE(world().app()->size(), window);
        world().users->setTableView(true);
        // Both lists follow the flag set above, so it is switched once for the two of them.
        for (const char *route : {"/employees_management", "/payroll/setsalary_management"}) {
            nav().offNamed(QString::fromLatin1(route));
            // The page may be up before its view is, so both are waited for; the cast below is
            // allowed because the type was checked here.
            QTRY_VERIFY(qobject_cast<VLRecordListPage *>(nav().currentPage())
                        && static_cast<VLRecordListPage *>(nav().currentPage())->view());
            // The long name in sight.
            VLVirtualItemView *view = static_cast<VLRecordListPage *>(nav().currentPage())->view();
            // The view builds widgets only for what is in sight. In a low window the long name may
            // lie below the edge, so it is scrolled to before its widget is waited for.
            view->scrollToIndex(rowOf(world().jonas()));
            QTRY_VERIFY(view->itemWidget(rowOf(world().jonas())));
            QCoreApplication::processEvents();
            // Gives names like "employees_phone_rows_set_salary_420x860_dark", different for each
            // list, size and look, so no picture replaces another.
            const QString name = QStringLiteral("employees_phone_rows_%1_%2x%3_%4")
                                     .arg(QString::fromLatin1(route).contains(QLatin1String("payroll")) ? "set_salary"
                                                                                                         : "employees")
                                     .arg(window.width())
                                     .arg(window.height())
                                     .arg(dark ? "dark" : "light");
            // An empty result means that no picture was saved.
            QVERIFY(!VLScreenshot::save(world().app(), name).isEmpty());
        }
    }

    // Every employee screen in both forms and looks, each picture checked: not blank, no text
    // cut off, and the two looks differ.
    void screenshotsOfEveryEmployeeScreen()
    {
        // Lives across all four rounds, because the light and the dark picture of a screen are
        // made in different worlds and have to be compared.
        VLScreenshotChecks checks;
        for (const bool desktop : {true, false}) {
            for (const bool dark : {false, true}) {
                // A world for each form and look, as the form is fixed when the world is built.
                m_world = std::make_unique<World>(kCompany, desktop);
                VLThemeController *theme = VLRegistry::instance().find<VLThemeController>();
                if (theme->isDark() != dark)
                    vlWaitFor(theme->toggleThemeMode());
                const QString prefix = QStringLiteral("employees_%1_%2_").arg(desktop ? "desktop" : "phone",
                                                                             dark ? "dark" : "light");
                MyApp *app = world().app();
                // The first name is the same in both looks, like "phone_hub", and lets the two be
                // paired. The file's name holds the look as well, like "employees_phone_dark_hub".
                // Pending events are handled first so that the window is painted in its latest
                // state.
                auto shoot = [&](const QString &name) {
                    QCoreApplication::processEvents();
                    checks.shoot(app, (desktop ? QStringLiteral("desktop_") : QStringLiteral("phone_")) + name, dark,
                                 prefix + name);
                };
                shoot(QStringLiteral("list_grid"));
                world().users->setTableView(true);
                shoot(desktop ? QStringLiteral("list_table") : QStringLiteral("list_rows"));
                // The grid is put back before the profile opens, so the rest of the round starts
                // from the same list in each form.
                world().users->setTableView(false);

                auto profile = nav().toNamed(QStringLiteral("/employees_management/profile"),
                                             {{QStringLiteral("user_uuid"), world().anna()}});
                // Without this wait the picture could show the loading state instead of the
                // profile.
                QTRY_COMPARE(nav().currentPage()->findChild<VLRecordLoadView *>()->state(),
                             VLRecordLoadView::State::Loaded);
                shoot(QStringLiteral("profile"));
                nav().back();

                VLEmployeeScreens::start(VLEmployeeScreens::openEditHub(world().anna()), QStringLiteral("hub"));
                VLEmployeeEditForm *hub = nullptr;
                // The desktop opens the hub as a dialog and the phone as a page; both hold the
                // same form, which the rest of the round uses.
                if (desktop) {
                    QTRY_VERIFY(qobject_cast<VLEmployeeEditDialog *>(VLDialog::topContent()));
                    hub = static_cast<VLEmployeeEditDialog *>(VLDialog::topContent())->form();
                } else {
                    QTRY_COMPARE(nav().currentPage()->objectName(), QStringLiteral("VLEmployeeEditScreen"));
                    hub = nav().currentPage()->findChild<VLEmployeeEditForm *>();
                }
                QTRY_VERIFY(hub->user());
                shoot(QStringLiteral("hub"));
                // The ids come from the app's own list of sections, so a new section is pictured
                // without a change here. The card of each must be named after its id.
                for (const VLEmpSection &section : VLEmpSections::all()) {
                    QVERIFY(vlClick(hub->findChild<QWidget *>(QStringLiteral("vlEmployeeSectionCard_") + section.id)));
                    // On the desktop the section is a second dialog over the hub; on the phone it
                    // is a page known by its class name.
                    if (desktop)
                        QTRY_COMPARE(VLDialog::openCount(), 2);
                    else
                        QTRY_COMPARE(nav().currentPage()->objectName(), section.pageClass);
                    shoot(QStringLiteral("section_") + section.id);
                    nav().back();
                    // Leaving a section ends the hub's cycle a little later. A click on the next
                    // card while the hub is still busy could be lost.
                    QTRY_VERIFY(!hub->isBusy());
                }
                // Closes the hub itself, so that the list is current again for the search.
                nav().back();

                // The desktop's search is opened by its button, the phone's by its route.
                if (desktop) {
                    QVERIFY(vlClick(list()->findChild<QWidget *>(QStringLiteral("vlEmployeesSearchButton"))));
                    QTRY_COMPARE(VLDialog::openCount(), 1);
                } else {
                    auto search = nav().toNamed(QStringLiteral("/employees_management/search"));
                }
                shoot(QStringLiteral("search"));
                nav().back();
                // Back to the light look while the theme controller of this world is still there.
                if (theme->isDark())
                    vlWaitFor(theme->toggleThemeMode());
                // The old world has to go before the next round builds one: an assignment alone
                // would create the new world first and destroy the old one after it, with both
                // sharing the navigator, the registry and the platform setting.
                m_world.reset();
            }
        }
        // Faults are collected and checked only here, so all pictures exist and all faults are
        // listed even when an early one is bad.
        QVERIFY2(checks.faults().isEmpty(), qPrintable(checks.faults().join(QLatin1Char('\n'))));
    }
};

// The variable is there for its initialiser, which registers the class as the program starts;
// nothing needs to read its value.
static const bool registeredTestEmployeeScreens = vlAddTestClass<TestEmployeeScreens>();

#include "tst_employee_screens.moc"
