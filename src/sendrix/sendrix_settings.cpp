/*
 * Copies the relay address and mail account from the build settings; the remaining fields keep the
 * struct's defaults.
 */
#include "sendrix/sendrix_settings.h"

#include "platform/vl_build_settings.h"

SendrixSettings SendrixSettings::fromBuildSettings(const VLBuildSettings &settings)
{
    SendrixSettings s;
    s.relayAddress = settings.relayAddress;
    s.host = settings.mailHost;
    s.username = settings.mailUsername;
    s.password = settings.mailPassword;
    return s;
}
