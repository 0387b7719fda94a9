// The users list: create, edit and delete through the table and its dialogs; the presentations;
// actions that keep to their own user; the permission gates; stored data never translated; the
// profile; and a company of 10,000 users.
#include "users_screens_tests.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_date.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_create.h"
#include "screens/home/users/vl_user_profile_screen.h"
#include "screens/home/users/vl_users_management_screen.h"
#include "screens/home/users/widgets/vl_user_editor_form.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_grid.h"
#include "screens/shared/vl_record_load_view.h"
#include "support/vl_click.h"
#include "support/vl_log_capture.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/users/vl_user_grid_card_widget.h"
#include "widgets/cards/users/vl_user_horizontal_card_widget.h"
#include "widgets/charts/vl_option_filter_table.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_message_dialog_frame.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace users_screens;
using nlohmann::ordered_json;

namespace {

QString listText(const ordered_json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

const QString kNotAllowed =
    QStringLiteral("You are not allowed to do this action. Talk to your superior for this action to be released.");

} // namespace

class TestUsersList : public QObject {
    Q_OBJECT

    App m_app;
    static constexpr int kMany = 10000;

    VLUsersManagementScreen *usersPage()
    {
        return qobject_cast<VLUsersManagementScreen *>(m_app.page());
    }

    void openUsers()
    {
        m_app.openUsers();
        QTRY_VERIFY(usersPage());
    }

    // The profile of the user with this name, opened from its card and loaded; null when it did
    // not load.
    VLUserProfileScreen *openProfileOf(const QString &name)
    {
        if (!QTest::qWaitFor([&] { return card<VLUserGridCardWidget>(name); }, kVLWaitTimeoutMs)
            || !vlClick(card<VLUserGridCardWidget>(name)->tapArea()))
            return nullptr;
        const auto loaded = [this] {
            auto *profile = qobject_cast<VLUserProfileScreen *>(m_app.page());
            return profile && profile->loadView()->state() == VLRecordLoadView::State::Loaded;
        };
        return QTest::qWaitFor(loaded, 10000) ? qobject_cast<VLUserProfileScreen *>(m_app.page()) : nullptr;
    }

    // The table row built for the user with this name (null while none is in sight).
    VLTabletUserCardWidget *row(const QString &name)
    {
        return findWidget<VLTabletUserCardWidget>(m_app.page(), [&](VLTabletUserCardWidget *r) {
            return r->isVisible() && r->shownTexts().value(1) == name;
        });
    }

    template<typename Card>
    Card *card(const QString &name)
    {
        return findWidget<Card>(m_app.page(), [&](Card *c) { return c->isVisible() && c->user().name == name; });
    }

    VLUserEditorForm *openForm()
    {
        auto *dialog = qobject_cast<VLDialogUserCreate *>(m_app.dialog());
        return dialog ? dialog->form() : nullptr;
    }

    // Every scroll area around `view` to its end or its start.
    static void scrollPage(QWidget *view, bool toEnd)
    {
        for (QWidget *w = view->parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
                area->verticalScrollBar()->setValue(toEnd ? area->verticalScrollBar()->maximum() : 0);
        }
    }

    // The open card menu's entry ("Edit User" is 0, "Delete User" 1).
    void chooseMenuEntry(VLPopUpDialogWidget *menu, int entry)
    {
        QVERIFY(vlClick(menu));
        QTRY_VERIFY(menu->isMenuShown());
        QVERIFY(vlClick(menu->menuBox(), QStringLiteral("vlPopupMenuItem_%1").arg(entry)));
        QTRY_VERIFY(!menu->isMenuShown());
    }

private slots:
    void cleanup()
    {
        m_app.stop();
    }

