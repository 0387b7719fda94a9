#include "vl_app.h"

#include "navigation/vl_my_app.h"

void VLApp::run()
{
    // The root view lives until the application quits; it opens "/splash", whose binding makes
    // the first registrations.
    auto *app = new MyApp;
    app->setAttribute(Qt::WA_DeleteOnClose);
    app->resize(1280, 800);
    app->show();
    app->start();
}
