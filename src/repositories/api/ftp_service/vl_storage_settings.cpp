/*
 * Copies the storage part of the build settings field by field into a value of its own, with no
 * check applied.
 */
#include "repositories/api/ftp_service/vl_storage_settings.h"

#include "platform/vl_build_settings.h"

VLStorageSettings VLStorageSettings::fromBuildSettings(const VLBuildSettings &settings)
{
    VLStorageSettings s;
    s.host = settings.storageHost;
    s.port = settings.storagePort;
    s.username = settings.storageUsername;
    s.password = settings.storagePassword;
    s.hostKey = settings.storageHostKey;
    s.baseUrl = settings.storageBaseUrl;
    return s;
}
