#pragma once

#include <QCoroTask>
#include <QString>

// Decides whether a downloaded installer is the publisher's genuine one before anything starts
// it. An implementation that cannot decide answers false: an unverified file is never started.
class VLInstallerAuthenticityInterface {
public:
    virtual ~VLInstallerAuthenticityInterface() = default;
    virtual QCoro::Task<bool> isGenuine(QString path) = 0;
};
