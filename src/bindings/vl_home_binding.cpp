#include "bindings/vl_home_binding.h"

#include "controllers/clients/vl_clients_controller.h"
#include "controllers/clients/vl_own_client_editor.h"
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_own_user_editor.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "platform/vl_picture_revisions.h"
#include "platform/vl_registry.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "screens/home/clients/desktop_dialog/vl_dialog_client_create_new_client_screen.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_create.h"
#include "widgets/dialogs/vl_shell_user_messages.h"
#include "widgets/images/vl_network_image_cache.h"
#include "widgets/scaffold/vl_scaffold_widget.h"
#include "widgets/scaffold/vl_shell_access.h"
#include "widgets/update/vl_update_dialogs.h"

#include <memory>

void VLHomeBinding::dependencies()
{
    VLRegistry &registry = VLRegistry::instance();
    // Each run builds new instances; the registry keeps the first ones and drops the rest.
    registry.put(std::make_unique<VLCachedDB>());
    // The shell's messages and confirmations for the layers below the screens, and the update dialog.
    registry.put<VLUserMessages>(std::make_unique<VLShellUserMessages>());
    registry.put<VLUpdateDesktopDialogInterface>(std::make_unique<VLUpdateDialogs>());
    // Built once: the controller keeps the look and the language while it lives, so a page switch
    // neither reads them again nor re-applies them to every widget.
    if (!registry.hasInstance<VLThemeController>())
        registry.put(std::make_unique<VLThemeController>());
    // The sign-in state; a dropped one has only created the shared GraphQL connection. An own
    // profile is saved by the users or clients controller; the sign-in state takes the stored copy
    // from it.
    const bool firstAuth = !registry.hasInstance<VLAuthController>();
    VLAuthController *auth = registry.put(std::make_unique<VLAuthController>());
    if (firstAuth) {
        auth->setUserRepository(std::make_unique<VLOwnUserEditor>());
        auth->setClientRepository(std::make_unique<VLOwnClientEditor>());
    }
    // The pictures of the company signed out are neither shown to the next one nor kept: the cache
    // holds up to 64 MB of them. The count of their writings goes with them.
    QObject::connect(auth, &VLAuthController::signedOut, &VLNetworkImageCache::instance(), &VLNetworkImageCache::clear,
                     Qt::UniqueConnection);
    QObject::connect(auth, &VLAuthController::signedOut, &VLPictureRevisions::instance(), &VLPictureRevisions::clear,
                     Qt::UniqueConnection);
    // The list controllers, built at their first lookup (the dashboard's loads).
    registry.lazyPut<VLCustomersController>([] { return std::make_unique<VLCustomersController>(); });
    registry.lazyPut<VLRolesController>([] {
        auto roles = std::make_unique<VLRolesController>();
        // The shell's user and payroll entries follow the roles a user account holds.
        QObject::connect(roles.get(), &VLListControllerBase::shownChanged, roles.get(),
                         [] { VLShellAccess::rulesInputsChanged(); });
        return roles;
    });
    registry.lazyPut<VLUsersController>([] { return std::make_unique<VLUsersController>(); });
    registry.lazyPut<VLClientsController>([] { return std::make_unique<VLClientsController>(); });
    // The page frame's "Profile" entry: the account's own form over its own record.
    VLScaffoldWidget::setOwnProfileDialog(QStringLiteral("user"), [](const QString &ownId) -> QWidget * {
        return new VLDialogUserCreate(ownId, true);
    });
    VLScaffoldWidget::setOwnProfileDialog(QStringLiteral("client"), [](const QString &ownId) -> QWidget * {
        return new VLDialogClientCreateNewClient(ownId, true);
    });
    // The user and payroll entries of the side menu, the bottom bar and the settings page.
    if (!VLShellAccess::hasViewUserRule())
        VLShellAccess::setViewUserRule(
            [] { return VLUsersController::registeredPermission(VLUsersController::UserPermission::View); });
}
