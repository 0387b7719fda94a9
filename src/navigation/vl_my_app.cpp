#include "navigation/vl_my_app.h"

#include "controllers/vl_theme_controller.h"
#include "language/vl_translator.h"
#include "navigation/vl_navigator.h"

#include <QLocale>
#include <QStackedWidget>
#include <QVBoxLayout>

MyApp::MyApp(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(title());
    // The base theme is the light one; the theme controller switches to the stored look once
    // it has read it. The language starts as the device's and follows the stored choice later.
    VLThemeController::applyApplicationTheme(false);
    VLTranslator::setLocale(VLLocale::fromName(QLocale::system().name()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pageArea = new QStackedWidget(this);
    m_pageArea->setObjectName(QStringLiteral("vlPageArea"));
    layout->addWidget(m_pageArea);
    VLNavigator::instance().attach(this, m_pageArea);
}

MyApp::~MyApp()
{
    VLNavigator::instance().detach(this);
}

QString MyApp::title()
{
    return QStringLiteral("velmora");
}

QString MyApp::initialRoute()
{
    return QStringLiteral("/splash");
}

void MyApp::start(const QString &route)
{
    VLNavigator::instance().offAllNamed(route);
}
