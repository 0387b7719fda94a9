#pragma once

#include "controllers/sync/vl_back_off.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
// Each change (a record's push, the list's load) waits on its own back-off, longer after each try
// in vain, up to a minute, with a random spread (VLBackOff::forServerRetries): a try while the list
// is not loaded asks for every record of the company again, which a server in trouble should not
// be asked by every device every few seconds. A change that fails for the first time is tried
// again after the first wait, and the changes that kept failing before it keep their own longer
// waits: the list refreshes when the earliest change is due, its sync sends only the changes that
// are due (see leftForLater()), and only those count that try as one more in vain.
class VLServerRetry {
public:
    // How a try went.
    enum class Try {
        // The list is loaded after it (its sync carried the pending marks that were due).
        Loaded,
        // The list is still not loaded.
        NotLoaded,
        // The list sent nothing: it is held while a sign-out clears the boxes. The changes that
        // were due try again once the hold ends, with no longer wait.
        Held,
        // The list's session was signed out: nothing of it is tried again.
        Ended,
    };

    // `again` refreshes the list (loading it when it is not loaded; its sync carries the pending
    // marks that are due) and tells how that went. It belongs to `owner`; nothing runs once it is
    // gone. The wait is the single-shot timer "vlServerRetry", a child of `owner`, which alone owns
    // it; `generator` draws the spread (the process-wide one without).
    VLServerRetry(QObject *owner, std::function<QCoro::Task<Try>()> again, QRandomGenerator *generator = nullptr);
    VLServerRetry(const VLServerRetry &) = delete;
    VLServerRetry &operator=(const VLServerRetry &) = delete;

    // The server did not take `change` (a record's uuid; an empty one for the list's load): it is
    // tried again after its next wait, the first for a change not followed yet.
    void follow(const QString &change);
    // `change` needs no more tries: the server took it, or the sync settled it otherwise (the
    // server holds a later copy, the record is gone, the kind dropped it, a refusal that sending
    // again cannot change).
    void settled(const QString &change);
    // A try of the list's load begins on another account ("Load Again", the dashboard opened
    // again): the load's wait under way ends unused, and its next one, should this try fail,
    // follows its last.
    void tryBegins();

    // Whether a try of the list's own runs and `change` failed and waits for a later turn: that
    // try's sync leaves it, so a change that fails anew does not pull the older ones to its own
    // early turns. A sync for anything else (the refresh after a write the server took) sends it,
    // and a failure there counts as one more try in vain.
    bool leftForLater(const QString &change) const;
    // The changes that failed and have not been settled since.
    QStringList failing() const { return m_failing.keys(); }

private:
    struct Change {
        explicit Change(VLBackOff backOff)
            : waits(backOff)
        {
        }
        VLBackOff waits;
        // When its wait ends, on m_clock.
        qint64 dueAt = 0;
        // Its wait has ended and its try has not (or the load's try runs on another account).
        bool due = false;
        // Followed during the try under way: its wait, drawn then, begins when that try ends.
        std::optional<int> waitAfterTry;
    };

    QCoro::Task<> tryAgain();
    // Starts the change's next wait at `now` (on m_clock).
    void step(Change &change, qint64 now);
    // Starts the timer for the earliest change that waits, unless a try runs.
    void armEarliest(qint64 now);

    QPointer<QObject> m_owner;
    std::function<QCoro::Task<Try>()> m_again;
    QPointer<QTimer> m_timer;
    QRandomGenerator *m_generator;
    QElapsedTimer m_clock;
    QHash<QString, Change> m_failing;
    // The moment the timer was started for: the changes due by then are due when it fires (also
    // when it is made to fire early).
    qint64 m_armedFor = 0;
    bool m_trying = false;
};
