// The role screens' main paths in both forms: the list, creating and editing a role through the
// editor (the count on its tile follows), the search, and deleting from the details page and from
// the editor page, with "Cancel" and with "Delete".
#include "controllers/roles/vl_new_role_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "screens/home/roles/desktop_dialogs/vl_dialog_edit_add_role_management.h"
#include "screens/home/roles/desktop_dialogs/vl_dialog_role_search.h"
#include "screens/home/roles/vl_role_management_screen.h"
#include "screens/home/roles/vl_role_search_screen.h"
#include "screens/home/roles/vl_role_view_infos_screen.h"
#include "screens/home/roles/widgets/vl_role_editor_form.h"
#include "screens/home/roles/widgets/vl_role_permissions_card_widget.h"
#include "screens/shared/vl_details_card_widget.h"
#include "screens/shared/vl_record_search_view.h"
#include "screens/shared/vl_record_tile_widget.h"
#include "screens/shared/vl_search_filter_model.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/text/vl_auto_size_text.h"

#include "vl_role_screens_test_base.h"
#include "support/vl_shown.h"
#include "support/vl_click.h"
#include "support/vl_layout_checks.h"
#include "support/vl_test_classes.h"
#include "support/vl_wait.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>

using H = VLRoleScreensHarness;

namespace {

bool desktopForm()
{
    return VLPlatformIdentify::isDesktop();
}

QStringList chipsOf(VLRoleViewInfosScreen *details)
{
    QStringList chips;
    for (VLDetailsCardWidget *card : details->cards()->cards())
        chips << card->title() + QStringLiteral(": ") + card->chips().join(QStringLiteral(", "));
    return chips;
}

VLRoleViewInfosScreen *details()
{
    return qobject_cast<VLRoleViewInfosScreen *>(H::page());
}

// What is wrong with a tile's name as drawn, or "" when nothing is: at most two lines, each
// within the box, the name's own pieces in order, broken only between words, "…" only on a word
// wider than a line and at the end of the last line.
QString tileNameProblem(const VLAutoSizeText *name, const QString &title)
{
    return VLLayoutChecks::wrappedNameFaults(name, title).join(QStringLiteral("; "));
}

} // namespace

class TestRoleScreens : public VLRoleScreensTestBase {
    Q_OBJECT

    // Opens the role list and waits for its tiles.
    VLGridWidget *openList()
    {
        H::open(QStringLiteral("/roles"));
        if (!QTest::qWaitFor([] { return H::route() == QLatin1String("/roles") && H::grid(H::page()) &&
                                         H::grid(H::page())->builtItemCount() > 0; }))
            return nullptr;
        return H::grid(H::page());
    }

    // From the list, opens the details of a role by its tile.
    VLRoleViewInfosScreen *openDetailsOf(const QString &title)
    {
        VLGridWidget *list = H::grid(H::page());
        // The tiles in sight are built top down, a slice of a turn at a time.
        if (!QTest::qWaitFor([&] { return H::tile(list, title) != nullptr; }) || !vlClick(H::tile(list, title)))
            return nullptr;
        if (!QTest::qWaitFor([] { return details() && details()->role(); }))
            return nullptr;
        return details();
    }

private slots:
    void theListShowsEveryRoleAsATile()
    {
        VLGridWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->columnCount(), desktopForm() ? 6 : 2);
        QCOMPARE(list->itemCount(), 6);
        QTRY_COMPARE(list->builtItemCount(), 6);
        // Names as stored, in upper case, with the count of granted flags.
        QCOMPARE(H::tileTitles(list), (QStringList{"ADMINISTRATOR", "TEAM LEAD", "TRAINEE", "ACCOUNTANT", "ACCOUNTS",
                                                   "MANAGER"}));
        QCOMPARE(H::tile(list, "ADMINISTRATOR")->shownSubtitle(), QStringLiteral("5 Permissions"));
        QCOMPARE(H::tile(list, "ACCOUNTANT")->shownSubtitle(), QStringLiteral("2 Permissions"));
        QCOMPARE(H::tile(list, "TRAINEE")->shownSubtitle(), QStringLiteral("0 Permissions"));
        // A name that needs a second line gets it rather than an ellipsis on the first; the demo
        // names all show whole.
        for (const QString &title : H::tileTitles(list)) {
            auto *name = H::tile(list, title)->findChild<VLAutoSizeText *>(QStringLiteral("vlRecordTileTitle"));
            QVERIFY(name);
            QTRY_VERIFY2(tileNameProblem(name, title).isEmpty() && !name->isElided(),
                         qPrintable(QStringLiteral("%1 in %2x%3: %4")
                                        .arg(name->shownLines().join(QLatin1Char('|')))
                                        .arg(name->width())
                                        .arg(name->height())
                                        .arg(tileNameProblem(name, title))));
        }
        auto *screen = qobject_cast<VLRoleManagementScreen *>(H::page());
        QCOMPARE(screen->header()->title(), QStringLiteral("Manage Roles"));
        QVERIFY(!screen->header()->backButton());
        m_h.screenshots(QStringLiteral("list"));

