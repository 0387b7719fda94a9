#include "platform/vl_sliced_delete.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <memory>

namespace {

// Each slice stops once it has taken this long; a widget is never cut in the middle.
constexpr qint64 kSliceNs = 3'000'000;

struct Queue {
    std::deque<QPointer<QObject>> objects;
    // Trees whose deletion has not started yet.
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
        q.timer.start();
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

// The widgets under `parent`, each after its own.
void deepestFirst(QObject *parent, std::deque<QPointer<QObject>> &out)
{
    for (QObject *child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        deepestFirst(child, out);
        out.emplace_back(child);
    }
}

} // namespace

void VLSlicedDelete::later(QObject *root)
{
    if (!root)
        return;
    auto tree = std::make_shared<std::deque<QPointer<QObject>>>();
    deepestFirst(root, *tree);
    tree->emplace_back(root);
    ++queue().waiting;
    // The slices start where deleteLater would delete: the call that lets go of the tree may come
    // from one of its own buttons, which must have returned first.
    auto *gate = new QObject;
    QObject::connect(gate, &QObject::destroyed, [tree] {
        Queue &q = queue();
        --q.waiting;
        q.objects.insert(q.objects.end(), tree->begin(), tree->end());
        if (!q.timer.isActive())
            q.timer.start();
    });
    gate->deleteLater();
}

bool VLSlicedDelete::pending()
{
    return queue().waiting > 0 || !queue().objects.empty();
}
