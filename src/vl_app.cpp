#include "vl_app.h"

#include "bindings/vl_home_binding.h"

#include <QLabel>
#include <QMainWindow>

void VLApp::run()
{
    VLHomeBinding::dependencies();
    auto *window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("velmora"));
    window->setCentralWidget(new QLabel(QStringLiteral("Velmora")));
    window->resize(1280, 800);
    window->show();
}
