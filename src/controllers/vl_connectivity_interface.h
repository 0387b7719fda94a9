#pragma once

// The device's connectivity check.
class VLConnectivityInterface {
public:
    virtual ~VLConnectivityInterface() = default;

    // False only when the device reports no connection of any kind; it does not test whether
    // the server is reachable.
    virtual bool hasConnection() = 0;
};
