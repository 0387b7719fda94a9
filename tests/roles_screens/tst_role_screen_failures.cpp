// What the role screens do when something goes wrong: a save or delete the server refuses, an
// editor or details page for a role that cannot be loaded (or a route without its role), and
// stored names in another language. Both forms.
#include "controllers/roles/vl_new_role_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "screens/home/roles/desktop_dialogs/vl_dialog_edit_add_role_management.h"
#include "screens/home/roles/vl_role_view_infos_screen.h"
#include "screens/home/roles/widgets/vl_role_editor_form.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_record_tile_widget.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include "vl_role_screens_test_base.h"
#include "support/vl_click.h"
#include "support/vl_test_classes.h"

#include <QLabel>
#include <QtTest>

using H = VLRoleScreensHarness;
using nlohmann::ordered_json;

namespace {

VLTestBackend &failuresBackend()
{
    return VLTestBackend::instance();
}

bool failuresDesktopForm()
{
    return VLPlatformIdentify::isDesktop();
}

VLRoleViewInfosScreen *failuresDetails()
{
    return qobject_cast<VLRoleViewInfosScreen *>(H::page());
}

// The GraphQL mutations the backend received since the last clearLogs().
int mutations()
{
    int count = 0;
    for (const ordered_json &request : failuresBackend().graphqlRequests()) {
        if (request["query"].is_string() && request["query"].get<std::string>().find("mutation") != std::string::npos)
            ++count;
    }
    return count;
}

// The one-button message shown now, as "title: message", or empty.
QString shownMessage()
{
    auto *message = qobject_cast<VLOkDialogWidget *>(H::dialog());
    return message ? message->title() + QStringLiteral(": ") + message->message() : QString();
}

// Opens the editor for a role the way the details page does, without the details page.
void openEditorFor(const std::optional<QString> &uuid)
{
    if (failuresDesktopForm()) {
        vlStartDetached([](std::optional<QString> u) -> QCoro::Task<> {
            co_await VLDialog::showDialog(new VLDialogEditAddRoleManagement(u));
        }(uuid), QStringLiteral("test editor"));
        return;
    }
    VLRouteParams params{{"type", uuid ? "edited" : "add"}};
    if (uuid)
        params.insert(QStringLiteral("role_uuid"), *uuid);
    H::open(QStringLiteral("/roles/edit-create"), params);
}

} // namespace

