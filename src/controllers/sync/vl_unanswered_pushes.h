#pragma once

#include "controllers/sync/vl_back_off.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <functional>

// Offline pushes the server left unanswered (an answer lost, or never sent back, and any look-up
// after it unanswered too). Each stays pending in the box, as every push that did not land; yet
// nothing else may come to carry it (no other write, no change of connection), so the list syncs
// again on its own until the server answers: a push that landed meanwhile then sends its mail,
// and the server holds what the device holds. A push the server refused is left to the next sync,
// as before: sending it again at once would be refused again.
//
// While the server stays silent, or answers the list with an error, each wait is longer than the
// one before, up to a minute, with a random spread (VLBackOff::forListLoads): a sync while the list is not
// loaded asks for every record of the company again, which a server in trouble should not be
// asked by every device every few seconds.
class VLUnansweredPushes {
public:
    // `sync` refreshes the list (its sync carries the pending marks) and tells whether the list
    // is loaded after it; `offlineMode` whether the company works offline (only then do pushes
    // wait in the box). Both belong to `owner`; nothing runs once it is gone.
    VLUnansweredPushes(QObject *owner, std::function<QCoro::Task<bool>()> sync, std::function<bool()> offlineMode);

    // A push went unanswered: the list syncs again after the next wait, unless a sync after one
    // runs already (it runs once more after it).
    void follow();

private:
    QCoro::Task<> syncAgain();

    QObject *m_owner;
    std::function<QCoro::Task<bool>()> m_sync;
    std::function<bool()> m_offlineMode;
    QTimer m_timer;
    VLBackOff m_waits;
    // A push went unanswered since the last sync after one began.
    bool m_unanswered = false;
    bool m_syncing = false;
};
