// The user create/edit form: its checks, a save that fails, an edit of a user that cannot be
// loaded, and the own profile opened from the page frame.
#include "users_screens_tests.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_new_user_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "language/vl_translation.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_create.h"
#include "screens/home/users/vl_user_create_new_user_screen.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/home/users/vl_users_management_screen.h"
#include "screens/home/users/widgets/vl_user_editor_form.h"
#include "screens/shared/vl_record_load_view.h"
#include "support/vl_shown.h"
#include "support/vl_account_write_table.h"
#include "support/vl_click.h"
#include "support/vl_hung_storage.h"
#include "support/vl_log_capture.h"
#include "support/vl_test_backend.h"
#include "support/vl_screenshot.h"
#include "support/vl_wait.h"
#include "widgets/avatar/vl_circle_avatar_profile.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "vl_app.h"
#include "widgets/text/vl_elided_label.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

using namespace users_screens;
using vl_backend_rows::holdTheRequestAfterTheNextUpload;
using vl_backend_rows::looksLike;
using vl_backend_rows::storagePath;
using nlohmann::ordered_json;

namespace {

QString formText(const ordered_json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

} // namespace

class TestUserForm : public QObject {
    Q_OBJECT

    App m_app;

    // The form of the dialog or page on top.
    VLUserEditorForm *form()
    {
        if (auto *dialog = qobject_cast<VLDialogUserCreate *>(m_app.dialog()))
            return dialog->form();
        if (auto *page = qobject_cast<VLUserCreateNewUserScreen *>(m_app.page()))
            return page->form();
        return nullptr;
    }

    bool formReady() { return form() && !form()->isLoading(); }

    void openCreateForm()
    {
        m_app.openUsers();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersAddButton")));
        QTRY_VERIFY(formReady());
    }

    void openEditForm(const QString &email)
    {
        const QString uuid = m_app.userUuidWithEmail(email);
        vlStartDetached(
            [](QString id) -> QCoro::Task<> {
                co_await VLNavigator::instance().toNamed(
                    QStringLiteral("/users_management/new_user"),
                    {{QStringLiteral("type"), QStringLiteral("edited")}, {QStringLiteral("user_uuid"), id}});
            }(uuid),
            QStringLiteral("edit page"));
        QTRY_VERIFY_WITH_TIMEOUT(formReady() && !form()->nameField()->text().isEmpty(), 10000);
    }

    // Mia's edit page, or the create form with the role "Trainee" chosen.
    void openRowForm(bool edit)
    {
        if (edit) {
            openEditForm(QStringLiteral("mia.novak@velmora.test"));
            return;
        }
        openCreateForm();
        QVERIFY(choose(form()->roleField(), QStringLiteral("Trainee")));
    }

    int userRequests()
    {
        int count = 0;
        for (const ordered_json &request : VLTestBackend::instance().graphqlRequests()) {
            const QString document = formText(request["query"]).trimmed();
            count += document.startsWith(QLatin1String("mutation")) ? 1 : 0;
        }
        return count;
    }

