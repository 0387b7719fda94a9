#include "screens/auth/vl_splash_screen.h"

#include "controllers/vl_auth_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_worker.h"
#include "screens/auth/widgets/vl_load_widget.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

std::chrono::milliseconds &splashDelay()
{
    static std::chrono::milliseconds delay = VLSplashScreen::defaultDelay;
    return delay;
}

QCoro::Task<> restore(QPointer<VLSplashScreen> splash, VLAuthController *auth)
{
    bool signedIn = false;
    try {
        signedIn = co_await auth->getLocalUser();
    } catch (const std::exception &e) {
        // A stored sign-in that cannot be read is no sign-in: the login page, never a dead end.
        qCWarning(lcAuth).noquote() << "The stored sign-in could not be restored:" << e.what();
        signedIn = false;
    } catch (...) {
        qCWarning(lcAuth) << "The stored sign-in could not be restored";
        signedIn = false;
    }
    if (!splash)
        co_return;
    // The stored sign-in was read and decrypted in this turn; the next page is built in one of its
    // own, so the window paints between the two.
    co_await vlYield();
    if (!splash)
        co_return;
    if (signedIn)
        VLNavigator::instance().offAllNamed(QStringLiteral("/dashboard"));
    else
        VLNavigator::instance().offNamed(QStringLiteral("/login"));
}

} // namespace

VLSplashScreen::VLSplashScreen(QWidget *parent)
    : QWidget(parent)
    , m_auth(VLRegistry::instance().find<VLAuthController>())
{
    setObjectName(QStringLiteral("VLSplashScreen"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new VLLoadWidget(this), 0, Qt::AlignCenter);
    getSplashData();
}

std::chrono::milliseconds VLSplashScreen::delay()
{
    return splashDelay();
}

void VLSplashScreen::setDelay(std::chrono::milliseconds delay)
{
    splashDelay() = delay;
}

void VLSplashScreen::getSplashData()
{
    // The only timer of the system. It belongs to this page, so a splash page that is gone
    // (the window closed) starts nothing.
    VLAuthController *auth = m_auth;
    QTimer::singleShot(delay(), this, [this, auth] {
        vlStartDetached(restore(QPointer<VLSplashScreen>(this), auth), QStringLiteral("splash"));
    });
}
