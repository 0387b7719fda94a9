#include "support/vl_shown.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

bool vlWaitForShown(QWidget *widget, int timeoutMs)
{
    // Its updates are off while it or an ancestor keeps the old pixels.
    const QPointer<QWidget> shown(widget);
    return QTest::qWaitFor([&] { return !shown || shown->updatesEnabled(); }, timeoutMs) && shown;
}