    // The own profile from the page frame's profile menu.
    void openOwnProfile()
    {
        auto *menu = m_app.page()->findChild<VLPopUpDialogWidget *>(QStringLiteral("vlScaffoldProfileMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->width() > 0);
        QVERIFY(vlClick(menu));
        QTRY_VERIFY(menu->isMenuShown());
        QCOMPARE(menu->items()[0].text, QStringLiteral("Profile"));
        QVERIFY(vlClick(menu->menuBox(), QStringLiteral("vlPopupMenuItem_0")));
        QTRY_VERIFY(formReady());
        QVERIFY(form()->isOwnProfile());
        QVERIFY(form()->isEdited());
    }

private slots:
    void cleanup()
    {
        m_app.stop();
    }

    // A new user's generated password, and an edited user's stored one with the e-mail beside
    // it, show whole in their fields at the desktop's window sizes: the room for a field's text,
    // within its outline, padding and margins, holds the whole of it, so no dot or letter is cut.
    void thePasswordShowsWhole_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("edited");
        for (const QSize size : {QSize(960, 500), QSize(960, 1040), QSize(1024, 768), QSize(1280, 800)}) {
            for (const bool edited : {false, true})
                QTest::addRow("%dx%d %s", size.width(), size.height(), edited ? "edit" : "create") << size << edited;
        }
    }
    void thePasswordShowsWhole()
    {
        QFETCH(QSize, window);
        QFETCH(bool, edited);
        m_app.start(kCompany);
        QWidget *app = m_app.page()->window();
        app->resize(window);
        QTRY_COMPARE(app->size(), window);
        if (edited) {
            // As a card's "Edit User" opens it, over the list; the demo's longest e-mail address.
            m_app.openUsers();
            QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
            VLUserScreens::editUser(m_app.userUuidWithEmail(QStringLiteral("anna.berger@velmora.test")));
            QTRY_VERIFY_WITH_TIMEOUT(formReady() && form()->isEdited() && !form()->nameField()->text().isEmpty(), 10000);
        } else {
            openCreateForm();
        }
        QVERIFY(qobject_cast<VLDialogUserCreate *>(m_app.dialog()));
        QVERIFY(vlWaitForDialogsOpened());
        QList<QLineEdit *> whole{form()->passwordField()->lineEdit()};
        if (edited)
            whole << form()->emailField()->lineEdit();
        QCOMPARE(whole.first()->echoMode(), QLineEdit::Password);
        for (QLineEdit *edit : std::as_const(whole)) {
            const QString text = edit->text();
            QVERIFY(!text.isEmpty());
            QStyleOptionFrame option;
            option.initFrom(edit);
            const QChar dot(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, edit));
            const QString shown = edit->echoMode() == QLineEdit::Password ? QString(text.size(), dot) : text;
            const int needed = QFontMetrics(edit->font()).horizontalAdvance(shown);
            const auto room = [edit, option] {
                QStyleOptionFrame contents = option;
                contents.rect = edit->contentsRect();
                const QMargins margins = edit->textMargins();
                // The edit keeps 2 px of its own at each side of the text.
                return edit->style()->subElementRect(QStyle::SE_LineEditContents, &contents, edit).width()
                       - margins.left() - margins.right() - 2 * 2;
            };
            // Laid out as the dialog stands once opened: the stored user arrives after the opening.
            QTRY_VERIFY2(needed <= room(), qPrintable(QStringLiteral("\"%1\" needs %2 px and has %3")
                                                          .arg(shown).arg(needed).arg(room())));
        }
        VLScreenshot::save(app, QStringLiteral("user_form_password_") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // The checks run when "Create" is pressed; each failing field says why under it and nothing is
    // written; without a role the form says that one is needed and writes nothing either.
    void createChecksTheFieldsAndTheRole()
    {
        m_app.start(kCompany);
        openCreateForm();
        VLUserEditorForm *f = form();
        QCOMPARE(f->caption()->text(), QStringLiteral("Full Name"));
        VLTestBackend::instance().clearLogs();
        retype(f->nameField(), QStringLiteral("Lena"));
        QCOMPARE(f->caption()->text(), QStringLiteral("Lena"));
        retype(f->emailField(), QStringLiteral("lena@"));
        retype(f->passwordField(), QStringLiteral("1234567890123456"));
        QVERIFY(vlClick(f->actionButton()));
        QTRY_COMPARE(f->nameField()->errorText(), QStringLiteral("Must be at least 5 digits"));
        QCOMPARE(f->emailField()->errorText(), QStringLiteral("Invalid Email"));
        QCOMPARE(f->passwordField()->errorText(), VLTranslation::passwordTooLongKey());

        retype(f->nameField(), QStringLiteral("Lena Vogt"));
        retype(f->emailField(), QStringLiteral("lena.vogt@velmora.test"));
        retype(f->passwordField(), QStringLiteral("123456789012345"));
        QVERIFY(vlClick(f->actionButton()));
        QTRY_VERIFY(!f->actionButton()->isBusy());
        QCOMPARE(f->nameField()->errorText(), QString());
        QCOMPARE(f->passwordField()->errorText(), QString());
        // Valid but without a role: the form says so and stays, nothing is sent.
        QTRY_COMPARE(m_app.topMessage(),
                     qMakePair(VLSharedTexts::oops(),
                               QStringLiteral("Choose a role for Lena Vogt: a user cannot be saved without one.")));
        m_app.closeTopMessage();
        QCOMPARE(form(), f);
        QCOMPARE(userRequests(), 0);

        QVERIFY(choose(f->roleField(), QStringLiteral("Trainee")));
        QVERIFY(vlClick(f->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.openDialogs(), 0, 10000);
        const ordered_json rows = serverRows("user", "email", QStringLiteral("lena.vogt@velmora.test"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(formText(rows[0]["name"]), QStringLiteral("Lena Vogt"));
    }

    void failedSaveKeepsTheForm_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("edit");
        QTest::newRow("desktop create") << Platform::Linux << false;
        QTest::newRow("desktop edit") << Platform::Linux << true;
        QTest::newRow("phone create") << Platform::Android << false;
        QTest::newRow("phone edit") << Platform::Android << true;
    }

    // The server refuses the write: the shared "Oops" says so, the form stays open with what was
    // typed, and the next press saves.
    void failedSaveKeepsTheForm()
    {
        QFETCH(Platform, platform);
        QFETCH(bool, edit);
        m_app.start(kCompany, platform);
        openRowForm(edit);
        if (!edit)
            retype(form()->emailField(), QStringLiteral("lena.vogt@velmora.test"));
        VLUserEditorForm *f = form();
        retype(f->nameField(), QStringLiteral("Typed Name"));
        VLTestFault fault;
        fault.status = 500;
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, fault);
        QVERIFY(vlClick(f->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.topMessage(), qMakePair(VLSharedTexts::oops(), VLSharedTexts::saveServerError()), 10000);
        m_app.closeTopMessage();
        QCOMPARE(form(), f);
        QCOMPARE(f->nameField()->text(), QStringLiteral("Typed Name"));
        QVERIFY(f->nameField()->isEnabled());
        QVERIFY(serverRows("user", "name", QStringLiteral("Typed Name")).empty());

        QVERIFY(vlClick(f->actionButton()));
        QTRY_VERIFY_WITH_TIMEOUT(form() == nullptr, 10000);
        QCOMPARE(int(serverRows("user", "name", QStringLiteral("Typed Name")).size()), 1);
    }

    // An e-mail another account has: "Email in use" once and nothing after it (no "Oops" that
    // blames the connection); the form stays with what was typed, and no user row is written.
    void aTakenEmailIsSaidOnce_data() { failedSaveKeepsTheForm_data(); }
    void aTakenEmailIsSaidOnce()
    {
        QFETCH(Platform, platform);
        QFETCH(bool, edit);
        m_app.start(kCompany, platform);
        openRowForm(edit);
        VLUserEditorForm *f = form();
        retype(f->nameField(), QStringLiteral("Typed Name"));
        retype(f->emailField(), QStringLiteral("jonas.keller@velmora.test"));
        const int dialogs = m_app.openDialogs();
        const int running = vlDetachedRunning();
        VLTestBackend::instance().clearLogs();

        QVERIFY(vlClick(f->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.topMessage().first, QStringLiteral("Email in use"), 10000);
        m_app.closeTopMessage();
        QTRY_VERIFY_WITH_TIMEOUT(!f->actionButton()->isBusy(), 10000);
        // The save has ended and nothing else is shown or waiting to be.
        QTRY_COMPARE(vlDetachedRunning(), running);
        QCOMPARE(m_app.openDialogs(), dialogs);
        QCOMPARE(m_app.topMessage(), (QPair<QString, QString>()));
        QCOMPARE(form(), f);
        QCOMPARE(f->nameField()->text(), QStringLiteral("Typed Name"));
        QCOMPARE(f->emailField()->text(), QStringLiteral("jonas.keller@velmora.test"));
        QVERIFY(f->emailField()->isEnabled());
        QVERIFY(serverRows("user", "name", QStringLiteral("Typed Name")).empty());
        QCOMPARE(int(serverRows("user", "email", QStringLiteral("jonas.keller@velmora.test")).size()), 1);
    }

    void editOfAUserThatCannotBeLoaded_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("uuid");
        QTest::newRow("desktop, unknown user") << Platform::Linux << "user_00000000-0000-4000-8000-000000000000";
        QTest::newRow("phone, unknown user") << Platform::Android << "user_00000000-0000-4000-8000-000000000000";
        QTest::newRow("phone, no user_uuid") << Platform::Android << "";
    }

    // Says so as every kind does, with the shared "could not be loaded" outcome and its way back,
    // shows no title whose placeholder nothing fills, and cannot be saved over the new-user values.
    void editOfAUserThatCannotBeLoaded()
    {
        QFETCH(Platform, platform);
        QFETCH(QString, uuid);
        m_app.start(kCompany, platform);
        if (platform == Platform::Linux) {
            vlStartDetached([](QString id) -> QCoro::Task<> { co_await VLUserScreens::openEditor(id); }(uuid),
                            QStringLiteral("edit dialog"));
        } else {
            VLRouteParams params{{QStringLiteral("type"), QStringLiteral("edited")}};
            if (!uuid.isEmpty())
                params.insert(QStringLiteral("user_uuid"), uuid);
            auto opened = m_app.nav().toNamed(QStringLiteral("/users_management/new_user"), params);
        }
        QTRY_VERIFY_WITH_TIMEOUT(form() && form()->loadFailed(), 10000);
        VLUserEditorForm *f = form();
        QVERIFY(f->isEdited());
        QStringList shown;
        for (const QLabel *label : f->findChildren<QLabel *>()) {
            if (label->isVisible())
                shown << label->text();
        }
        QVERIFY2(!shown.join(QLatin1Char('\n')).contains(QLatin1Char('@')), qPrintable(shown.join(QLatin1String(" | "))));
        auto *load = f->findChild<VLRecordLoadView *>();
        QVERIFY(load);
        QCOMPARE(load->state(), VLRecordLoadView::State::Failed);
        QCOMPARE(load->failureMessage(), VLSharedTexts::loadFailed());
        QVERIFY(shown.contains(VLSharedTexts::loadFailed()));
        QVERIFY(!f->actionButton()->isVisible());
        QVERIFY(!f->actionButton()->hasAction());
        VLTestBackend::instance().clearLogs();
        QVERIFY(vlWaitForShown(f->actionButton()));
        QTest::mouseClick(f->actionButton(), Qt::LeftButton);
        QCOMPARE(userRequests(), 0);
        QCOMPARE(form(), f);
        // The way back closes the dialog, or leaves the page.
        QVERIFY(vlClick(load->backButton()));
        QTRY_VERIFY(form() == nullptr);
    }

    void whileTheUserLoadsNoTitleWaitsForItsName_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::newRow("desktop") << Platform::Linux;
        QTest::newRow("phone") << Platform::Android;
    }

    // Until the user to edit is here nothing names it: no title shows its placeholder unfilled.
    // Once it is, the title names it.
    void whileTheUserLoadsNoTitleWaitsForItsName()
    {
        QFETCH(Platform, platform);
        m_app.start(kCompany, platform);
        const QString uuid = m_app.userUuidWithEmail(QStringLiteral("jonas.keller@velmora.test"));
        VLTestFault held;
        held.hold = true;
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, held);
        if (platform == Platform::Linux) {
            vlStartDetached([](QString id) -> QCoro::Task<> { co_await VLUserScreens::openEditor(id); }(uuid),
                            QStringLiteral("edit dialog"));
        } else {
            auto opened = m_app.nav().toNamed(QStringLiteral("/users_management/new_user"),
                                              {{QStringLiteral("type"), QStringLiteral("edited")},
                                               {QStringLiteral("user_uuid"), uuid}});
        }
        QTRY_VERIFY_WITH_TIMEOUT(form() && form()->isLoading() && VLTestBackend::instance().heldCount() == 1, 10000);
        VLUserEditorForm *f = form();
        for (const QLabel *label : f->findChildren<QLabel *>())
            QVERIFY2(!label->isVisible() || !label->text().contains(QLatin1Char('@')), qPrintable(label->text()));
        QCOMPARE(VLTestBackend::instance().releaseHeld(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(formReady(), 10000);
        QVERIFY(f->header()->titleLabel()->isVisible());
        QCOMPARE(f->header()->titleLabel()->text(), QStringLiteral("Edit Jonas Keller"));
    }

    // A signed-in user picks a new picture in the own profile and saves: the stored row and the
    // signed-in copy both carry the picture's new address.
    // The caption under the picture: on the page the Name field's text, or "Full Name" while it
    // is empty; in the dialog the record's name (the new record's placeholder until a name is
    // typed, nothing once it is erased). A long name is cut with "…", and the form never grows
    // wider than its page or dialog.
    void captionAndALongName_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("ownProfile");
        QTest::addColumn<QString>("emptyCaption");
        QTest::newRow("create dialog") << int(Platform::Linux) << false << QString();
        QTest::newRow("own profile dialog") << int(Platform::Linux) << true << QString();
        QTest::newRow("create page") << int(Platform::Android) << false << QStringLiteral("Full Name");
    }
    void captionAndALongName()
    {
        QFETCH(int, platform);
        QFETCH(bool, ownProfile);
        QFETCH(QString, emptyCaption);
        m_app.start(ownProfile ? kAnna : kCompany, Platform(platform));
        if (ownProfile)
            openOwnProfile();
        else
            openCreateForm();
        VLUserEditorForm *f = form();
        QVERIFY(f);
        QCOMPARE(f->caption()->text(), ownProfile ? QStringLiteral("Anna Berger") : QStringLiteral("Full Name"));
        // The room the form has: the dialog's frame, or the page's column.
        QWidget *frame = qobject_cast<VLDialogUserCreate *>(m_app.dialog());
        QWidget *room = frame ? frame : f->parentWidget();
        QTRY_VERIFY(room->width() > 0 && f->isVisible());
        const int width = room->width();

        retype(f->nameField(), QStringLiteral("Lena"));
        QCOMPARE(f->caption()->text(), QStringLiteral("Lena"));
        retype(f->nameField(), QString());
        QCOMPARE(f->caption()->text(), emptyCaption);

        const QString longName = QStringLiteral("Maximiliane Theodora Wilhelmina von Hohenberg-Ulmer");
        QCOMPARE(longName.size(), 51);
        retype(f->nameField(), longName);
        QCOMPARE(f->caption()->text(), longName);
        QTRY_VERIFY(f->caption()->shownText().endsWith(QChar(0x2026)));
        QVERIFY(f->caption()->shownText().size() < 51);
        QCoreApplication::processEvents();
        QCOMPARE(room->width(), width);
        QVERIFY2(f->width() <= f->parentWidget()->width(),
                 qPrintable(QStringLiteral("form %1 wide in %2").arg(f->width()).arg(f->parentWidget()->width())));
        const QRect button(f->actionButton()->mapTo(f, QPoint()), f->actionButton()->size());
        QVERIFY(button.right() < f->width());
    }

    // The birthday and the role stand level, each as high as the text fields, and the birthday is
    // no wider than its column: the e-mail field's above it in the dialog, the drop-down's beside it.
    void birthdayAndRoleStandLevel_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QSize>("window");
        QTest::newRow("create dialog, 960x500") << int(Platform::Linux) << false << VLApp::desktopMinimumSize();
        QTest::newRow("edit dialog, 960x1040") << int(Platform::Linux) << true << QSize(960, 1040);
        QTest::newRow("create dialog, 1280x800") << int(Platform::Linux) << false << QSize(1280, 800);
        QTest::newRow("create page") << int(Platform::Android) << false << QSize(412, 860);
        QTest::newRow("edit page") << int(Platform::Android) << true << QSize(412, 860);
    }
    void birthdayAndRoleStandLevel()
    {
        QFETCH(int, platform);
        QFETCH(bool, edit);
        QFETCH(QSize, window);
        m_app.start(kCompany, Platform(platform));
        m_app.window()->resize(window);
        QTRY_COMPARE(m_app.window()->size(), window);
        if (edit) {
            const QString uuid = m_app.userUuidWithEmail(QStringLiteral("mia.novak@velmora.test"));
            vlStartDetached([](QString id) -> QCoro::Task<> { co_await VLUserScreens::openEditor(id); }(uuid),
                            QStringLiteral("user editor"));
            QTRY_VERIFY_WITH_TIMEOUT(formReady() && !form()->nameField()->text().isEmpty(), 10000);
        } else {
            openCreateForm();
        }
        VLUserEditorForm *f = form();
        QVERIFY(f);
        QWidget *birthday = f->birthdayField();
        QWidget *role = f->roleField();
        QWidget *email = f->emailField()->lineEdit();
        QTRY_VERIFY(birthday->isVisible() && role->isVisible() && birthday->width() > 0);
        QCoreApplication::processEvents();
        const auto box = [f](const QWidget *w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
        const QString where = QStringLiteral("birthday %1, role %2, e-mail %3")
                                  .arg(QDebug::toString(box(birthday)), QDebug::toString(box(role)),
                                       QDebug::toString(box(email)));
        QVERIFY2(box(birthday).top() == box(role).top() && box(birthday).bottom() == box(role).bottom(), qPrintable(where));
        QVERIFY2(birthday->height() == email->height(), qPrintable(where));
        QVERIFY2(std::abs(birthday->width() - role->width()) <= 1, qPrintable(where));
        if (Platform(platform) == Platform::Linux)
            QVERIFY2(birthday->width() <= email->width() && box(birthday).left() == box(email).left(), qPrintable(where));
        else
            QVERIFY2(box(birthday).right() < box(role).left(), qPrintable(where));
    }

    // The role's open list stays within the Create User dialog (within the window, on the phone's
    // page), however long a role's name: a name longer than the list is wide is cut with "…" at
    // its end and told whole by its tooltip.
    void theRoleListStaysWithinItsDialog_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QSize>("window");
        QTest::newRow("create dialog, 1280x800") << int(Platform::Linux) << QSize(1280, 800);
        QTest::newRow("create dialog, 960x500") << int(Platform::Linux) << VLApp::desktopMinimumSize();
        QTest::newRow("create page") << int(Platform::Android) << QSize(412, 860);
    }
    void theRoleListStaysWithinItsDialog()
    {
        QFETCH(int, platform);
        QFETCH(QSize, window);
        m_app.start(kCompany, Platform(platform));
        m_app.window()->resize(window);
        QTRY_COMPARE(m_app.window()->size(), window);
        VLRoleModel role = *m_app.roles()->findShown(m_app.roleUuidNamed(QStringLiteral("Team Lead")));
        role.name = kLongRoleName;
        QCOMPARE(vlWaitFor(m_app.roles()->editCustomer(role)), VLWriteOutcome::Done);
        openCreateForm();
        QVERIFY(vlWaitForDialogsOpened());
        VLDropDownWidget *roles = form()->roleField();
        QTRY_VERIFY(roles->findText(kLongRoleName) >= 0);
        const QStringList faults = openListFaults(roles);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void ownProfileSavesANewPicture()
    {
        m_app.start(kAnna);
        const QString uuid = m_app.auth()->authModel()->user_model->uuid;
        QVERIFY(serverRow("user", uuid)["image"].is_null());
        openOwnProfile();
        VLUserEditorForm *f = form();
        QCOMPARE(f->nameField()->text(), QStringLiteral("Anna Berger"));
        QVERIFY(!f->avatar()->hasPicture());
        m_app.picker()->image = pictureBytes();
        QVERIFY(vlClick(f->avatar()));
        QTRY_VERIFY(f->avatar()->hasPicture());
        QVERIFY(!f->editor()->newUser().imageBytes.isEmpty());
        // "Delete Photo" drops the picture picked here: the empty circle again, nothing to upload.
        QTRY_VERIFY(f->avatar()->hasBadge() && f->avatar()->badge()->isVisible());
        QVERIFY(vlClick(f->avatar()->badge()));
        QTRY_VERIFY(f->avatar()->badge()->isMenuShown());
        QVERIFY(vlClick(f->avatar()->badge()->menuBox(), QStringLiteral("vlPopupMenuItem_1")));
        QTRY_VERIFY(!f->avatar()->hasPicture());
        QVERIFY(f->editor()->newUser().imageBytes.isEmpty());
        // A tap on the empty circle picks a new picture.
        QTRY_VERIFY(f->avatar()->isVisible());
        QVERIFY(vlClick(f->avatar()));
        QTRY_VERIFY(f->avatar()->hasPicture());
        QVERIFY(!f->editor()->newUser().imageBytes.isEmpty());
        QVERIFY(vlClick(f->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.openDialogs(), 0, 10000);

        QTRY_VERIFY_WITH_TIMEOUT(serverRow("user", uuid)["image"].is_string(), 10000);
        const QString address = formText(serverRow("user", uuid)["image"]);
        QVERIFY2(address.endsWith(uuid + QStringLiteral(".jpg")), qPrintable(address));
        QVERIFY(QFile::exists(VLTestBackend::instance().storageRoot() + QLatin1Char('/')
                              + address.mid(address.indexOf(QStringLiteral("/files/")) + 7)));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.auth()->authModel()->user_model->image.value_or(QString()), address, 10000);
    }

    // The own profile's save is still on its way when its account signs out, and the server then
    // answers it with an error: what that save ends with belongs to the session signed out, and
    // the login page shows nothing of it to whoever signs in next.
    void aSaveOfASignedOutSessionIsNotToldOnTheLoginPage()
    {
        m_app.start(kAnna);
        openOwnProfile();
        VLUserEditorForm *f = form();
        retype(f->nameField(), QStringLiteral("Anna Signed Out"));
        VLTestFault fault;
        fault.status = 500;
        fault.hold = true;
        fault.operationName = QStringLiteral("editUser");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, fault);
        QVERIFY(vlClick(f->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(VLTestBackend::instance().heldCount(), 1, 10000);

        vlWaitFor(m_app.auth()->logOut(), "the sign-out");
        QCOMPARE(m_app.nav().stackNames(), QStringList{QStringLiteral("/login")});
        VLLogCapture log(lcUi());
        QCOMPARE(VLTestBackend::instance().releaseHeld(), 1);
        // Either the save's end is logged, or (wrongly) its message shows.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("signed out since")) || m_app.openDialogs() > 0, 10000);
        QCOMPARE(m_app.topMessage(), (QPair<QString, QString>()));
        QCOMPARE(m_app.openDialogs(), 0);
        QVERIFY(serverRows("user", "name", QStringLiteral("Anna Signed Out")).empty());
    }

    // The own profile's save of a new name waits for the server (its answer held), and the
    // person closes the profile meanwhile; the save then lands, its answer lost and found by its
    // read-back. With no form to hand it on, the page frame's name and the profile opened again
    // show the name the server holds.
    void anOwnProfileSavedAfterItsFormClosedShowsTheServersName()
    {
        m_app.start(kAnna);
        auto *topName = m_app.page()->findChild<VLElidedLabel *>(QStringLiteral("vlScaffoldName"));
        QVERIFY(topName);
        QCOMPARE(topName->text(), QStringLiteral("Anna Berger"));
        openOwnProfile();
        VLUserEditorForm *f = form();
        const QString typed = QStringLiteral("Anna Bergmann");
        retype(f->nameField(), typed);
        VLTestFault held;
        held.hold = true;
        held.dropAnswer = true;
        held.operationName = QStringLiteral("editUser");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, held);
        QVERIFY(vlClick(f->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(VLTestBackend::instance().heldCount(), 1, 10000);
        QVERIFY(vlClick(m_app.dialog()->findChild<VLCloseDialogWidget *>()->button()));
        QTRY_COMPARE(m_app.openDialogs(), 0);

        VLLogCapture log;
        QCOMPARE(VLTestBackend::instance().releaseHeld(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("found on the server: its answer was lost")), 10000);
        const QString uuid = m_app.auth()->authModel()->user_model->uuid;
        QCOMPARE(formText(serverRow("user", uuid)["name"]), typed);
        QTRY_COMPARE_WITH_TIMEOUT(topName->text(), typed, 10000);
        QCOMPARE(m_app.auth()->authModel()->user_model->name, typed);
        QCOMPARE(m_app.openDialogs(), 0);
        openOwnProfile();
        QCOMPARE(form()->nameField()->text(), typed);
    }

    // A user whose role lacks the edit flag: the own-profile save shows the not-allowed dialog
    // once and keeps the form with what was typed; nothing is written.
    void refusedOwnProfileKeepsTheForm()
    {
        m_app.start(kMia);
        const QString uuid = m_app.auth()->authModel()->user_model->uuid;
        const ordered_json before = serverRow("user", uuid);
        openOwnProfile();
        VLUserEditorForm *f = form();
        retype(f->nameField(), QStringLiteral("Mia Novakova"));
        QVERIFY(vlClick(f->actionButton()));
        QTRY_COMPARE(m_app.openDialogs(), 2);
        QCOMPARE(m_app.topMessage().first, QStringLiteral("Oops"));
        QVERIFY(m_app.topMessage().second.startsWith(QStringLiteral("You are not allowed")));
        m_app.closeTopMessage();
        QCOMPARE(m_app.openDialogs(), 1);
        QCOMPARE(form(), f);
        QCOMPARE(f->nameField()->text(), QStringLiteral("Mia Novakova"));
        QCOMPARE(serverRow("user", uuid), before);
        QCOMPARE(m_app.auth()->authModel()->user_model->name, QStringLiteral("Mia Novak"));
    }

    // ---- An editor open while a save of its user settles ------------------------------------

    void anOpenEditorFollowsASettledSave_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("savedBeforeItSettled");
        QTest::addColumn<bool>("nameTyped");
        for (const bool own : {true, false}) {
            const char *editor = own ? "own profile" : "user editor";
            for (const Platform platform : {Platform::Linux, Platform::Android}) {
                // The profile menu's dialog is the desktop's; the phone edits users on pages.
                if (own && platform == Platform::Android)
                    continue;
                const char *form = platform == Platform::Linux ? "desktop" : "phone";
                QTest::addRow("%s, %s, saved unchanged", editor, form) << own << platform << false << false;
                QTest::addRow("%s, %s, name typed", editor, form) << own << platform << false << true;
                QTest::addRow("%s, %s, saved before it settled", editor, form) << own << platform << true << false;
            }
        }
    }

    // A save of a new name, e-mail and password whose answer is lost and whose read-back goes
    // unanswered, from a second form (the own profile: the same one left and opened again while
    // the server stays silent, so it starts from the signed-in copy), leaves a form that shows the
    // old values. Once the server answers, that form shows the new ones, and a save from it keeps
    // them on both rows (the new password still signs in), whether it is pressed after the
    // follow-up settled or before; a name typed meanwhile is what is saved.
    void anOpenEditorFollowsASettledSave()
    {
        QFETCH(bool, own);
        QFETCH(Platform, platform);
        QFETCH(bool, savedBeforeItSettled);
        QFETCH(bool, nameTyped);
        m_app.start(kAnna, platform);
        const QString email = own ? QString::fromLatin1(kAnna.email) : QString::fromLatin1(kMia.email);
        const QString uuid = m_app.userUuidWithEmail(email);
        const QString oldName = formText(serverRow("user", uuid)["name"]);
        const QString newName = QStringLiteral("Anna Ownb");
        const QString newEmail = QStringLiteral("anna.ownb@velmora.test");
        const QString newPassword = QStringLiteral("Ownb.9876");

        // A phone shows one user editor at a time: there the save comes from elsewhere.
        const bool savedElsewhere = !own && platform == Platform::Android;
        VLUserEditorForm *f = nullptr;
        if (own) {
            openOwnProfile();
        } else {
            openEditForm(email);
            f = form();
            if (!savedElsewhere) {
                VLUserScreens::editUser(uuid);
                QTRY_VERIFY_WITH_TIMEOUT(form() != f && formReady() && !form()->nameField()->text().isEmpty(), 10000);
            }
        }
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editUser"), QStringLiteral("getUser"));
        if (savedElsewhere) {
            VLUserModel changed = *m_app.users()->findShown(uuid);
            changed.name = newName;
            changed.email = newEmail;
            changed.password = newPassword;
            QCOMPARE(vlWaitFor(m_app.users()->editUser(changed)), VLWriteOutcome::Unknown);
        } else {
            VLUserEditorForm *first = form();
            retype(first->nameField(), newName);
            retype(first->emailField(), newEmail);
            retype(first->passwordField(), newPassword);
            QVERIFY(vlClick(first->actionButton()));
            // The own profile is in no list: it is the profile that will show what the server holds.
            const QString unknown = own ? VLSharedTexts::ownProfileSaveUnknown() : VLSharedTexts::saveUnknown();
            QTRY_COMPARE_WITH_TIMEOUT(m_app.topMessage(), qMakePair(VLSharedTexts::oops(), unknown), 20000);
            m_app.closeTopMessage();
            leave(first);
            if (own)
                openOwnProfile();
            QVERIFY(form() != first);
            f = form();
        }
        QVERIFY(m_app.users()->hasPendingFollowUps());
        QCOMPARE(f->nameField()->text(), oldName);
        if (nameTyped)
            retype(f->nameField(), QStringLiteral("Anna Typed"));
        VLTestBackend::instance().clearFaults();
        if (!savedBeforeItSettled) {
            QTRY_COMPARE_WITH_TIMEOUT(f->emailField()->text(), newEmail, 20000);
            QCOMPARE(f->nameField()->text(), nameTyped ? QStringLiteral("Anna Typed") : newName);
            QCOMPARE(f->passwordField()->text(), newPassword);
        } else {
            // The row's point: the follow-up still runs as Save is pressed.
            QVERIFY(m_app.users()->hasPendingFollowUps());
            QCOMPARE(f->nameField()->text(), oldName);
        }
        QVERIFY(vlClick(f->actionButton()));
        QTRY_VERIFY_WITH_TIMEOUT(form() != f, 20000);

        vl_account_write_table::checkSavedAccount<VLUserModel>(
            QStringLiteral("user"), uuid, nameTyped ? QStringLiteral("Anna Typed") : newName, newEmail, newPassword);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!m_app.users()->hasPendingFollowUps());
        if (own)
            QTRY_COMPARE(m_app.auth()->authModel()->user_model->email, newEmail);
    }

    // A picture save held by the server after its upload, its dialog closed, and a second save of
    // the same user with another picture waiting behind it, its ring showing: the first is
    // refused, and the person is told so although its dialog is gone, as a notice that covers
    // nothing and names the user as that save had it; the second's dialog closes once its own
    // save lands.
    void aPictureSaveThatFailsAfterItsDialogClosedIsTold()
    {
        m_app.start(kAnna);
        const QString uuid = m_app.auth()->authModel()->user_model->uuid;
        openOwnProfile();
        VLUserEditorForm *first = form();
        retype(first->nameField(), QStringLiteral("Anna Second"));
        m_app.picker()->image = pictureBytes(QColor(200, 40, 60));
        QVERIFY(vlClick(first->avatar()));
        QTRY_VERIFY(first->avatar()->hasPicture());
        holdTheRequestAfterTheNextUpload();
        QVERIFY(vlClick(first->actionButton()));
        QTRY_COMPARE_WITH_TIMEOUT(VLTestBackend::instance().heldCount(), 1, 10000);
        leave(first);

        openOwnProfile();
        VLUserEditorForm *second = form();
        const QColor landing(40, 60, 210);
        m_app.picker()->image = pictureBytes(landing);
        QVERIFY(vlClick(second->avatar()));
        QTRY_VERIFY(second->avatar()->hasPicture());
        QVERIFY(vlClick(second->actionButton()));
        QVERIFY(second->actionButton()->isBusy());
        QCOMPARE(VLTestBackend::instance().releaseHeld(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(VLSnackBar::isShowing(), 20000);
        QCOMPARE(VLSnackBar::current()->title(), QStringLiteral("Anna Second"));
        QCOMPARE(VLSnackBar::current()->message(), VLKitTheme::text(VLSharedTexts::saveServerError()));
        QCOMPARE(m_app.topMessage(), (QPair<QString, QString>()));
        QTRY_VERIFY_WITH_TIMEOUT(form() == nullptr, 20000);
        QCOMPARE(m_app.openDialogs(), 0);
        const QString address = formText(serverRow("user", uuid)["image"]);
        QVERIFY(!address.isEmpty());
        QTRY_VERIFY(looksLike(QImage(storagePath(address)), landing));
    }

    // A picture save whose storage hangs, its dialog closed meanwhile: once the storage fails, the
    // person is told, as a notice that names the user as that save had it. A second save of the
    // same user, its dialog closed too, waits behind it and is refused by the server right after:
    // its notice follows the first instead of taking its place before it could be read.
    void aPictureSaveWhoseStorageHangsIsToldAfterItsDialogClosed_data()
    {
        QTest::addColumn<bool>("second");
        QTest::newRow("one save") << false;
        QTest::newRow("a second save refused behind it") << true;
    }

    void aPictureSaveWhoseStorageHangsIsToldAfterItsDialogClosed()
    {
        QFETCH(bool, second);
        // In place before the sign-in builds the repositories.
        std::optional<VLHungStorage> hung;
        m_app.start(kAnna, Platform::Linux, [&hung] { hung.emplace(); });
        VLHungStorage &storage = *hung;
        const QString uuid = m_app.auth()->authModel()->user_model->uuid;
        const QString oldName = formText(serverRow("user", uuid)["name"]);
        openOwnProfile();
        VLUserEditorForm *first = form();
        retype(first->nameField(), QStringLiteral("Anna Hung"));
        m_app.picker()->image = pictureBytes(QColor(200, 40, 60));
        QVERIFY(vlClick(first->avatar()));
        QTRY_VERIFY(first->avatar()->hasPicture());
        QVERIFY(vlClick(first->actionButton()));
        QTRY_VERIFY_WITH_TIMEOUT(storage.waiting() > 0, 10000);
        leave(first);

        QStringList expected{QStringLiteral("Anna Hung")};
        if (second) {
            openOwnProfile();
            VLUserEditorForm *next = form();
            retype(next->nameField(), QStringLiteral("Anna Twice"));
            VLTestFault refused;
            refused.status = 500;
            refused.operationName = QStringLiteral("editUser");
            VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, refused);
            QVERIFY(vlClick(next->actionButton()));
            QVERIFY(next->actionButton()->isBusy());
            leave(next);
            expected << QStringLiteral("Anna Twice");
        }
        QVERIFY(VLSnackBar::current() == nullptr);

        // Every notice shown, and those that another took the place of while they showed.
        QStringList told, cutShort;
        QPointer<VLSnackBar> seen;
        const QObject watching;
        const auto follow = [&] {
            VLSnackBar *bar = VLSnackBar::current();
            if (bar && bar != seen) {
                seen = bar;
                told << bar->title();
                QObject::connect(bar, &QObject::destroyed, &watching, [&cutShort, title = bar->title()] {
                    if (VLSnackBar::current())
                        cutShort << title;
                });
            }
            return told.size() >= expected.size() && !VLSnackBar::isShowing();
        };
        storage.fail();
        QTRY_VERIFY_WITH_TIMEOUT(follow(), 30000);
        QCOMPARE(told, expected);
        QCOMPARE(cutShort, QStringList());
        QCOMPARE(m_app.topMessage(), (QPair<QString, QString>()));
        QCOMPARE(formText(serverRow("user", uuid)["name"]), oldName);
    }

private:
    // Leaves the form as a person would: the dialog's close button, or back from the page.
    void leave(VLUserEditorForm *f)
    {
        if (auto *dialog = qobject_cast<VLDialogUserCreate *>(m_app.dialog()); dialog && dialog->form() == f) {
            QVERIFY(vlClick(dialog->closeButton()->button()));
            QTRY_COMPARE(m_app.openDialogs(), 0);
        } else {
            m_app.nav().back();
            QTRY_VERIFY(form() != f);
        }
    }
};

static const bool registeredTestUserForm = vlAddUsersScreensTests<TestUserForm>();

#include "tst_users_form.moc"
