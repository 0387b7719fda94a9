/*
 * Gives the account list template its way to the sign-in state and to the user messages. A settled
 * record is handed over as it is; one found after a list change must first prove later than the
 * sign-in state's copy.
 */
#include "controllers/sync/vl_account_list_controller.h"

#include "controllers/sync/vl_device_picture.h"
#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"

#include <type_traits>

VLAuthController *vlRegisteredSignIn()
{
    return VLRegistry::instance().tryFind<VLAuthController>();
}

template<typename R>
void vlTakeOwnRecord(VLAuthController *signIn, const R &record)
{
    signIn->takeOwnRecord(record);
}

// The template bodies are visible only here, so a further record type needs its own instantiation
// or it will not link.
template void vlTakeOwnRecord(VLAuthController *, const VLUserModel &);
template void vlTakeOwnRecord(VLAuthController *, const VLClientModel &);

template<typename R>
void vlTakeNewerOwnRecord(VLAuthController *signIn, const std::function<const R *(const QString &)> &find)
{
    const std::optional<VLAuthModel> &auth = signIn->authModel();
    if (!auth)
        return;
    // Points into the sign-in state instead of copying; `if constexpr` is needed because the two
    // members differ in type.
    const std::optional<R> *own = nullptr;
    if constexpr (std::is_same_v<R, VLUserModel>)
        own = &auth->user_model;
    else
        own = &auth->client_model;
    if (!*own)
        return;
    // Only a later copy: in offline mode the device's own edit is later than the server's copy
    // until it is pushed.
    const R *stored = find((*own)->uuid);
    // Equal stamps hand nothing over, so repeated list changes do not pass the same record again.
    // The own copy's picture is carried along while the picture stamps match.
    if (stored && stored->synchronized_in > (*own)->synchronized_in)
        signIn->takeOwnRecord(vlKeepDevicePicture(*stored, *own));
}

template void vlTakeNewerOwnRecord(VLAuthController *, const std::function<const VLUserModel *(const QString &)> &);
template void vlTakeNewerOwnRecord(VLAuthController *, const std::function<const VLClientModel *(const QString &)> &);

void vlTellPushRefusedForEmail(const QString &name, bool added)
{
    VLUserMessages::current().showMessage(VLAuthHasuraRepository::emailInUseTitle,
                                          added ? VLSharedTexts::addRefusedForEmail() : VLSharedTexts::editRefusedForEmail(),
                                          {{QStringLiteral("name"), name}});
}