    // A company account creates a user (welcome mail, row on the server, row in the table),
    // edits it and deletes it from the row: "Cancel" keeps it, "Delete" removes it.
    void createEditAndDeleteThroughTheTable()
    {
        m_app.start(kCompany);
        openUsers();
        VLUsersManagementScreen *page = usersPage();
        QVERIFY(vlClick(page->switchButton()));
        QTRY_COMPARE(page->listBody()->objectName(), QStringLiteral("vlUsersTable"));
        auto *table = qobject_cast<VLTableInvoicesWidget *>(page->listBody());
        QStringList titles;
        for (const VLOptionFilterTable *header : table->headers())
            titles << header->title();
        QCOMPARE(titles, (QStringList{"Role", "Name", "E-Mail", "Last Login", "Action"}));
        QTRY_VERIFY(row(QStringLiteral("Jonas Keller")));
        QCOMPARE(row(QStringLiteral("Jonas Keller"))->shownTexts().mid(0, 3),
                 (QStringList{"Team Lead", "Jonas Keller", "jonas.keller@velmora.test"}));

        // Create.
        QVERIFY(vlClick(page, QStringLiteral("vlUsersAddButton")));
        QTRY_VERIFY(openForm());
        VLUserEditorForm *form = openForm();
        QVERIFY(!form->isEdited());
        QCOMPARE(form->header()->titleLabel()->text(), QStringLiteral("Create User"));
        QCOMPARE(form->actionButton()->shownText(), QStringLiteral("Create"));
        QCOMPARE(form->nameField()->text(), QString());
        QVERIFY(QRegularExpression(QStringLiteral("^VEL_\\d{4}_mora$")).match(form->passwordField()->text()).hasMatch());
        QVERIFY(form->roleField()->showsHint());
        retype(form->nameField(), QStringLiteral("Lena Vogt"));
        retype(form->emailField(), QStringLiteral("lena.vogt@velmora.test"));
        QVERIFY(choose(form->roleField(), QStringLiteral("Administrator")));
        const QString password = form->passwordField()->text();
        QVERIFY(vlClick(form->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.openDialogs(), 0, 10000);
        const ordered_json created = serverRows("user", "email", QStringLiteral("lena.vogt@velmora.test"));
        QCOMPARE(int(created.size()), 1);
        QCOMPARE(listText(created[0]["role_uuid"]), m_app.roleUuidNamed(QStringLiteral("Administrator")));
        const QString uuid = listText(created[0]["uuid"]);
        QTRY_VERIFY_WITH_TIMEOUT(!mails().empty(), 10000);
        QCOMPARE(listText(mails()[0]["mailto"]), QStringLiteral("lena.vogt@velmora.test"));
        QVERIFY(listText(mails()[0]["body"]).contains(password));
        QTRY_VERIFY(row(QStringLiteral("Lena Vogt")));
        QCOMPARE(row(QStringLiteral("Lena Vogt"))->shownTexts()[0], QStringLiteral("Administrator"));

        // Edit from the row's pencil: the form holds the stored user.
        QVERIFY(vlClick(row(QStringLiteral("Lena Vogt")), QStringLiteral("vlUserRowEdit")));
        QTRY_VERIFY(openForm() && !openForm()->isLoading() && openForm()->nameField()->text() == "Lena Vogt");
        form = openForm();
        QVERIFY(form->isEdited());
        QCOMPARE(form->header()->titleLabel()->text(), QStringLiteral("Edit Lena Vogt"));
        QCOMPARE(form->actionButton()->shownText(), QStringLiteral("Save"));
        QCOMPARE(form->passwordField()->text(), password);
        QCOMPARE(form->roleField()->shownText(), QStringLiteral("Administrator"));
        retype(form->nameField(), QStringLiteral("Lena Vogt-Berg"));
        QVERIFY(choose(form->roleField(), QStringLiteral("Team Lead")));
        QVERIFY(vlClick(form->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.openDialogs(), 0, 10000);
        QCOMPARE(listText(serverRow("user", uuid)["name"]), QStringLiteral("Lena Vogt-Berg"));
        QCOMPARE(listText(serverRow("user", uuid)["role_uuid"]), m_app.roleUuidNamed(QStringLiteral("Team Lead")));
        QTRY_VERIFY(row(QStringLiteral("Lena Vogt-Berg")));
        QCOMPARE(row(QStringLiteral("Lena Vogt-Berg"))->shownTexts()[0], QStringLiteral("Team Lead"));

        // Delete from the row's trash: "Cancel" keeps the user.
        QVERIFY(vlClick(row(QStringLiteral("Lena Vogt-Berg")), QStringLiteral("vlUserRowDelete")));
        QTRY_VERIFY(qobject_cast<VLOkCancelDialogWidget *>(m_app.dialog()));
        auto *confirm = qobject_cast<VLOkCancelDialogWidget *>(m_app.dialog());
        QCOMPARE(confirm->shownTitle(), QStringLiteral("Delete User"));
        QCOMPARE(confirm->shownMessage(),
                 QStringLiteral("Are you sure you want to delete Lena Vogt-Berg from the user list?"));
        QVERIFY(vlClick(confirm, QStringLiteral("vlDialogCancelButton")));
        QTRY_COMPARE(m_app.openDialogs(), 0);
        QVERIFY(!serverRow("user", uuid).is_null());
        QVERIFY(row(QStringLiteral("Lena Vogt-Berg")));

        // "Delete" removes it, with its log-in row.
        QVERIFY(vlClick(row(QStringLiteral("Lena Vogt-Berg")), QStringLiteral("vlUserRowDelete")));
        QTRY_VERIFY(qobject_cast<VLOkCancelDialogWidget *>(m_app.dialog()));
        QVERIFY(vlClick(m_app.dialog(), QStringLiteral("vlDialogConfirmButton")));
        QTRY_VERIFY_WITH_TIMEOUT(serverRow("user", uuid).is_null(), 10000);
        QVERIFY(serverRows("auth", "email", QStringLiteral("lena.vogt@velmora.test")).empty());
        QTRY_VERIFY(!row(QStringLiteral("Lena Vogt-Berg")));
        QCOMPARE(usersPage()->listBody()->objectName(), QStringLiteral("vlUsersTable"));
    }

    void presentationsSwitchOnEveryForm_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("firstColumns");
        QTest::addColumn<QString>("second");
        QTest::newRow("desktop") << Platform::Linux << "vlUsersGrid" << 6 << "vlUsersTable";
        QTest::newRow("phone") << Platform::Android << "vlUsersGrid" << 2 << "vlUsersList";
    }

    // In a narrow desktop window the grid shows fewer columns rather than cards too small to read:
    // each card is at least the least width of a record card, and they still share its row.
    void gridCardsKeepAReadableWidth_data()
    {
        QTest::addColumn<QSize>("window");
        // 0: as many as stay readable; the window the cards are drawn for keeps its six.
        QTest::addColumn<int>("columns");
        QTest::newRow("960x500") << QSize(960, 500) << 0;
        QTest::newRow("1280x800") << QSize(1280, 800) << 6;
    }
    void gridCardsKeepAReadableWidth()
    {
        QFETCH(QSize, window);
        m_app.start(kCompany);
        m_app.window()->resize(window);
        QTRY_COMPARE(m_app.window()->size(), window);
        openUsers();
        VLUsersManagementScreen *page = usersPage();
        QTRY_VERIFY(page->listBody() && card<VLUserGridCardWidget>(QStringLiteral("Mia Novak")));
        const auto shownCards = [page] {
            QList<VLUserGridCardWidget *> shown;
            for (auto *c : page->findChildren<VLUserGridCardWidget *>()) {
                if (c->isVisible())
                    shown << c;
            }
            return shown;
        };
        // The cards in sight are built top down, a slice of a turn at a time.
        QTRY_COMPARE(shownCards().size(), qsizetype(3));
        const QList<VLUserGridCardWidget *> cards = shownCards();
        for (const VLUserGridCardWidget *c : std::as_const(cards)) {
            QVERIFY2(c->width() >= kVLLeastRecordCardWidth,
                     qPrintable(QStringLiteral("%1 is %2 wide").arg(c->user().name).arg(c->width())));
            QCOMPARE(c->mapTo(page, QPoint(0, 0)).y(), cards.first()->mapTo(page, QPoint(0, 0)).y());
        }
        QFETCH(int, columns);
        if (columns > 0) {
            QList<int> lefts;
            for (const VLUserGridCardWidget *c : std::as_const(cards))
                lefts << c->mapTo(page, QPoint(0, 0)).x();
            std::sort(lefts.begin(), lefts.end());
            const int room = page->listBody()->width();
            const int step = lefts.at(1) - lefts.at(0);
            QVERIFY2(room / step == columns, qPrintable(QStringLiteral("%1 wide, a card every %2").arg(room).arg(step)));
        }
    }

    // The grid first; the switch alternates with the table (desktop) or the card list (phones),
    // changes its own icon, and its choice is the controller's, so it survives leaving the page.
    void presentationsSwitchOnEveryForm()
    {
        QFETCH(Platform, platform);
        QFETCH(QString, first);
        QFETCH(int, firstColumns);
        QFETCH(QString, second);
        m_app.start(kCompany, platform);
        openUsers();
        VLUsersManagementScreen *page = usersPage();
        QTRY_VERIFY(page->listBody());
        QCOMPARE(page->listBody()->objectName(), first);
        QCOMPARE(qobject_cast<VLGridWidget *>(page->listBody())->columnCount(), firstColumns);
        QCOMPARE(page->switchButton()->iconPath(), VLIconsSVG::vlViewListIcon);
        QTRY_VERIFY(card<VLUserGridCardWidget>(QStringLiteral("Mia Novak")));
        QCOMPARE(card<VLUserGridCardWidget>(QStringLiteral("Mia Novak"))->badge()->text(), QStringLiteral("Trainee"));

        QVERIFY(vlClick(page->switchButton()));
        QVERIFY(m_app.users()->tableView());
        QCOMPARE(page->switchButton()->iconPath(), VLIconsSVG::vlViewGridIcon);
        QCOMPARE(page->listBody()->objectName(), second);
        if (platform == Platform::Android) {
            QCOMPARE(qobject_cast<VLGridWidget *>(page->listBody())->columnCount(), 1);
            QTRY_VERIFY(card<VLUserHorizontalCardWidget>(QStringLiteral("Mia Novak")));
            // The list card shows the e-mail in lower case and has the menu.
            QVERIFY(card<VLUserHorizontalCardWidget>(QStringLiteral("Mia Novak"))->menu());
        }

        // Left and opened again: the choice stays.
        m_app.nav().back();
        openUsers();
        QTRY_VERIFY(usersPage() && usersPage()->listBody());
        QCOMPARE(usersPage()->listBody()->objectName(), second);
        QVERIFY(vlClick(usersPage()->switchButton()));
        QCOMPARE(usersPage()->listBody()->objectName(), first);
        QVERIFY(!m_app.users()->tableView());
    }

    // A card's menu keeps the uuid it was built for: after the list has changed under it, its
    // "Delete User" still asks about its own user.
    void cardActionsKeepToTheirOwnUser()
    {
        m_app.start(kCompany);
        openUsers();
        QTRY_VERIFY(card<VLUserGridCardWidget>(QStringLiteral("Mia Novak")));
        const QList<VLPopupMenuItemModel> entries = card<VLUserGridCardWidget>(QStringLiteral("Mia Novak"))->menu()->items();
        QCOMPARE(entries[1].text, QStringLiteral("Delete User"));

        // Anna, listed before Mia, is deleted: every card after her moves up one place.
        QVERIFY(card<VLUserGridCardWidget>(QStringLiteral("Anna Berger")));
        chooseMenuEntry(card<VLUserGridCardWidget>(QStringLiteral("Anna Berger"))->menu(), 1);
        QTRY_VERIFY(qobject_cast<VLOkCancelDialogWidget *>(m_app.dialog()));
        QVERIFY(vlClick(m_app.dialog(), QStringLiteral("vlDialogConfirmButton")));
        QTRY_COMPARE_WITH_TIMEOUT(int(m_app.users()->users().size()), 2, 10000);
        QTRY_VERIFY(!card<VLUserGridCardWidget>(QStringLiteral("Anna Berger")));

        entries[1].action();
        QTRY_VERIFY(qobject_cast<VLOkCancelDialogWidget *>(m_app.dialog()));
        QCOMPARE(qobject_cast<VLOkCancelDialogWidget *>(m_app.dialog())->shownMessage(),
                 QStringLiteral("Are you sure you want to delete Mia Novak from the user list?"));
        QVERIFY(vlClick(m_app.dialog(), QStringLiteral("vlDialogCancelButton")));
        QTRY_COMPARE(m_app.openDialogs(), 0);

        // The card's "Edit User" opens the form of its own user too.
        chooseMenuEntry(card<VLUserGridCardWidget>(QStringLiteral("Mia Novak"))->menu(), 0);
        QTRY_VERIFY(openForm() && !openForm()->isLoading());
        QCOMPARE(openForm()->nameField()->text(), QStringLiteral("Mia Novak"));
    }

    // A profile open while a save of its user has an unknown outcome (its answer and every
    // read lost) shows what the server holds once the server answers again, without being opened
    // again.
    void aProfileFollowsASaveOfUnknownOutcome()
    {
        m_app.start(kCompany);
        openUsers();
        VLUserProfileScreen *profile = openProfileOf(QStringLiteral("Jonas Keller"));
        QVERIFY(profile);
        QCOMPARE(profile->lineValue(QStringLiteral("E-Mail")), QString::fromLatin1(kJonas.email));

        VLUserModel edited = *profile->user();
        edited.email = QStringLiteral("jonas.keller@velmora.test");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1,
                                              VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("editUser")});
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1000,
                                              VLTestFault{.drop = true, .operationName = QStringLiteral("getUser")});
        QCOMPARE(vlWaitFor(m_app.users()->editUser(edited)), VLWriteOutcome::Unknown);
        QCOMPARE(profile->lineValue(QStringLiteral("E-Mail")), QString::fromLatin1(kJonas.email));

