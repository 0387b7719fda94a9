#include "controllers/sync/vl_account_list_controller.h"

#include "controllers/vl_auth_controller.h"
#include "platform/vl_registry.h"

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
