#include "platform/vl_sliced_delete.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace {

// A slice stops once it has taken this long; it deletes one object at least, and each whole.
constexpr qint64 kSliceNs = 3'000'000;
// The first slice waits this long after a hand-over: what was let go of (a page left) makes way
// for what comes in (the new page's first paint, its first cards), not a turn beside them.
constexpr int kFirstSliceWaitMs = 50;

struct Queue {
    std::deque<QPointer<QObject>> objects;
    // Objects not handed over yet.
    int waiting = 0;
    QTimer timer;
};

Queue &queue();

void runSlice()
{
    Queue &q = queue();
    QElapsedTimer spent;
    spent.start();
    while (!q.objects.empty() && spent.nsecsElapsed() < kSliceNs) {
        const QPointer<QObject> next = q.objects.front();
        q.objects.pop_front();
        delete next.data();
    }
    if (!q.objects.empty())
        q.timer.start(0);
}

Queue &queue()
{
    static Queue *q = [] {
        auto *made = new Queue;
        made->timer.setSingleShot(true);
        made->timer.setInterval(0);
        QObject::connect(&made->timer, &QTimer::timeout, &runSlice);
        return made;
    }();
    return *q;
}

} // namespace

void VLSlicedDelete::later(QObject *object)
{
    if (!object)
        return;
    ++queue().waiting;
    // Handed over where deleteLater would delete it, so never under a call of its own.
    auto *gate = new QObject;
    QObject::connect(gate, &QObject::destroyed, [kept = QPointer<QObject>(object)] {
        Queue &q = queue();
        --q.waiting;
        q.objects.push_back(kept);
        if (!q.timer.isActive())
            q.timer.start(kFirstSliceWaitMs);
    });
    gate->deleteLater();
}

bool VLSlicedDelete::pending()
{
    return queue().waiting > 0 || !queue().objects.empty();
}
