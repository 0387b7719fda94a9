#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// Starts a task that nobody awaits ("started and not waited for"). A failure is caught and
// logged under `what`, so no exception ever escapes into the event loop. `what` names the task
// among the running ones (vlDetachedNames) until it ends.
void vlStartDetached(QCoro::Task<> task, const QString &what);

// Waits for `task` at most `limitMs`: true when it ended by then. Either way it runs to its end,
// started and not waited for (under `what`) once the wait is over.
QCoro::Task<bool> vlWaitAtMost(QCoro::Task<> task, int limitMs, const QString &what);

// How many tasks started this way are still running. Tests wait for it to reach zero, rather
// than sleeping, before they look at what the background work did.
int vlDetachedRunning();
// The names of the tasks started this way that are still running, oldest first: one that outlives
// the window or the session it belongs to is found by it (logged at the application's end).
QStringList vlDetachedNames();

// Calls `step(0)`, `step(1)`, ... `step(count - 1)`, each in a turn of the event loop of its own a
// few milliseconds after the last, as long as `context` lives: work the window's thread does once
// ahead of need, in pieces too short to hold up a paint or a click.
void vlStepsApart(QObject *context, int count, std::function<void(int)> step);