        // A tile opens its role's details; they show the groups the application uses.
        VLRoleViewInfosScreen *shown = openDetailsOf(QStringLiteral("ACCOUNTANT"));
        QVERIFY(shown);
        QCOMPARE(H::route(), QStringLiteral("/roles/view_infos"));
        QCOMPARE(VLNavigator::instance().parameter("role_uuid"), std::optional<QString>(QStringLiteral("role_accountant")));
        QCOMPARE(shown->header()->titleLabel()->text(), QStringLiteral("Accountant"));
        QCOMPARE(chipsOf(shown), (QStringList{"User: View User", "Customer: Show Customer"}));
        QCOMPARE(shown->header()->backButton() != nullptr, desktopForm());
        m_h.screenshots(QStringLiteral("details"));
    }

    void aRoleWithoutGrantsShowsOnlyItsNameAndButtons()
    {
        QVERIFY(openList());
        VLRoleViewInfosScreen *shown = openDetailsOf(QStringLiteral("TRAINEE"));
        QVERIFY(shown);
        QVERIFY(shown->cards()->cards().isEmpty());
        QVERIFY(shown->findChild<QWidget *>("vlRoleEditButton"));
        QVERIFY(shown->findChild<QWidget *>("vlRoleDeleteButton"));
    }

    void createARole()
    {
        QVERIFY(openList());
        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesAddButton")));
        QTRY_VERIFY(H::editor());
        if (desktopForm()) {
            QVERIFY(qobject_cast<VLDialogEditAddRoleManagement *>(H::dialog()));
        } else {
            QCOMPARE(VLNavigator::instance().currentRoute(), QStringLiteral("/roles/edit-create?type=add"));
        }
        VLRoleEditorForm *form = H::editor();
        QVERIFY(!form->isEdited());
        QCOMPARE(form->header()->titleLabel()->text(), QStringLiteral("Create New Role"));
        QCOMPARE(form->nameField()->text(), QStringLiteral("New Role"));
        QCOMPARE(form->actionButton()->label(), QStringLiteral("Create"));
        QCOMPARE(form->trashButton() != nullptr, !desktopForm());
        m_h.screenshots(QStringLiteral("editor_create"));

        H::typeInto(form->nameField(), QStringLiteral("Auditor"));
        QVERIFY(H::tapPermission(form, "user", 0)); // view
        QVERIFY(H::tapPermission(form, "client", 1)); // create
        const QString uuid = form->newRoleController()->editedRole().uuid;
        QVERIFY(uuid.startsWith(QLatin1String("role_")));
        QVERIFY(vlClick(form->actionButton()));
        // "Create" closes the editor once the server has the role; the new tile shows its count.
        QTRY_VERIFY(!H::editor());
        QCOMPARE(H::route(), QStringLiteral("/roles"));
        QVERIFY(!VLDialog::isOpen());
        const auto row = H::serverRow(uuid);
        QVERIFY(!row.is_null());
        QCOMPARE(row["name"], "Auditor");
        QCOMPARE(row["company_uuid"], m_h.companyUuid().toStdString());
        VLGridWidget *list = H::grid(H::page());
        QTRY_VERIFY(H::tile(list, "AUDITOR"));
        QCOMPARE(H::tile(list, "AUDITOR")->shownSubtitle(), QStringLiteral("2 Permissions"));
    }

    // The permission module's heading and cards stand in line with the name field: one left edge
    // for the form, and the cards end where the field ends.
    void theModuleStandsInLineWithTheName()
    {
        QVERIFY(openList());
        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesAddButton")));
        QTRY_VERIFY(H::editor());
        VLRoleEditorForm *form = H::editor();
        QWidget *name = form->nameField();
        QWidget *card = form->findChild<QWidget *>(QStringLiteral("vlRoleCard_user"));
        QWidget *heading = form->findChild<QWidget *>(QStringLiteral("vlRoleModuleDescription"));
        QVERIFY(card && heading);
        QTRY_VERIFY(card->isVisible() && card->width() > 0);
        QCoreApplication::processEvents();
        const auto box = [form](const QWidget *w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
        const QString where = QStringLiteral("name %1, card %2, heading %3")
                                  .arg(QDebug::toString(box(name)), QDebug::toString(box(card)), QDebug::toString(box(heading)));
        QVERIFY2(box(card).left() == box(name).left() && box(card).right() == box(name).right(), qPrintable(where));
        QVERIFY2(box(heading).left() == box(name).left(), qPrintable(where));
    }

    void editARoleAndSeeItsTileChange()
    {
        QVERIFY(openList());
        VLRoleViewInfosScreen *shown = openDetailsOf(QStringLiteral("MANAGER"));
        QVERIFY(shown);
        QVERIFY(vlClick(shown->findChild<QWidget *>("vlRoleEditButton")));
        QTRY_VERIFY(H::editor() && !H::editor()->isLoading());
        VLRoleEditorForm *form = H::editor();
        if (!desktopForm())
            QCOMPARE(VLNavigator::instance().parameter("type"), std::optional<QString>(QStringLiteral("edited")));
        QVERIFY(form->isEdited());
        QCOMPARE(form->header()->titleLabel()->text(), QStringLiteral("Edit Role - Manager"));
        QCOMPARE(form->nameField()->text(), QStringLiteral("Manager"));
        QCOMPARE(form->actionButton()->label(), QStringLiteral("Save"));
        m_h.screenshots(QStringLiteral("editor_edit"));

        H::typeInto(form->nameField(), QStringLiteral("Head Manager"));
        // The title keeps the name of its last build.
        QCOMPARE(form->header()->titleLabel()->text(), QStringLiteral("Edit Role - Manager"));
        QVERIFY(H::tapPermission(form, "user", 0)); // view
        QVERIFY(H::tapPermission(form, "role", 0)); // create: off again
        QVERIFY(vlClick(form->actionButton()));

        // Back on the details page with the saved role, not reloaded from the controller.
        QTRY_VERIFY(!H::editor());
        QTRY_COMPARE(details()->header()->titleLabel()->text(), QStringLiteral("Head Manager"));
        QCOMPARE(chipsOf(details()), (QStringList{"User: View User", "Role: Edit Role"}));
        const auto row = H::serverRow(QStringLiteral("role_manager"));
        QCOMPARE(row["name"], "Head Manager");
        QCOMPARE(details()->role()->synchronized_in, VLRoleModel::fromJson(row).synchronized_in);

        // The list shows the new name and count.
        VLNavigator::instance().back();
        QTRY_COMPARE(H::route(), QStringLiteral("/roles"));
        VLGridWidget *list = H::grid(H::page());
        QTRY_VERIFY(H::tile(list, "HEAD MANAGER"));
        QCOMPARE(H::tile(list, "HEAD MANAGER")->shownSubtitle(), QStringLiteral("2 Permissions"));
        QVERIFY(!H::tile(list, "MANAGER"));
    }

    void closingTheEditorChangesNothing()
    {
        QVERIFY(openList());
        VLRoleViewInfosScreen *shown = openDetailsOf(QStringLiteral("MANAGER"));
        QVERIFY(shown);
        QVERIFY(vlClick(shown->findChild<QWidget *>("vlRoleEditButton")));
        QTRY_VERIFY(H::editor() && !H::editor()->isLoading());
        QVERIFY(H::tapPermission(H::editor(), "user", 0));
        H::typeInto(H::editor()->nameField(), QStringLiteral("Changed"));
        if (desktopForm())
            QVERIFY(vlClick(H::dialog()->findChild<QWidget *>("vlCloseDialogButton")));
        else
            VLNavigator::instance().back();
        QTRY_VERIFY(!H::editor());
        QTRY_VERIFY(details());
        QCOMPARE(details()->header()->titleLabel()->text(), QStringLiteral("Manager"));
        QCOMPARE(H::serverRow(QStringLiteral("role_manager"))["name"], "Manager");
        QCOMPARE(VLRolesController::getCurrentPermission(*m_h.roles()->findShown(QStringLiteral("role_manager"))), 2);
    }

    void searchMatchesNamesIgnoringCase()
    {
        QVERIFY(openList());
        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesSearchButton")));
        VLRecordSearchView *search = nullptr;
        if (desktopForm()) {
            QTRY_VERIFY(qobject_cast<VLDialogRoleSearch *>(H::dialog()));
            search = qobject_cast<VLDialogRoleSearch *>(H::dialog())->search();
            QCOMPARE(search->grid()->columnCount(), 2);
            QVERIFY(!search->header()->backButton());
        } else {
            QTRY_COMPARE(H::route(), QStringLiteral("/roles/search"));
            search = qobject_cast<VLRoleSearchScreen *>(H::page())->search();
            QCOMPARE(search->grid()->columnCount(), 2);
        }
        QCOMPARE(search->header()->titleLabel()->text(), QStringLiteral("Search Role or Permission"));
        QCOMPARE(search->results()->rowCount(), 0);

        QVERIFY(vlWaitForShown(search->field()->lineEdit()));
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("acc"));
        QCOMPARE(search->results()->rowCount(), 2);
        QTRY_COMPARE(H::tileTitles(search->grid()), (QStringList{"ACCOUNTANT", "ACCOUNTS"}));
        m_h.screenshots(QStringLiteral("search"));
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("z"));
        QCOMPARE(search->results()->rowCount(), 0);
        // Removing every character leaves no results either.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(search->field()->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(search->field()->text(), QString());
        QCOMPARE(search->results()->rowCount(), 0);
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("MAN"));
        QTRY_COMPARE(H::tileTitles(search->grid()), QStringList{"MANAGER"});

        if (!desktopForm()) {
            // The page's red clear button empties field and results at once.
            QVERIFY(vlClick(search->findChild<QWidget *>("vlRoleSearchClear")));
            QCOMPARE(search->field()->text(), QString());
            QCOMPARE(search->results()->rowCount(), 0);
            QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("MAN"));
        }
        // A result opens the role's details; the dialog closes first.
        QTRY_VERIFY(H::tile(search->grid(), "MANAGER"));
        QVERIFY(vlClick(H::tile(search->grid(), "MANAGER")));
        QTRY_VERIFY(details() && details()->role());
        QCOMPARE(details()->role()->uuid, QStringLiteral("role_manager"));
        QCOMPARE(VLDialog::isOpen(), false);
    }

    // A result tile's texts stand together in its middle. A long name gets a second line above the
    // count, in the dialog as on the page of a phone: the dialog's tiles are wide enough for it.
    void searchTilesCentreTheirTexts()
    {
        vlWaitFor(m_h.roles()->addRole(H::role(QStringLiteral("role_relations"), QStringLiteral("Head of Customer Relations"))));
        QVERIFY(openList());
        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesSearchButton")));
        VLRecordSearchView *search = nullptr;
        if (desktopForm()) {
            QTRY_VERIFY(qobject_cast<VLDialogRoleSearch *>(H::dialog()));
            search = qobject_cast<VLDialogRoleSearch *>(H::dialog())->search();
        } else {
            QTRY_COMPARE(H::route(), QStringLiteral("/roles/search"));
            search = qobject_cast<VLRoleSearchScreen *>(H::page())->search();
        }
        // Team Lead, Trainee, Manager and the long name.
        QVERIFY(vlWaitForShown(search->field()->lineEdit()));
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("e"));
        QCOMPARE(search->results()->rowCount(), 4);
        QTRY_VERIFY(H::tile(search->grid(), "HEAD OF CUSTOMER RELATIONS"));
        QCoreApplication::processEvents();
        QSet<int> lineCounts;
        for (const QString &title : H::tileTitles(search->grid())) {
            VLRecordTileWidget *tile = H::tile(search->grid(), title);
            auto *name = tile->findChild<VLAutoSizeText *>(QStringLiteral("vlRecordTileTitle"));
            auto *count = tile->findChild<QLabel *>(QStringLiteral("vlRecordTileSubtitle"));
            QVERIFY(name && count);
            const int lines = int(name->shownLines().size());
            lineCounts << lines;
            // From the top of the name's first drawn line to the bottom of the count's line.
            const qreal drawn = lines * QFontMetricsF(name->textFont()).lineSpacing();
            const qreal top = name->mapTo(tile, QPoint(0, 0)).y() + (name->height() - drawn) / 2;
            const qreal bottom =
                count->mapTo(tile, QPoint(0, 0)).y() + (count->height() + count->fontMetrics().height()) / 2.0;
            QVERIFY2(std::abs((top + bottom) / 2 - tile->height() / 2.0) <= 1,
                     qPrintable(QStringLiteral("%1: %2 line(s) from %3 to %4 in a tile %5 high, the name's box %6 high")
                                    .arg(title)
                                    .arg(lines)
                                    .arg(top)
                                    .arg(bottom)
                                    .arg(tile->height())
                                    .arg(name->height())));
        }
        QCOMPARE(lineCounts, (QSet<int>{1, 2}));
        m_h.screenshots(QStringLiteral("search_tiles"));
    }

    // A name whose first word is wider than a tile's line at a common window size (five columns
    // on desktop): broken only between its words, the long word cut with "…" on its own line and
    // the next word whole on the second.
    void aWordWiderThanTheTileIsCutNotBroken()
    {
        vlWaitFor(m_h.roles()->addRole(H::role(QStringLiteral("role_store_north"), QStringLiteral("Lagerverwaltung Nord"))));
        const QSize window = desktopForm() ? QSize(1280, 800) : QSize(412, 860);
        m_h.app()->resize(window);
        QTRY_COMPARE(m_h.app()->size(), window);
        VLGridWidget *list = openList();
        QVERIFY(list);
        QTRY_VERIFY(H::tile(list, QStringLiteral("LAGERVERWALTUNG NORD")));
        if (desktopForm())
            QTRY_COMPARE(list->shownColumnCount(), 5);
        auto *name = H::tile(list, QStringLiteral("LAGERVERWALTUNG NORD"))
                         ->findChild<VLAutoSizeText *>(QStringLiteral("vlRecordTileTitle"));
        QVERIFY(name);
        QTRY_VERIFY2(tileNameProblem(name, QStringLiteral("LAGERVERWALTUNG NORD")).isEmpty(),
                     qPrintable(tileNameProblem(name, QStringLiteral("LAGERVERWALTUNG NORD"))));
        const QStringList lines = name->shownLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.last(), QStringLiteral("NORD"));
        const QString word = QStringLiteral("LAGERVERWALTUNG");
        const bool fits = QFontMetricsF(name->textFont()).horizontalAdvance(word) <= name->contentsRect().width();
        if (fits)
            QCOMPARE(lines.first(), word);
        else
            QVERIFY2(lines.first().endsWith(QChar(0x2026)) && word.startsWith(lines.first().chopped(1)), qPrintable(lines.first()));
        // At 1280 the tester's tile: too narrow for the word.
        QVERIFY(fits != desktopForm());
        m_h.screenshots(QStringLiteral("long_word"));
    }

    // Names whose words do not all fit a tile, in the list and in the search: on at most two
    // lines, broken only between words, a word wider than a line cut with "…", "…" otherwise only
    // at the end of the second line.
    void tileNamesWrapOnTwoLines()
    {
        vlWaitFor(m_h.roles()->addRole(H::role(QStringLiteral("role_long_word"),
                                               QStringLiteral("Personalentwicklungsbeauftragter"))));
        vlWaitFor(m_h.roles()->addRole(H::role(QStringLiteral("role_long_name"),
                                               QStringLiteral("Administrator of Customer Relations and Accounts"))));
        const auto check = [](VLGridWidget *grid) -> QString {
            QString problems;
            for (const QString &title : H::tileTitles(grid)) {
                auto *name = H::tile(grid, title)->findChild<VLAutoSizeText *>(QStringLiteral("vlRecordTileTitle"));
                const QString problem = name ? tileNameProblem(name, title) : QStringLiteral("no name");
                if (!problem.isEmpty())
                    problems += QStringLiteral("%1 as %2: %3; ").arg(title, name ? name->shownLines().join(QLatin1Char('|')) : QString(), problem);
            }
            return problems;
        };
        VLGridWidget *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(list->builtItemCount(), 8);
        QTRY_VERIFY2(check(list).isEmpty(), qPrintable(check(list)));

        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesSearchButton")));
        VLRecordSearchView *search = nullptr;
        if (desktopForm()) {
            QTRY_VERIFY(qobject_cast<VLDialogRoleSearch *>(H::dialog()));
            search = qobject_cast<VLDialogRoleSearch *>(H::dialog())->search();
        } else {
            QTRY_COMPARE(H::route(), QStringLiteral("/roles/search"));
            search = qobject_cast<VLRoleSearchScreen *>(H::page())->search();
        }
        QVERIFY(vlWaitForShown(search->field()->lineEdit()));
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("a"));
        QTRY_VERIFY(H::tile(search->grid(), "ADMINISTRATOR"));
        QTRY_VERIFY(H::tile(search->grid(), "PERSONALENTWICKLUNGSBEAUFTRAGTER"));
        QTRY_VERIFY2(check(search->grid()).isEmpty(), qPrintable(check(search->grid())));
        m_h.screenshots(QStringLiteral("long_names"));
    }

    // The list's number of columns follows the window's width alone: a role added with a long
    // word in its name changes none of them, at any width.
    void theListsColumnsFollowTheWidthAlone_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {960, 1024, 1280, 1600})
            QTest::addRow("%d wide", width) << width;
    }
    void theListsColumnsFollowTheWidthAlone()
    {
        QFETCH(int, width);
        m_h.app()->resize(width, 1040);
        VLGridWidget *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(list->builtItemCount(), 6);
        const int columns = list->shownColumnCount();
        vlWaitFor(m_h.roles()->addRole(H::role(QStringLiteral("role_long_word"),
                                               QStringLiteral("Lagerverwaltungsbeauftragter und Logistik"))));
        QTRY_COMPARE(list->itemCount(), 7);
        QCOMPARE(list->shownColumnCount(), columns);
    }

    void searchResultsFollowTheRolesAsTheyNowStand()
    {
        if (desktopForm())
            QSKIP("the desktop search is a dialog, closed when a result is opened");
        QVERIFY(openList());
        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesSearchButton")));
        QTRY_COMPARE(H::route(), QStringLiteral("/roles/search"));
        VLRecordSearchView *search = qobject_cast<VLRoleSearchScreen *>(H::page())->search();
        QVERIFY(vlWaitForShown(search->field()->lineEdit()));
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("acc"));
        QTRY_VERIFY(H::tile(search->grid(), "ACCOUNTS"));
        QVERIFY(vlClick(H::tile(search->grid(), "ACCOUNTS")));
        QTRY_VERIFY(details() && details()->role());
        // Deleted from its details: the confirmation shows over the search, whose results then
        // no longer offer it.
        QVERIFY(vlClick(details()->findChild<QWidget *>("vlRoleDeleteButton")));
        QTRY_VERIFY(H::dialog() && H::dialog()->findChild<QWidget *>("vlDialogConfirmButton"));
        QCOMPARE(H::route(), QStringLiteral("/roles/search"));
        QVERIFY(vlClick(H::dialog()->findChild<QWidget *>("vlDialogConfirmButton")));
        QTRY_COMPARE(search->results()->rowCount(), 1);
        QCOMPARE(search->field()->text(), QStringLiteral("acc"));
        QTRY_COMPARE(H::tileTitles(search->grid()), QStringList{"ACCOUNTANT"});
    }

    void deleteFromTheDetailsPage_data()
    {
        addDeleteAnswerRows();
    }

    void deleteFromTheDetailsPage()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        QVERIFY(openList());
        VLRoleViewInfosScreen *shown = openDetailsOf(QStringLiteral("ACCOUNTS"));
        QVERIFY(shown);
        QVERIFY(vlClick(shown->findChild<QWidget *>("vlRoleDeleteButton")));
        // The details page has closed; the confirmation shows over the list.
        QTRY_VERIFY(qobject_cast<VLOkCancelDialogWidget *>(H::dialog()));
        QCOMPARE(H::route(), QStringLiteral("/roles"));
        auto *confirm = qobject_cast<VLOkCancelDialogWidget *>(H::dialog());
        QCOMPARE(confirm->title(), QStringLiteral("Delete Role"));
        QVERIFY(confirm->messageText()->text().contains(QStringLiteral("delete the role ACCOUNTS?")));
        QVERIFY(vlClick(confirm->findChild<QWidget *>(answer)));
        QTRY_VERIFY(!VLDialog::isOpen());
        QTRY_COMPARE(H::serverRow(QStringLiteral("role_accounts")).is_null(), deleted);
        VLGridWidget *list = H::grid(H::page());
        QTRY_COMPARE(H::tile(list, "ACCOUNTS") == nullptr, deleted);
        QCOMPARE(list->itemCount(), deleted ? 5 : 6);
    }

    void trashOfTheEditorPage_data()
    {
        addDeleteAnswerRows();
    }

    void trashOfTheEditorPage()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        QVERIFY(openList());
        // The page exists in both forms; phones reach it from the details page.
        H::open(QStringLiteral("/roles/edit-create"), {{"type", "edited"}, {"role_uuid", "role_accounts"}});
        QTRY_VERIFY(H::editor() && !H::editor()->isLoading());
        QVERIFY(vlClick(H::editor()->trashButton()));
        // The role list has taken the editor's place; the confirmation stands over the list.
        QTRY_VERIFY(qobject_cast<VLOkCancelDialogWidget *>(H::dialog()));
        QCOMPARE(H::route(), QStringLiteral("/roles"));
        QCOMPARE(VLNavigator::instance().stackNames(), (QStringList{"/dashboard", "/roles", "/roles", "dialog"}));
        QVERIFY(vlClick(H::dialog()->findChild<QWidget *>(answer)));
        QTRY_VERIFY(!VLDialog::isOpen());
        QTRY_COMPARE(H::serverRow(QStringLiteral("role_accounts")).is_null(), deleted);
        // Whatever the answer, the editor does not come back.
        QCOMPARE(VLNavigator::instance().stackNames(), (QStringList{"/dashboard", "/roles", "/roles"}));
        QTRY_VERIFY(!H::editor());
        QTRY_COMPARE(H::tile(H::grid(H::page()), "ACCOUNTS") == nullptr, deleted);
    }

    void trashOfANewRoleClosesThePage()
    {
        QVERIFY(openList());
        H::open(QStringLiteral("/roles/edit-create"), {{"type", "add"}});
        QTRY_VERIFY(H::editor());
        QVERIFY(vlClick(H::editor()->trashButton()));
        QTRY_COMPARE(H::route(), QStringLiteral("/roles"));
        QVERIFY(!VLDialog::isOpen());
        QCOMPARE(m_h.roles()->roles().size(), std::size_t(6));
    }
};

static const bool registeredTestRoleScreens = vlAddTestClass<TestRoleScreens>();

#include "tst_role_screens.moc"
