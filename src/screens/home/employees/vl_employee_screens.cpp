/*
 * Opens the employee pages and dialogs for other screens and builds the models their lists show.
 * The class keeps no state of its own: the controller is looked up at the moment of use, and users
 * are passed around by uuid. Work that must not hold up the caller goes through start();
 * openEditHub() and deleteEmployee() are coroutines that a caller can await or hand to start().
 */
#include "screens/home/employees/vl_employee_screens.h"

#include "controllers/users/vl_users_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "screens/home/employees/edit_employees_dialogs/vl_employee_edit_dialog.h"
#include "screens/home/employees/edit_employees_dialogs/vl_employee_search_dialog.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_shown_list_model.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"

#include <QPointer>

VLUsersController *VLEmployeeScreens::controller()
{
    return VLRegistry::instance().find<VLUsersController>();
}

VLEmployeeScreens::Model *VLEmployeeScreens::newModel(VLUsersController *controller, QObject *parent)
{
    Model::Fields fields;
    // Names are stored data: never translated.
    fields.title = [](const VLUserModel &user) { return user.name; };
    return new Model(controller, std::move(fields), parent);
}

VLEmployeeScreens::Model *VLEmployeeScreens::newPickerModel(VLUsersController *controller, QObject *parent)
{
    Model *model = newModel(controller, parent);
    model->indexTitles();
    return model;
}

namespace {

// A page of one user, opened on top and not awaited.
void openUserPage(const QString &route, const QString &uuid)
{
    // The route and uuid go in as coroutine parameters, not lambda captures: parameters are copied
    // into the coroutine frame, while the lambda object itself is gone after this statement, when
    // the page may still be open.
    VLEmployeeScreens::start([](QString page, QString id) -> QCoro::Task<> {
        co_await VLNavigator::instance().toNamed(page, {{QStringLiteral("user_uuid"), id}});
    }(route, uuid),
                             route);
}

} // namespace

void VLEmployeeScreens::openProfile(const QString &uuid)
{
    openUserPage(QStringLiteral("/employees_management/profile"), uuid);
}

void VLEmployeeScreens::openUserProfile(const QString &uuid)
{
    openUserPage(QStringLiteral("/users_management/profile"), uuid);
}

void VLEmployeeScreens::openSearch()
{
    VLFormOpener::start({[] { return new VLEmployeeSearchDialog; }, QStringLiteral("/employees_management/search")});
}

QCoro::Task<> VLEmployeeScreens::openEditHub(QString uuid)
{
    VLUsersController *users = controller();
    // A controller that is not there is treated like a missing permission, so the person still
    // gets a message.
    if (!users || !users->permissionEditUser()) {
        VLUserMessages::current().showNotPermission();
        co_return;
    }
    if (VLPlatformIdentify::isDesktop()) {
        // The hub is not awaited: its opener goes on at once.
        start([](QString id) -> QCoro::Task<> { co_await VLDialog::showDialog(new VLEmployeeEditDialog(id)); }(uuid),
              QStringLiteral("employee edit dialog"));
        // An awaiting caller resumes here while the dialog is still open; on the page branch below
        // it resumes after toNamed() finishes.
        co_return;
    }
    co_await VLNavigator::instance().toNamed(QStringLiteral("/employees_management/edit"),
                                             {{QStringLiteral("type"), QStringLiteral("edited")},
                                              {QStringLiteral("user_uuid"), uuid}});
}

QCoro::Task<> VLEmployeeScreens::deleteEmployee(QString uuid, std::optional<VLUserModel> known)
{
    const QPointer<VLUsersController> users = controller();
    if (!users)
        co_return;
    // The shown record wins over `known`, which a page may have loaded some time ago. When neither
    // exists, as for a list row whose user has since left the shown list, the task ends without a
    // message.
    std::optional<VLUserModel> user = users->findShown(uuid);
    if (!user)
        user = std::move(known);
    if (!user)
        co_return;
    co_await VLWriteMessages::deleted(users->deleteUser(*user));
}

void VLEmployeeScreens::start(QCoro::Task<> task, const QString &what)
{
    vlStartDetached(std::move(task), what);
}
