#include "controllers/sync/vl_account_list_controller.h"

#include "controllers/vl_auth_controller.h"
#include "platform/vl_registry.h"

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