        VLTestBackend::instance().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(profile->lineValue(QStringLiteral("E-Mail")), edited.email, 10000);
        QCOMPARE(qobject_cast<VLUserProfileScreen *>(m_app.page()), profile);
    }

    void refusedActionsChangeNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("header add") << "add";
        QTest::newRow("row edit") << "vlUserRowEdit";
        QTest::newRow("row delete") << "vlUserRowDelete";
        QTest::newRow("card edit") << "card 0";
        QTest::newRow("card delete") << "card 1";
        QTest::newRow("profile edit") << "vlUserProfileEdit";
        QTest::newRow("profile delete") << "vlUserProfileDelete";
    }

    // A user whose role grants no user flag: each gated action shows the not-allowed dialog once
    // and nothing else (no form, no confirmation, no write); the profile still opens.
    void refusedActionsChangeNothing()
    {
        QFETCH(QString, action);
        m_app.start(kMia);
        openUsers();
        const ordered_json before = VLTestBackend::instance().tables()["user"];
        const auto clearRequests = [] { VLTestBackend::instance().clearLogs(); };
        clearRequests();
        if (action == QLatin1String("add")) {
            QVERIFY(vlClick(usersPage(), QStringLiteral("vlUsersAddButton")));
        } else if (action.startsWith(QLatin1String("card"))) {
            QTRY_VERIFY(card<VLUserGridCardWidget>(QStringLiteral("Jonas Keller")));
            chooseMenuEntry(card<VLUserGridCardWidget>(QStringLiteral("Jonas Keller"))->menu(), action.back().digitValue());
        } else if (action.startsWith(QLatin1String("vlUserProfile"))) {
            VLUserProfileScreen *profile = openProfileOf(QStringLiteral("Jonas Keller"));
            QVERIFY(profile);
            clearRequests();
            QVERIFY(vlClick(profile, action));
        } else {
            QVERIFY(vlClick(usersPage()->switchButton()));
            QTRY_VERIFY(row(QStringLiteral("Jonas Keller")));
            QVERIFY(vlClick(row(QStringLiteral("Jonas Keller")), action));
        }
        QTRY_COMPARE(m_app.openDialogs(), 1);
        QCOMPARE(m_app.topMessage(), qMakePair(QStringLiteral("Oops"), kNotAllowed));
        m_app.closeTopMessage();
        QCOMPARE(m_app.openDialogs(), 0);
        QCOMPARE(VLTestBackend::instance().tables()["user"], before);
        QVERIFY(VLTestBackend::instance().graphqlRequests().empty());
        if (action.startsWith(QLatin1String("vlUserProfile")))
            QVERIFY(qobject_cast<VLUserProfileScreen *>(m_app.page()));
    }

    // Names, e-mails and role names are shown as stored in every language, also when one of them
    // equals a translation key.
    void storedDataIsNeverTranslated()
    {
        m_app.start(kCompany);
        VLRoleModel role = *m_app.roles()->findShown(m_app.roleUuidNamed(QStringLiteral("Team Lead")));
        role.name = QStringLiteral("Create");
        QCOMPARE(vlWaitFor(m_app.roles()->editCustomer(role)), VLWriteOutcome::Done);
        const QString jonas = m_app.userUuidWithEmail(QStringLiteral("jonas.keller@velmora.test"));
        VLUserModel user = *m_app.users()->findShown(jonas);
        user.name = QStringLiteral("Manage Users");
        QCOMPARE(vlWaitFor(m_app.users()->editUser(user)), VLWriteOutcome::Done);
        vlWaitFor(VLRegistry::instance().find<VLThemeController>()->setLocale(QStringLiteral("de_DE")));

        openUsers();
        QTRY_VERIFY(card<VLUserGridCardWidget>(QStringLiteral("Manage Users")));
        auto *gridCard = card<VLUserGridCardWidget>(QStringLiteral("Manage Users"));
        QCOMPARE(gridCard->shownName(), QStringLiteral("Manage Users"));
        QCOMPARE(gridCard->badge()->text(), QStringLiteral("Create"));
        QCOMPARE(usersPage()->header()->titleLabel()->text(), QStringLiteral("_DE_Manage Users"));

        QVERIFY(vlClick(usersPage()->switchButton()));
        QTRY_VERIFY(row(QStringLiteral("Manage Users")));
        QCOMPARE(row(QStringLiteral("Manage Users"))->shownTexts().mid(0, 2), (QStringList{"Create", "Manage Users"}));

        QVERIFY(vlClick(row(QStringLiteral("Manage Users")), QStringLiteral("vlUserRowEdit")));
        QTRY_VERIFY(openForm() && !openForm()->isLoading() && openForm()->nameField()->text() == "Manage Users");
        QCOMPARE(openForm()->header()->titleLabel()->text(), QStringLiteral("_DE_Edit Manage Users"));
        QCOMPARE(openForm()->roleField()->shownText(), QStringLiteral("Create"));
        QVERIFY(vlClick(qobject_cast<VLDialogUserCreate *>(m_app.dialog())->closeButton()->button()));
        QTRY_COMPARE(m_app.openDialogs(), 0);

        QVERIFY(vlClick(row(QStringLiteral("Manage Users")), QStringLiteral("vlUserRowView")));
        QTRY_VERIFY(qobject_cast<VLUserProfileScreen *>(m_app.page()));
        auto *profile = qobject_cast<VLUserProfileScreen *>(m_app.page());
        QTRY_COMPARE_WITH_TIMEOUT(profile->loadView()->state(), VLRecordLoadView::State::Loaded, 10000);
        QCOMPARE(profile->header()->titleLabel()->text(), QStringLiteral("Manage Users"));
        QCOMPARE(profile->lineValue(QStringLiteral("Name")), QStringLiteral("Manage Users"));
        QCOMPARE(profile->lineValue(QStringLiteral("Role")), QStringLiteral("Create"));
    }

    // The desktop grid gives each card a sixth of the page: the card keeps its own layout and
    // shrinks as a whole, so the badge stays clear of the picture and the lines stay inside the
    // card at every cell size down to a very narrow window.
    void desktopGridCardShrinksAsAWhole_data()
    {
        QTest::addColumn<QSize>("cell");
        QTest::newRow("own size") << QSize(275, 267);
        QTest::newRow("1280 px window") << QSize(148, 144);
        QTest::newRow("narrow window") << QSize(90, 87);
        QTest::newRow("narrowest") << QSize(50, 48);
    }
    void desktopGridCardShrinksAsAWhole()
    {
        QFETCH(QSize, cell);
        m_app.start(kCompany);
        const VLUserModel anna = *m_app.users()->findShown(m_app.userUuidWithEmail(QString::fromLatin1(kAnna.email)));
        // In a cell of the grid, as the grid places it.
        QWidget cellHolder;
        cellHolder.resize(300, 300);
        auto *gridCard = new VLUserGridCardWidget(anna, 275, 267, 45, {}, &cellHolder);
        gridCard->setGeometry(QRect(QPoint(0, 0), cell));
        cellHolder.show();
        QCoreApplication::processEvents();
        QCOMPARE(gridCard->size(), cell);
        const auto rectOf = [&](const QWidget *part) { return QRect(part->mapTo(gridCard, QPoint(0, 0)), part->size()); };
        const QRect badge = rectOf(gridCard->badge());
        const QRect picture = rectOf(gridCard->picture());
        QVERIFY(gridCard->badge()->text() == QStringLiteral("Administrator") && gridCard->badge()->isVisible());
        QVERIFY2(badge.bottom() < picture.top(),
                 qPrintable(QStringLiteral("the badge (bottom %1) covers the picture (top %2)").arg(badge.bottom()).arg(picture.top())));
        QVERIFY2(gridCard->rect().contains(picture), "the picture is cut");
        for (const char *line : {"vlUserCardName", "vlUserCardEmail", "vlUserCardDate"})
            QVERIFY2(gridCard->rect().contains(rectOf(gridCard->findChild<QWidget *>(QLatin1String(line)))), line);
        // The picture keeps its share of the card: 90 of 275 wide.
        QVERIFY2(qAbs(picture.width() - 90.0 * cell.width() / 275) <= 2, qPrintable(QString::number(picture.width())));
    }

    // The profile: the stored values, an edit that shows at once, and a delete that closes the
    // profile before it asks.
    void profileShowsEditsAndDeletes()
    {
        m_app.start(kCompany);
        openUsers();
        VLUserProfileScreen *profile = openProfileOf(QStringLiteral("Jonas Keller"));
        QVERIFY(profile);
        QCOMPARE(profile->lineValue(QStringLiteral("E-Mail")), QStringLiteral("jonas.keller@velmora.test"));
        QCOMPARE(profile->lineValue(QStringLiteral("Birthday")), QStringLiteral("02.11.1992"));
        QCOMPARE(profile->lineValue(QStringLiteral("Role")), QStringLiteral("Team Lead"));
        QCOMPARE(profile->lineValue(QStringLiteral("Last Login")), QStringLiteral("06.03.2024 09:00:00"));

        // A role renamed elsewhere shows its new name at once.
        VLRoleModel role = *m_app.roles()->findShown(m_app.roleUuidNamed(QStringLiteral("Team Lead")));
        role.name = QStringLiteral("Team Leader");
        QCOMPARE(vlWaitFor(m_app.roles()->editCustomer(role)), VLWriteOutcome::Done);
        QTRY_COMPARE(profile->lineValue(QStringLiteral("Role")), QStringLiteral("Team Leader"));

        // Closing the editor without saving changes nothing; saving shows the saved user at once.
        QVERIFY(vlClick(profile, QStringLiteral("vlUserProfileEdit")));
        QTRY_VERIFY(openForm() && !openForm()->isLoading() && !openForm()->nameField()->text().isEmpty());
        QVERIFY(vlClick(qobject_cast<VLDialogUserCreate *>(m_app.dialog())->closeButton()->button()));
        QTRY_COMPARE(m_app.openDialogs(), 0);
        QCOMPARE(profile->lineValue(QStringLiteral("Name")), QStringLiteral("Jonas Keller"));
        QVERIFY(vlClick(profile, QStringLiteral("vlUserProfileEdit")));
        QTRY_VERIFY(openForm() && !openForm()->isLoading() && !openForm()->nameField()->text().isEmpty());
        retype(openForm()->nameField(), QStringLiteral("Jonas Keller-Roth"));
        QVERIFY(vlClick(openForm()->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.openDialogs(), 0, 10000);
        QTRY_COMPARE(profile->lineValue(QStringLiteral("Name")), QStringLiteral("Jonas Keller-Roth"));
        QCOMPARE(profile->header()->titleLabel()->text(), QStringLiteral("Jonas Keller-Roth"));
        QVERIFY(profile->lineValue(QStringLiteral("Last Login")) != QStringLiteral("06.03.2024 09:00:00"));

        // Delete: the profile closes, the confirmation shows over the list.
        QVERIFY(vlClick(profile, QStringLiteral("vlUserProfileDelete")));
        QTRY_VERIFY(usersPage());
        QTRY_VERIFY(qobject_cast<VLOkCancelDialogWidget *>(m_app.dialog()));
        QVERIFY(vlClick(m_app.dialog(), QStringLiteral("vlDialogCancelButton")));
        QTRY_COMPARE(m_app.openDialogs(), 0);
        QCOMPARE(int(m_app.users()->users().size()), 3);
    }

    void aDeleteOfASignedOutSessionIsNotToldOnTheLoginPage_data()
    {
        QTest::addColumn<bool>("fromProfile");
        QTest::newRow("card menu") << false;
        QTest::newRow("profile") << true;
    }

    // A delete still on its way when its account signs out, which the server then refuses: what
    // it ends with belongs to the session signed out, and the login page shows nothing of it to
    // whoever signs in next; the log says it instead.
    void aDeleteOfASignedOutSessionIsNotToldOnTheLoginPage()
    {
        QFETCH(bool, fromProfile);
        m_app.start(kCompany);
        openUsers();
        const QString name = QStringLiteral("Jonas Keller");
        if (fromProfile) {
            VLUserProfileScreen *profile = openProfileOf(name);
            QVERIFY(profile);
            QVERIFY(vlClick(profile, QStringLiteral("vlUserProfileDelete")));
        } else {
            QTRY_VERIFY(card<VLUserGridCardWidget>(name));
            chooseMenuEntry(card<VLUserGridCardWidget>(name)->menu(), 1);
        }
        QTRY_VERIFY(qobject_cast<VLOkCancelDialogWidget *>(m_app.dialog()));
        VLTestFault fault;
        fault.status = 500;
        fault.hold = true;
        fault.operationName = QStringLiteral("deleteUser");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, fault);
        QVERIFY(vlClick(m_app.dialog(), QStringLiteral("vlDialogConfirmButton")));
        QTRY_COMPARE_WITH_TIMEOUT(VLTestBackend::instance().heldCount(), 1, 10000);
        QTRY_COMPARE(m_app.openDialogs(), 0);

        vlWaitFor(m_app.auth()->logOut(), "the sign-out");
        QCOMPARE(m_app.nav().stackNames(), QStringList{QStringLiteral("/login")});
        VLLogCapture log(lcUi());
        QCOMPARE(VLTestBackend::instance().releaseHeld(), 1);
        // Either the delete's end is logged, or (wrongly) its message shows.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("a delete of a session signed out since")) || m_app.openDialogs() > 0,
                                 10000);
        QCOMPARE(m_app.openDialogs(), 0);
        QVERIFY(!serverRows("user", "name", name).empty());
    }

    void profileOfAUserThatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::newRow("unknown user") << "user_00000000-0000-4000-8000-000000000000";
        QTest::newRow("no user_uuid") << "";
    }

    // Says so with the shared message and offers the way back, instead of loading for ever.
    void profileOfAUserThatCannotBeLoaded()
    {
        QFETCH(QString, uuid);
        m_app.start(kCompany);
        VLRouteParams params;
        if (!uuid.isEmpty())
            params.insert(QStringLiteral("user_uuid"), uuid);
        auto opened = m_app.nav().toNamed(QStringLiteral("/users_management/profile"), params);
        auto *profile = qobject_cast<VLUserProfileScreen *>(m_app.page());
        QVERIFY(profile);
        QTRY_COMPARE_WITH_TIMEOUT(profile->loadView()->state(), VLRecordLoadView::State::Failed, 10000);
        QCOMPARE(profile->findChild<QLabel *>(QStringLiteral("vlRecordLoadFailedMessage"))->text(),
                 VLSharedTexts::loadFailed());
        QVERIFY(vlClick(profile->loadView()->backButton()));
        QTRY_COMPARE(m_app.nav().stackNames(), QStringList{"/dashboard"});
    }

    // A company of 10,000 users: the grid and the table build only what is in sight, follow the
    // page's scrolling to the last user, and switch without building a view per user.
    void tenThousandUsersScrollAndSwitch()
    {
        m_app.start(kCompany, Platform::Linux, [] {
            const ordered_json anna = serverRows("user", "email", QStringLiteral("anna.berger@velmora.test"))[0];
            ordered_json users = ordered_json::array();
            for (int i = 0; i < kMany; ++i) {
                ordered_json user = anna;
                user["uuid"] = QStringLiteral("user_bulk_%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
                user["name"] = QStringLiteral("Bulk User %1").arg(i).toStdString();
                user["email"] = QStringLiteral("bulk.%1@velmora.test").arg(i).toStdString();
                users.push_back(user);
            }
            VLTestBackend::instance().loadFixture({{"user", users}});
        });
        QCOMPARE(int(m_app.users()->users().size()), kMany + 3);
        openUsers();
        VLUsersManagementScreen *page = usersPage();
        QTRY_VERIFY(page->listBody());
        for (const char *body : {"vlUsersGrid", "vlUsersTable", "vlUsersGrid"}) {
            auto *view = qobject_cast<VLVirtualItemView *>(page->listBody());
            if (!view)
                view = qobject_cast<VLTableInvoicesWidget *>(page->listBody())->rowsView();
            QCOMPARE(page->listBody()->objectName(), QString::fromLatin1(body));
            QTRY_VERIFY(view->builtItemCount() > 0);
            QVERIFY2(view->builtItemCount() < 200, qPrintable(QString::number(view->builtItemCount())));
            QCOMPARE(view->itemCount(), kMany + 3);
            // Scrolled to the end of the page: the last user is built, the first ones are gone.
            // The page's height follows the new body once it is laid out: scrolled until it has.
            QTRY_VERIFY((scrollPage(view, true), view->builtIndexes().contains(kMany + 2)));
            QVERIFY(!view->builtIndexes().contains(0));
            QVERIFY(view->builtItemCount() < 200);
            scrollPage(view, false);
            QVERIFY(vlClick(page->switchButton()));
        }
    }
};

static const bool registeredTestUsersList = vlAddUsersScreensTests<TestUsersList>();

#include "tst_users_list.moc"
