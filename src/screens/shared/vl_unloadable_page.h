#pragma once

#include <QString>

class QWidget;

// A page that cannot show what it was opened for (a route parameter missing or not decoding):
// once it stands, it is left (back to the page below, or to `fallbackRoute` when it is the only
// page) and the shared "could not be loaded" message is shown.
class VLUnloadablePage {
public:
    static void leave(QWidget *page, const QString &fallbackRoute);
};
