#include "bindings/vl_home_binding.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "platform/vl_registry.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "screens/auth/vl_auth_dialogs.h"
#include "widgets/dialogs/vl_dialog_user_messages.h"
#include "widgets/scaffold/vl_document_dialogs.h"
#include "widgets/scaffold/vl_smtp_dialogs.h"
#include "widgets/update/vl_update_dialogs.h"

#include <memory>

void VLHomeBinding::dependencies()
{
    VLRegistry &registry = VLRegistry::instance();
    // Each run builds new instances; the registry keeps the first ones and drops the rest.
    registry.put(std::make_unique<VLCachedDB>());
    // The shell's dialogs for the sign-in messages, account mails, documents and the update check.
    registry.put<VLAuthDialogsInterface>(std::make_unique<VLAuthDialogs>());
    registry.put<VLSMTPDialogInterface>(std::make_unique<VLSMTPDialogs>());
    registry.put<VLDocumentDialogInterface>(std::make_unique<VLDocumentDialogs>());
    registry.put<VLUpdateDesktopDialogInterface>(std::make_unique<VLUpdateDialogs>());
    // What controllers ask of the person at the screen (messages, confirmations).
    registry.put<VLUserMessages>(std::make_unique<VLDialogUserMessages>());
    // A dropped theme controller has already re-applied the stored look and language.
    registry.put(std::make_unique<VLThemeController>());
    // The sign-in state; a dropped one has only created the shared GraphQL connection.
    registry.put(std::make_unique<VLAuthController>());
    // The list controllers, built at their first lookup (the dashboard's loads).
    registry.lazyPut<VLCustomersController>([] { return std::make_unique<VLCustomersController>(); });
    registry.lazyPut<VLRolesController>([] { return std::make_unique<VLRolesController>(); });
}
