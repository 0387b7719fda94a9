#pragma once

#include "vl_bench.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace vlbench {

// Turns of the event loop until it has nothing left to do; the longest turn in ms. A turn of the
// application's own loop also deletes what was let go of with deleteLater (the cards scrolled out
// of sight) with the events posted beside it, which a loop run by hand leaves to the caller: it
// counts in its turn.
inline double settle()
{
    QAbstractEventDispatcher *loop = QCoreApplication::eventDispatcher();
    double longest = 0;
    bool idle = false;
    for (int i = 0; i < 500; ++i) {
        const double start = threadCpuMs();
        const bool busy = loop->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        longest = std::max(longest, threadCpuMs() - start);
        // What the deletions set off (a timer) runs in a further turn.
        if (!busy && idle)
            break;
        idle = !busy;
    }
    return longest;
}

// The environment of a measured child process: this one's, drawing off screen where no window
// system is given.
inline QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("WAYLAND_DISPLAY"))
        && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// The centre of a scroll bar's handle in the bar's own coordinates, where a drag of it starts.
inline QPoint handleCentre(QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
}

} // namespace vlbench
