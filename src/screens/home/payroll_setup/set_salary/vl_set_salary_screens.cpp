/*
 * Holds what the payroll screens share: the lookup of the users controller, the permission gates,
 * the openers and the route table. An opener with both forms fills a target with a dialog builder,
 * a route and the route's parameters, so the same data reaches a screen either through a captured
 * lambda or as route text. pageBuilder() is the other end of those routes and turns one back into
 * its page. No state is kept here; the controller is looked up again at each use.
 */
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"

#include "controllers/users/vl_users_controller.h"
#include "language/vl_shared_texts.h"
#include "models/vl_json_codec.h"
#include "models/vl_payroll_items.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "screens/home/payroll_setup/set_salary/internal_edits_modules/vl_payroll_item_edit_screen.h"
#include "screens/home/payroll_setup/set_salary/internal_edits_modules/vl_payroll_items_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_edit_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_management_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_profile_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_search_screen.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_payroll_items_view.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_hub_view.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_search_view.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_emp_edit_body.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_section_opener.h"
#include "screens/shared/vl_unloadable_page.h"
#include "screens/shared/vl_write_messages.h"

#include <QPointer>

using Json = nlohmann::ordered_json;

namespace {

// A dialog frame named after the screen it stands for.
QWidget *dialog(QWidget *content, const QString &name)
{
    // The name goes on the frame; the content's own object name is left alone.
    auto *body = new VLEmpEditBody(content);
    body->setObjectName(name);
    return body;
}

} // namespace

VLUsersController *VLSetSalaryScreens::controller()
{
    // Nothing is cached, and the callers in this file test the result for null.
    return VLRegistry::instance().find<VLUsersController>();
}

QCoro::Task<> VLSetSalaryScreens::openProfile(QString uuid)
{
    co_await VLNavigator::instance().toNamed(profileRoute(), {{userParameter(), uuid}});
}

void VLSetSalaryScreens::openSearch()
{
    // The dialog's search is built without the back option (false), while the page,
    // VLSetSalarySearchScreen, passes true.
    VLFormOpener::start({[] { return dialog(new VLSetSalarySearchView(false), QStringLiteral("VLSetSalarySearchDialog")); },
                         searchRoute()});
}

bool VLSetSalaryScreens::allowEdit()
{
    VLUsersController *users = controller();
    // No controller counts as no permission: a null lookup ends in the same message as a refused
    // flag.
    if (users && users->permissionEditUser())
        return true;
    VLUserMessages::current().showNotPermission();
    return false;
}

bool VLSetSalaryScreens::allowDelete()
{
    VLUsersController *users = controller();
    // A flag of its own, apart from the edit flag, so passing one gate says nothing about the
    // other.
    if (users && users->permissionDeleteUser())
        return true;
    VLUserMessages::current().showNotPermission();
    return false;
}

void VLSetSalaryScreens::openHub(QString uuid)
{
    // The gate comes before anything is built and has already told the person when it returns
    // false, so there is nothing more to show here.
    if (!allowEdit())
        return;
    // The uuid is given twice, captured by value for the dialog and as a route parameter for the
    // page. The opening is not awaited, so the builder must not refer to this function's locals.
    VLFormOpener::start({[uuid] {
                             return dialog(new VLSetSalaryHubView(uuid, VLSetSalaryHubView::Form::Dialog),
                                           QStringLiteral("VLSetSalaryEditDialog"));
                         },
                         hubRoute(),
                         {{QStringLiteral("type"), QStringLiteral("edited")}, {userParameter(), uuid}}});
}

QCoro::Task<> VLSetSalaryScreens::deleteUser(VLUserModel user)
{
    const QPointer<VLUsersController> users = controller();
    // Without a controller nothing is deleted and no message is shown.
    if (!users)
        co_return;
    co_await VLWriteMessages::deleted(users->deleteUser(std::move(user)));
}

QCoro::Task<> VLSetSalaryScreens::openItems(const VLPayrollKind *kind, QString userUuid)
{
    // The dialog builder starts empty and is filled below only for a kind that has dialogs; the
    // route is set for every kind.
    VLFormTarget target{{}, kind->listRoute(), {{userParameter(), userUuid}}};
    // Overtime has no desktop screens: without a dialog its list is a page on every form.
    if (kind->hasDialogs)
        target.dialog = [kind, userUuid] { return dialog(new VLPayrollItemsView(kind, userUuid), kind->listDialogClass); };
    co_await VLFormOpener::open(std::move(target));
}

QCoro::Task<> VLSetSalaryScreens::openEditor(const VLPayrollKind *kind, std::optional<Json> item,
                                             QString userName, VLSavingEditor::SaveHook save,
                                             std::function<void(VLSavingEditor *)> opened)
{
    // A missing item travels in the route as noItem() with the create flag "true"; a present one
    // as its compact JSON text with "false". The page form has only this text to work from, while
    // the dialog gets the captured item.
    const bool create = !item.has_value();
    VLFormTarget target{{}, kind->editRoute(),
                        {{kind->key, item ? QString::fromStdString(VLJsonCodec::compact(*item)) : noItem()},
                         {createParameter(), create ? QStringLiteral("true") : QStringLiteral("false")}}};
    if (kind->hasDialogs) {
        // The kind is captured as a pointer and must outlive the builder; the item is copied.
        target.dialog = [kind, item] {
            // A new item takes its id when the editor opens.
            const Json values = item ? *item : VLPayrollItems::blank(kind->key, VLPayrollItems::newId());
            // The first option is the same condition as `create` above, taken from the captured
            // item.
            return dialog(new VLDescriptorEditor(kind->editorOptions(!item, false), values), kind->editDialogClass);
        };
    }
    co_await VLSectionOpener::open(std::move(target), std::move(userName), std::move(save), std::move(opened));
}

void VLSetSalaryScreens::leaveUnloadable(QWidget *page)
{
    VLUnloadablePage::leave(page, listRoute());
}

std::optional<EmployeeSalary> VLSetSalaryScreens::firstSalary(const VLUserModel &user)
{
    // The test must come first, since front() of an empty list is undefined. The item is returned
    // by value, so it stays valid after the user record is gone.
    if (user.employee_salary.empty())
        return std::nullopt;
    return user.employee_salary.front();
}

std::function<QWidget *()> VLSetSalaryScreens::pageBuilder(const QString &route)
{
    // Routes are compared whole, so the order of the tests does not matter: the hub's route begins
    // with the profile's, which begins with the list's, yet none is taken for another.
    if (route == listRoute())
        return [] { return new VLSetSalaryManagementScreen; };
    if (route == searchRoute())
        return [] { return new VLSetSalarySearchScreen; };
    if (route == profileRoute())
        return [] { return new VLSetSalaryProfileScreen; };
    if (route == hubRoute())
        return [] { return new VLSetSalaryEditScreen; };
    for (const VLPayrollKind &kind : VLPayrollKinds::all()) {
        // The builders outlive the loop, so they capture a pointer to the table's entry; capturing
        // `kind` by value would copy the entry instead. The entries must therefore stay in place
        // for as long as a builder or its page is used.
        const VLPayrollKind *k = &kind;
        if (route == kind.listRoute())
            return [k] { return new VLPayrollItemsScreen(k); };
        if (route == kind.editRoute())
            return [k] { return new VLPayrollItemEditScreen(k); };
    }
    // An empty function tests as false, so a caller can tell an unknown route before calling;
    // calling it would throw std::bad_function_call.
    return {};
}
