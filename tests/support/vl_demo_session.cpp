#include "support/vl_demo_session.h"

#include "controllers/clients/vl_own_client_editor.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_own_user_editor.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "platform/vl_registry.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/role/vl_role_hasura_repository.h"
#include "repositories/api/hasura/user/vl_user_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/document/vl_document_repository_interface.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "repositories/local_db/vl_local_db_global.h"

#include "support/vl_backend_rows.h"
#include "support/vl_demo_run.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_wait.h"

#include <QTest>

#include <stdexcept>

namespace {

class AlwaysConnected final : public VLConnectivityInterface {
public:
    bool hasConnection() override { return true; }
};

} // namespace

VLDemoSession::VLDemoSession(OwnEditor ownEditor)
{
    vlResetDemoData();
    VLRegistry &registry = VLRegistry::instance();
    // Emptied before the messages and the sign-in controller are registered, so nothing from an
    // earlier session remains and the new entries are not removed.
    registry.reset();
    messages = &VLRecordingUserMessages::install();

    VLAuthController::Parts parts;
    parts.authRepository = std::make_shared<VLAuthHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLAuthLocalDBRepository>();
    parts.boxCleaner = std::make_unique<VLLocalDBGlobal>();
    parts.connectivity = std::make_unique<AlwaysConnected>();
    // With OwnEditor::None both editor parts stay null.
    if (ownEditor == OwnEditor::User)
        parts.userRepository = std::make_unique<VLOwnUserEditor>();
    else if (ownEditor == OwnEditor::Client)
        parts.clientRepository = std::make_unique<VLOwnClientEditor>();
    // Navigation does nothing here, as a session has no application window whose page could
    // change.
    parts.offAllNamed = [](const QString &) {};
    auth = registry.put(std::make_unique<VLAuthController>(std::move(parts)));
}

VLDemoSession::~VLDemoSession()
{
    // The controllers end here, so pointers copied from auth or roles must not be used after the
    // session.
    VLRegistry::instance().reset();
}

void VLDemoSession::signIn(const VLDemoAccount &account)
{
    if (!vlWaitFor(auth->getLogin(QString::fromLatin1(account.email), QString::fromLatin1(account.password))))
        throw std::runtime_error("the demo account did not sign in");
    // The sign-in can finish before its stamp is sent. Without this wait of up to ten seconds, the
    // late request could be counted by a test or use up a fault armed for another request.
    if (!QTest::qWaitFor([] { return !vl_backend_rows::requestsOf(QStringLiteral("mutation updateLogin")).empty(); },
                         10000))
        throw std::runtime_error("the last-login stamp did not reach the backend");
    // Written into the shared state, not into a copy, so controllers built before the sign-in hold
    // the same state as those built after it.
    context->companyUuid = auth->authModel()->company_uuid;
}

VLRolesController *VLDemoSession::putRoles()
{
    VLRolesController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLRoleHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
    parts.context = std::make_unique<VLTestListContext>(context);
    // The registry takes ownership and the returned pointer is kept, because makeUsers() hands it
    // on.
    roles = VLRegistry::instance().put(std::make_unique<VLRolesController>(std::move(parts)));
    return roles;
}

std::unique_ptr<VLUsersController> VLDemoSession::makeUsers(std::unique_ptr<VLDocumentRepositoryInterface> documents) const
{
    VLUsersController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLUserHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLUserLocalDBRepository>();
    parts.documentRepository = std::move(documents);
    parts.context = std::make_unique<VLTestListContext>(context);
    parts.authController = auth;
    // Null unless putRoles() ran first, so a test whose users need roles calls that before
    // makeUsers().
    parts.rolesController = roles;
    return std::make_unique<VLUsersController>(std::move(parts));
}

// Names are compared exactly, case included, and the first of several equal names wins.
QString vlRoleUuidNamed(const VLRolesController &roles, const QString &name)
{
    for (const VLRoleModel &role : roles.roles()) {
        if (role.name == name)
            return role.uuid;
    }
    return QString();
}
