#pragma once

#include "controllers/vl_connectivity_interface.h"

// Connectivity from QNetworkInformation. When no backend of it loads, the answer is true.
class VLNetworkConnectivity : public VLConnectivityInterface {
public:
    bool hasConnection() override;
};
