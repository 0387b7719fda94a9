#include "controllers/sync/vl_account_list_controller.h"

#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"

VLAuthController *vlRegisteredSignIn()
{
    return VLRegistry::instance().tryFind<VLAuthController>();
}

void vlTakeOwnRecord(VLAuthController *signIn, const VLUserModel &record)
{
    signIn->takeOwnRecord(record);
}

void vlTakeOwnRecord(VLAuthController *signIn, const VLClientModel &record)
{
    signIn->takeOwnRecord(record);
}

void vlTellPushRefusedForEmail(const QString &name, bool added)
{
    VLUserMessages::current().showMessage(VLAuthHasuraRepository::emailInUseTitle,
                                          added ? VLSharedTexts::addRefusedForEmail() : VLSharedTexts::editRefusedForEmail(),
                                          {{QStringLiteral("name"), name}});
}
