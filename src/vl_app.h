#pragma once

#include "vl_startup_report.h"

#include <QSize>

class MyApp;

// Starts the root view `MyApp` on its initial route "/splash" and shows what start-up reported.
class VLApp {
public:
    // The root view deletes itself when it is closed. A damaged local store that start-up set
    // aside is told in a dialog once the splash has made way for the first page (a dialog over
    // the splash would be taken down by the splash's own navigation).
    static MyApp *run(const VLStartupReport &report = {});

    // Once the event loop has ended: the closed window, then the registry's controllers and
    // services are let go of while the application object they use still exists.
    static void end();

    // The smallest window of the desktop form: half of a 1920 x 1080 screen wide. Narrower, the
    // side menu leaves the tables no room for their columns beside the row buttons.
    static QSize desktopMinimumSize();
};
