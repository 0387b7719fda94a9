#pragma once

#include "platform/vl_build_settings.h"

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// While it lives, the settings of the running build point the storage at a server on this machine
// that takes every connection and never says a word, as a storage that hangs: each storage step
// of the repositories built meanwhile waits on it. fail() ends the hang as a storage that went
// away: every connection held is closed, and so is each one that comes later, so the steps
// waiting fail at once. The settings go back when it ends.
class VLHungStorage {
public:
    VLHungStorage();
    ~VLHungStorage();
    VLHungStorage(const VLHungStorage &) = delete;
    VLHungStorage &operator=(const VLHungStorage &) = delete;

    // Connections held unanswered now (a storage step waiting).
    int waiting() const;
    void fail();

private:
    VLBuildSettings m_saved;
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_held;
    bool m_failed = false;
};
