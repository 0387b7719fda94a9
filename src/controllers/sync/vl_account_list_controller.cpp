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

template<typename R>
void vlTakeOwnRecord(VLAuthController *signIn, const R &record)
{
    signIn->takeOwnRecord(record);
}

template void vlTakeOwnRecord(VLAuthController *, const VLUserModel &);
template void vlTakeOwnRecord(VLAuthController *, const VLClientModel &);

void vlTellPushRefusedForEmail(const QString &name, bool added)
{
    VLUserMessages::current().showMessage(VLAuthHasuraRepository::emailInUseTitle,
                                          added ? VLSharedTexts::addRefusedForEmail() : VLSharedTexts::editRefusedForEmail(),
                                          {{QStringLiteral("name"), name}});
}
