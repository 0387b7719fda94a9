/*
 * Asks the platform's reachability backend, loading it on first use; a missing backend or an
 * unknown state counts as connected.
 */
#include "controllers/vl_network_connectivity.h"

#include <QNetworkInformation>

bool VLNetworkConnectivity::hasConnection()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return true;
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        return true;
    return information->reachability() != QNetworkInformation::Reachability::Disconnected;
}
