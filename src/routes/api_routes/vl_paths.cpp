/*
 * Reads both values from the current build settings at every call, caching nothing.
 */
#include "routes/api_routes/vl_paths.h"

#include "platform/vl_build_settings.h"

QString VLPaths::hasuraSecret()
{
    return VLBuildSettings::current().hasuraSecret;
}

QString VLPaths::graphqlEndpoint()
{
    return VLBuildSettings::current().graphqlEndpoint;
}
