/*
 * Gathers the user actions behind rows, cards and headers, along with the model, frame and row
 * list that the user pages share. An action such as create, edit or delete first asks the
 * controller for the permission, then starts a detached coroutine and returns at once. Create and
 * edit both end in openEditor, which describes the form as a dialog and as a route and leaves the
 * choice to the form opener. Deleting works on a copy of the listed user, so later changes to the
 * list do not affect it.
 */
#include "screens/home/users/vl_user_screens.h"

#include "controllers/users/vl_users_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_create.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_export.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_import.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_shown_list_model.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

#include <exception>

namespace {

const QString kProfileRoute = QStringLiteral("/users_management/profile");
const QString kEditorRoute = QStringLiteral("/users_management/new_user");

// Parameters are taken by value so they live in the coroutine; the guarded pointer turns null if
// the controller is destroyed before the body runs.
QCoro::Task<> removeUser(QPointer<VLUsersController> users, VLUserModel user)
{
    if (!users)
        co_return;
    co_await VLWriteMessages::deleted(users->deleteUser(std::move(user)));
}

// Looks the controller up only after the dialog has closed and accepts that there may be none,
// instead of holding a pointer across the wait.
QCoro::Task<> importThenDrop()
{
    co_await VLDialog::showDialog(new VLDialogUserImport);
    // Whatever way the dialog closed, the next import starts from nothing.
    if (VLUsersController *users = VLRegistry::instance().tryFind<VLUsersController>())
        users->setImportedUsers({});
}

} // namespace

VLUsersController *VLUserScreens::controller()
{
    return VLRegistry::instance().find<VLUsersController>();
}

// The two callbacks decide what a row shows; the parent is passed on to the model, tying its
// lifetime to that object.
VLUserScreens::Model *VLUserScreens::newModel(VLUsersController *controller, QObject *parent)
{
    Model::Fields fields;
    // Stored data: never translated.
    fields.title = [](const VLUserModel &user) { return user.name; };
    fields.subtitle = [](const VLUserModel &user) { return user.email; };
    return new Model(controller, std::move(fields), parent);
}

QCoro::Task<VLServerRecord<VLUserModel>> VLUserScreens::loadUser(QPointer<VLUsersController> users, QString uuid)
{
    return vlLoadRecord<VLUserModel>(users, std::move(uuid));
}

// Installs the layout on the page itself, so it may be called only once for each page and the page
// must not have a layout yet.
void VLUserScreens::frame(QWidget *page, QWidget *body, int mobileBarIndex)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(body, mobileBarIndex, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementmUser));
}

VLVirtualItemView *VLUserScreens::cardRows(QAbstractItemModel *model, std::function<QWidget *(int)> builder,
                                           QWidget *parent)
{
    auto *rows = new VLVirtualItemView(parent);
    rows->setColumnCount(1);
    rows->setItemHeight(65);
    rows->setSpacing(0, 15);
    // The view grows with its content: three rows need 3 * 65 + 2 * 15 = 225 in height.
    rows->setFitContentHeight(true);
    rows->setItemBuilder(std::move(builder));
    rows->setModel(model);
    return rows;
}

void VLUserScreens::openProfile(const QString &uuid)
{
    // The uuid is a parameter of the lambda, not a capture: parameters are copied into the
    // coroutine, while captures would vanish with the temporary lambda at the first suspension.
    vlStartDetached(
        [](QString id) -> QCoro::Task<> {
            co_await VLNavigator::instance().toNamed(kProfileRoute, {{QStringLiteral("user_uuid"), id}});
        }(uuid),
        QStringLiteral("user profile"));
}

// Checks no permission itself; createUser, editUser and the profile page do so before they call
// it.
QCoro::Task<QVariant> VLUserScreens::openEditor(std::optional<QString> uuid)
{
    VLFormTarget target;
    // Captures the uuid by value, as the dialog is built only when the opener calls this.
    target.dialog = [uuid] { return new VLDialogUserCreate(uuid, false); };
    target.route = kEditorRoute;
    // The page form reads these parameters: "edited" together with a uuid loads that user, while
    // "add" opens an empty form.
    if (uuid)
        target.params = {{QStringLiteral("type"), QStringLiteral("edited")}, {QStringLiteral("user_uuid"), *uuid}};
    else
        target.params = {{QStringLiteral("type"), QStringLiteral("add")}};
    co_return co_await VLFormOpener::open(std::move(target));
}

void VLUserScreens::createUser()
{
    VLUsersController *users = controller();
    if (!users->permissionCreateUser()) {
        VLUserMessages::current().showNotPermission();
        return;
    }
    // The form's result is dropped here; callers that need the saved user await openEditor
    // themselves.
    vlStartDetached([]() -> QCoro::Task<> { co_await openEditor(std::nullopt); }(), QStringLiteral("new user"));
}

void VLUserScreens::editUser(const QString &uuid)
{
    if (!controller()->permissionEditUser()) {
        VLUserMessages::current().showNotPermission();
        return;
    }
    vlStartDetached([](QString id) -> QCoro::Task<> { co_await openEditor(id); }(uuid), QStringLiteral("edit user"));
}

void VLUserScreens::deleteUser(const QString &uuid)
{
    VLUsersController *users = controller();
    // The permission is checked before the lookup, so a refused account gets the same message
    // whether or not the user is still listed.
    if (!users->permissionDeleteUser()) {
        VLUserMessages::current().showNotPermission();
        return;
    }
    // The user as the list holds it now; one that has left the list meanwhile is not asked about.
    std::optional<VLUserModel> user = users->findShown(uuid);
    if (!user) {
        qCWarning(lcUi).noquote() << "delete of" << uuid << "dropped: the user is no longer listed";
        return;
    }
    // The copy found above moves into the coroutine, which outlives this call.
    vlStartDetached(removeUser(users, std::move(*user)), QStringLiteral("delete user"));
}

VLUserCardActions VLUserScreens::cardActions()
{
    return VLUserCardActions{&VLUserScreens::openProfile, &VLUserScreens::editUser, &VLUserScreens::deleteUser};
}

void VLUserScreens::openImport()
{
    // Desktop does not use the form opener here, because the candidates have to be cleared after
    // the dialog closes and that needs a coroutine waiting for it.
    if (VLPlatformIdentify::isDesktop()) {
        vlStartDetached(importThenDrop(), QStringLiteral("user import"));
        return;
    }
    VLFormOpener::start({[] { return new VLDialogUserImport; }, QStringLiteral("/users_management/import")});
}

void VLUserScreens::openExport()
{
    // Nothing has to be cleaned up after an export, so the opener handles both the dialog and the
    // page.
    VLFormOpener::start({[] { return new VLDialogUserExport; }, QStringLiteral("/users_management/export")});
}
