#pragma once

#include <QObject>

// Deletes what a window lets go of in bulk (a page left, the cards a dragged list scrolled away)
// from the event loop, in turns of their own, a slice at a time: a slice ends once it has taken a
// few milliseconds, so the page or the cards coming in are laid out and painted in a turn that
// does not delete the old ones as well. Each object goes whole, with its children, as deleteLater
// deletes it, and no earlier than deleteLater would: the call that lets go of it may come from one
// of its own buttons. The caller hides a widget first: it is never shown again.
class VLSlicedDelete {
public:
    static void later(QObject *object);
    // Whether anything waits to be deleted.
    static bool pending();
};