class TestRoleScreenFailures : public VLRoleScreensTestBase {
    Q_OBJECT

protected:
    // Each test starts on the role list.
    void prepare() override
    {
        H::open(QStringLiteral("/roles"));
        QTRY_COMPARE(H::route(), QStringLiteral("/roles"));
    }

private slots:
    // The message says whether the server answered with an error or no answer came.
    void aFailedSaveShowsOopsAndKeepsTheForm_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("answered");
        QTest::newRow("create, error answer") << false << true;
        QTest::newRow("edit, error answer") << true << true;
        QTest::newRow("create, no answer") << false << false;
        QTest::newRow("edit, no answer") << true << false;
    }

    void aFailedSaveShowsOopsAndKeepsTheForm()
    {
        QFETCH(bool, edit);
        QFETCH(bool, answered);
        openEditorFor(edit ? std::optional<QString>(QStringLiteral("role_manager")) : std::nullopt);
        QTRY_VERIFY(H::editor() && !H::editor()->isLoading());
        VLRoleEditorForm *form = H::editor();
        H::typeInto(form->nameField(), QStringLiteral("Typed Name"));
        QVERIFY(H::tapPermission(form, "user", 0));
        const VLRecordList<VLRoleModel> before = m_h.roles()->roles();
        const QString uuid = form->newRoleController()->editedRole().uuid;
        // The server's answer is slow and then an error, or none: while it is on its way nothing
        // can start a second save or change the role.
        VLTestFault fault{.delayMs = 300};
        if (answered)
            fault.status = 500;
        else
            fault.drop = true;
        failuresBackend().injectFault(QStringLiteral("graphql"), 1, fault);
        QVERIFY(vlClick(form->actionButton()));
        QVERIFY(form->actionButton()->isBusy());
        QVERIFY(!form->nameField()->isEnabled());
        QVERIFY(!form->moduleArea()->isEnabled());
        if (form->trashButton())
            QVERIFY(!form->trashButton()->isEnabled());

        QTRY_COMPARE(shownMessage(), VLSharedTexts::oops() + QStringLiteral(": ")
                                         + (answered ? VLSharedTexts::saveServerError() : VLSharedTexts::saveFailed()));
        // The form is still open with what was typed, and usable again.
        QCOMPARE(H::editor(), form);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Typed Name"));
        QVERIFY(form->newRoleController()->flag(VLRoleModule::staff, "user", "view"));
        QVERIFY(form->nameField()->isEnabled());
        QVERIFY(form->moduleArea()->isEnabled());
        QVERIFY(!form->actionButton()->isBusy());
        // Nothing changed on the server or in the lists.
        QCOMPARE(m_h.roles()->roles(), before);
        if (edit)
            QCOMPARE(H::serverRow(uuid)["name"], "Manager");
        else
            QVERIFY(H::serverRow(uuid).is_null());

        // After "Ok" the same form saves.
        QVERIFY(vlClick(H::dialog()->findChild<QWidget *>("vlDialogOkButton")));
        QTRY_COMPARE(H::editor(), form);
        QVERIFY(vlClick(form->actionButton()));
        QTRY_VERIFY(!H::editor());
        QCOMPARE(H::serverRow(uuid)["name"], "Typed Name");
    }

    // A save whose answer is lost and whose read-back goes unanswered: a message of its own, and
    // the form keeps what was typed. Closed, it leaves the details page as it was; once the
    // server answers again, the page shows the role as the server holds it, with nothing done.
    void anUnknownSaveReachesTheDetailsPageOnceSettled()
    {
        H::open(QStringLiteral("/roles/view_infos"), {{"role_uuid", "role_manager"}});
        QTRY_VERIFY(failuresDetails() && failuresDetails()->role());
        VLRoleViewInfosScreen *details = failuresDetails();
        QVERIFY(vlClick(details->findChild<QWidget *>("vlRoleEditButton")));
        QTRY_VERIFY(H::editor() && !H::editor()->isLoading());
        VLRoleEditorForm *form = H::editor();
        H::typeInto(form->nameField(), QStringLiteral("Head Manager"));
        failuresBackend().injectFault(QStringLiteral("graphql"), 1,
                                      VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("editRole")});
        failuresBackend().injectFault(QStringLiteral("graphql"), 1000,
                                      VLTestFault{.drop = true, .operationName = QStringLiteral("getRole")});
        QVERIFY(vlClick(form->actionButton()));
        QTRY_COMPARE(shownMessage(), VLSharedTexts::oops() + QStringLiteral(": ") + VLSharedTexts::saveUnknown());
        QCOMPARE(H::editor(), form);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Head Manager"));
        QCOMPARE(H::serverRow(QStringLiteral("role_manager"))["name"], "Head Manager");
        QVERIFY(vlClick(H::dialog()->findChild<QWidget *>("vlDialogOkButton")));
        QTRY_COMPARE(H::editor(), form);
        if (failuresDesktopForm())
            QVERIFY(vlClick(H::dialog()->findChild<QWidget *>("vlCloseDialogButton")));
        else
            VLNavigator::instance().back();
        QTRY_VERIFY(!H::editor());
        QTRY_COMPARE(failuresDetails(), details);
        QCOMPARE(details->header()->titleLabel()->text(), QStringLiteral("Manager"));

        failuresBackend().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(details->header()->titleLabel()->text(), QStringLiteral("Head Manager"), 20000);
        QCOMPARE(details->role()->name, QStringLiteral("Head Manager"));
    }

    void anEditorForARoleThatCannotBeLoadedWritesNothing_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("serverError");
        QTest::newRow("unknown role") << "role_gone" << false;
        QTest::newRow("no role given") << "" << false;
        QTest::newRow("server error") << "role_manager" << true;
    }

    void anEditorForARoleThatCannotBeLoadedWritesNothing()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, serverError);
        if (serverError)
            failuresBackend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500});
        if (uuid.isEmpty()) {
            // Only the page can be opened without a role: "edited" without "role_uuid".
            H::open(QStringLiteral("/roles/edit-create"), {{"type", "edited"}});
        } else {
            openEditorFor(uuid);
        }
        QTRY_VERIFY(H::editor() && H::editor()->loadFailed());
        VLRoleEditorForm *form = H::editor();
        QVERIFY(form->isEdited());
        QCOMPARE(form->actionButton()->label(), QStringLiteral("Save"));
        QVERIFY(!form->actionButton()->hasAction());
        auto *message = form->findChild<QLabel *>("vlRoleEditorLoadFailed");
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), serverError ? VLSharedTexts::recordServerError() : VLSharedTexts::loadFailed());
        if (!serverError)
            m_h.screenshots(QStringLiteral("editor_not_loaded"));
        failuresBackend().clearLogs();
        // "Save" does nothing; the page's trash button is disabled.
        QVERIFY(vlClick(form->actionButton()));
        if (form->trashButton())
            QVERIFY(!form->trashButton()->isEnabled());
        QCoreApplication::processEvents();
        // No confirmation, no message: the form stays as it is.
        QCOMPARE(H::editor(), form);
        QCOMPARE(VLDialog::openCount(), failuresDesktopForm() && !uuid.isEmpty() ? 1 : 0);
        QCOMPARE(mutations(), 0);
        QCOMPARE(m_h.roles()->roles().size(), std::size_t(6));
    }

    void detailsOfARoleThatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("serverError");
        QTest::newRow("unknown role") << "role_gone" << false;
        QTest::newRow("no role given") << "" << false;
        QTest::newRow("server error") << "role_manager" << true;
    }

    void detailsOfARoleThatCannotBeLoaded()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, serverError);
        if (serverError)
            failuresBackend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500});
        H::open(QStringLiteral("/roles/view_infos"), uuid.isEmpty() ? VLRouteParams{} : VLRouteParams{{"role_uuid", uuid}});
        QTRY_VERIFY(failuresDetails());
        // Not a progress ring for ever: the shared message with the way back.
        QTRY_COMPARE(failuresDetails()->loadView()->state(), VLRecordLoadView::State::Failed);
        // A server that answered with an error is not a role that may have been deleted.
        QCOMPARE(failuresDetails()->findChild<QLabel *>("vlRecordLoadFailedMessage")->text(),
                 serverError ? VLSharedTexts::recordServerError() : VLSharedTexts::loadFailed());
        QVERIFY(!failuresDetails()->role());
        if (uuid.isEmpty())
            m_h.screenshots(QStringLiteral("details_not_loaded"));
        QVERIFY(vlClick(failuresDetails()->loadView()->backButton()));
        QTRY_COMPARE(H::route(), QStringLiteral("/roles"));
        QCOMPARE(VLNavigator::instance().stackNames(), (QStringList{"/dashboard", "/roles"}));
    }

    void theWayBackOfALonePageLeadsToTheList()
    {
        VLNavigator::instance().offAllNamed(QStringLiteral("/roles/view_infos"), {{"role_uuid", "role_gone"}});
        QTRY_COMPARE(failuresDetails()->loadView()->state(), VLRecordLoadView::State::Failed);
        QVERIFY(vlClick(failuresDetails()->loadView()->backButton()));
        QTRY_COMPARE(VLNavigator::instance().stackNames(), QStringList{"/roles"});
    }

    void aFailedDeleteShowsOops_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("error answer") << true;
        QTest::newRow("no answer") << false;
    }

    void aFailedDeleteShowsOops()
    {
        QFETCH(bool, answered);
        VLGridWidget *list = H::grid(H::page());
        QTRY_VERIFY(H::tile(list, "ACCOUNTS"));
        QVERIFY(vlClick(H::tile(list, "ACCOUNTS")));
        QTRY_VERIFY(failuresDetails() && failuresDetails()->role());
        QVERIFY(vlClick(failuresDetails()->findChild<QWidget *>("vlRoleDeleteButton")));
        QTRY_VERIFY(H::dialog() && H::dialog()->findChild<QWidget *>("vlDialogConfirmButton"));
        failuresBackend().injectFault(QStringLiteral("graphql"), 1,
                                      answered ? VLTestFault{.status = 500} : VLTestFault{.drop = true});
        QVERIFY(vlClick(H::dialog()->findChild<QWidget *>("vlDialogConfirmButton")));
        QTRY_COMPARE(shownMessage(), VLSharedTexts::oops() + QStringLiteral(": ")
                                         + (answered ? VLSharedTexts::deleteServerError() : VLSharedTexts::deleteFailed()));
        QVERIFY(!H::serverRow(QStringLiteral("role_accounts")).is_null());
        QVERIFY(m_h.roles()->findShown(QStringLiteral("role_accounts")));
    }

    void storedNamesAreNeverTranslated()
    {
        // A role whose name is also a translation key.
        const VLRoleModel named = H::role(QStringLiteral("role_named_role"), QStringLiteral("Role"), [](VLRoleModel &r) {
            r.staff->setFlag("role", "delete", true);
        });
        QCOMPARE(vlWaitFor(m_h.roles()->addRole(named)), VLWriteOutcome::Done);
        H::setLanguage(QStringLiteral("de_DE"));
        QTRY_COMPARE(H::route(), QStringLiteral("/roles"));
        VLGridWidget *list = H::grid(H::page());
        QTRY_VERIFY(H::tile(list, "ROLE"));
        QCOMPARE(H::tile(list, "ROLE")->shownSubtitle(), QStringLiteral("1 Permissions"));
        QVERIFY(vlClick(H::tile(list, "ROLE")));
        QTRY_VERIFY(failuresDetails() && failuresDetails()->role());
        QCOMPARE(failuresDetails()->header()->titleLabel()->text(), QStringLiteral("Role"));
        QVERIFY(vlClick(failuresDetails()->findChild<QWidget *>("vlRoleEditButton")));
        QTRY_VERIFY(H::editor() && !H::editor()->isLoading());
        QCOMPARE(H::editor()->header()->titleLabel()->text(), QStringLiteral("Edit Role - Role"));
        QCOMPARE(H::editor()->nameField()->text(), QStringLiteral("Role"));
    }
};

static const bool registeredTestRoleScreenFailures = vlAddTestClass<TestRoleScreenFailures>();

#include "tst_role_screen_failures.moc"
