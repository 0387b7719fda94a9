#pragma once

#include <QCoroTask>
#include <QCoroTimer>
#include <QObject>
#include <QTimer>

#include <limits>

// Waits until `sender` emits `signal`, or until `sender` is destroyed: a coroutine that awaits a
// signal of an object that goes away meanwhile (a list controller let go of with its window or
// session) would never resume, and the task it belongs to would never end. After it, the caller
// checks that `sender` still exists before it touches it.
template<typename Sender, typename Signal>
QCoro::Task<> vlSignalOrGone(Sender *sender, Signal signal)
{
    // The timer is awaited itself, not through its timeout signal (see vlWaitAtMost): it runs
    // "for ever" until either event restarts it to fire at once.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(std::numeric_limits<int>::max());
    QObject::connect(sender, signal, &wake, [&wake] { wake.start(0); });
    QObject::connect(sender, &QObject::destroyed, &wake, [&wake] { wake.start(0); });
    co_await wake;
}
