#pragma once

#include "controllers/sync/vl_back_off.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class QObject;
class QRandomGenerator;
class QTimer;

// What the server has not taken yet, tried again by the list on its own: a whole-list load that
// failed (online and offline), and offline pushes the server left unanswered or answered with an
// error. Each push stays pending in the box, as every push that did not land, and a list that did
// not load looks like a company without records; yet nothing else may come to carry either (no
// other write, no change of connection, nobody pressing "Load Again"). So the list refreshes again
// until the server loads it and takes every push: a push that landed meanwhile then sends its
// mail, and the server holds what the device holds. A refusal that sending again cannot change (an
// e-mail another account has) is not followed.
//
// Each wait is longer than the one before, up to a minute, with a random spread
// (VLBackOff::forServerRetries): a try while the list is not loaded asks for every record of the
// company again, which a server in trouble should not be asked by every device every few seconds.
// The waits start again from the first when the server takes anything (a load, a push), and a
// change that fails for the first time is tried again after the first wait, not after the long
// one of the changes that kept failing before it.
class VLServerRetry {
public:
    // `again` refreshes the list (loading it when it is not loaded; its sync carries the pending
    // marks) and tells whether the list is loaded after it. It belongs to `owner`; nothing runs
    // once it is gone. The wait is the single-shot timer "vlServerRetry", a child of `owner`,
    // which alone owns it; `generator` draws the spread (the process-wide one without).
    VLServerRetry(QObject *owner, std::function<QCoro::Task<bool>()> again, QRandomGenerator *generator = nullptr);
    VLServerRetry(const VLServerRetry &) = delete;
    VLServerRetry &operator=(const VLServerRetry &) = delete;

    // The server did not take `change` (a record's uuid; an empty one for the list's load): the
    // list tries again after the next wait, unless a wait runs already, or a try (one more follows
    // it). A change not followed yet starts from the first wait.
    void follow(const QString &change);
    // The server took `change`, or anything else: the waits start again from the first.
    void succeeded(const QString &change);
    // A try begins on another account ("Load Again", the dashboard opened again): the wait under
    // way ends unused, and the next one, should this try fail, starts from its end.
    void tryBegins();

private:
    QCoro::Task<> tryAgain();
    void startWait(int ms);

    QPointer<QObject> m_owner;
    std::function<QCoro::Task<bool>()> m_again;
    QPointer<QTimer> m_timer;
    VLBackOff m_waits;
    // The changes that failed and have not been taken since.
    QSet<QString> m_failing;
    // Something was not taken since the last try began.
    bool m_failed = false;
    bool m_trying = false;
};
