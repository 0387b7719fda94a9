#pragma once

#include <QObject>

// Deletes a large tree of widgets (a page left, the cards a dragged list scrolled away) from the
// event loop a slice at a time, so that no turn of the loop spends more than a few milliseconds on
// it and the page coming in is laid out and painted in between. The widgets go deepest first, each
// once its own children have gone; whatever is not a widget goes with the widget it belongs to.
// The caller hides the tree first: it is never shown again.
class VLSlicedDelete {
public:
    static void later(QObject *root);
    // Whether anything waits to be deleted.
    static bool pending();
};
