#pragma once

#include "screens/home/dashboard/vl_dashboard_screen.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

// Whether a widget inside the dashboard has painted since `seen` was last reset; installed on the
// application as an event filter.
class DashboardPainted : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            for (QObject *o = watched; o; o = o->parent())
                seen = seen || qobject_cast<VLDashboardScreen *>(o);
        }
        return QObject::eventFilter(watched, event);
    }
};

// The first visible widget of type T in any of the application's windows, or null.
template<typename T>
T *shown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = window->findChild<T *>(); found && found->isVisible())
            return found;
    }
    return nullptr;
}
