#pragma once

#include <QCoroTask>
#include <QString>

// Starts a task that nobody awaits ("started and not waited for"). A failure is caught and
// logged under `what`, so no exception ever escapes into the event loop.
void vlStartDetached(QCoro::Task<> task, const QString &what);

// How many tasks started this way are still running. Tests wait for it to reach zero, rather
// than sleeping, before they look at what the background work did.
int vlDetachedRunning();
