#include "support/vl_shown.h"

#include "widgets/vl_input_hold.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

bool vlWaitForShown(QWidget *widget, int timeoutMs)
{
    // Its updates are off while it or an ancestor keeps the old pixels, and its input held until
    // the window has painted it.
    const QPointer<QWidget> shown(widget);
    return QTest::qWaitFor([&] { return !shown || (shown->updatesEnabled() && !VLInputHold::holds(shown)); },
                           timeoutMs)
        && shown;
}
