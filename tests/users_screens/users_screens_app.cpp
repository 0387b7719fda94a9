/*
 * Runs the app for one test at a time against the local backend and gives the tests short ways to
 * its pages, dialogs and controllers. prepareRun() has to come first, as it sets the folders and
 * the backend that start() relies on. start() resets the data, signs in and waits until the loads
 * are over; stop() takes the app apart again. The controllers are looked up in the registry on
 * each call, so they are there only between the two.
 */
#include "users_screens_app.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "support/vl_click.h"
#include "support/vl_demo_run.h"
#include "support/vl_demo_session.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"

#include <QFile>
#include "widgets/dialogs/vl_ok_dialog_widget.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

using nlohmann::ordered_json;

namespace users_screens {

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

QString &homeFolder()
{
    static QString folder;
    return folder;
}

} // namespace

// Copies on purpose: QCoro's task moves from a named non-const value given to co_return, so
// returning the member itself would empty the script after the first pick.
QCoro::Task<std::optional<QByteArray>> ScriptedPicker::pickImage()
{
    co_return std::optional<QByteArray>(image);
}

QCoro::Task<std::optional<QString>> ScriptedPicker::pickFile(QStringList)
{
    co_return std::optional<QString>(file);
}

// The new path counts only once all bytes are written; after a failure the picker keeps its former
// answer. The file is closed on return, before a pick can read it.
bool ScriptedPicker::chooseFileWith(const QString &path, const QByteArray &bytes)
{
    QFile written(path);
    if (!written.open(QIODevice::WriteOnly | QIODevice::Truncate) || written.write(bytes) != bytes.size())
        return false;
    file = path;
    return true;
}

App::App() = default;

App::~App()
{
    stop();
}

void App::prepareRun(const QString &folder)
{
    homeFolder() = folder + QStringLiteral("/home");
    QDir().mkpath(homeFolder());
    // The documents folder of this run, not the person's own.
    qputenv("HOME", homeFolder().toUtf8());
    // On Linux the documents folder can be set in user-dirs.dirs below the config folder, so
    // moving HOME alone might still lead to the person's own.
    qputenv("XDG_CONFIG_HOME", (homeFolder() + QStringLiteral("/.config")).toUtf8());
    if (!vlPrepareDemoRun(folder))
        qFatal("the local backend did not start: %s", qPrintable(backend().errorString()));
}

QString App::documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void App::start(const Account &account, Platform platform, std::function<void()> prepare)
{
    vlResetDemoData();
    // Runs on the fresh data and before the app is shown, so the first load already sees its
    // changes.
    if (prepare)
        prepare();
    VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
    VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
    // Deletes the whole documents folder, so prepareRun() must have moved HOME before.
    QDir(documentsFolder()).removeRecursively();
    // The reset comes before put(), or it would drop the new picker too. The registry owns the
    // picker, and m_picker only points to it.
    VLRegistry::instance().reset();
    auto picker = std::make_unique<ScriptedPicker>();
    m_picker = picker.get();
    VLRegistry::instance().put<VLFilePickerInterface>(std::move(picker));

    m_window = vlShowApp(platform);
    // Throws, as a failed QVERIFY would only leave start() and let the test go on without a
    // session.
    if (!vlSignInToDashboard(account))
        throw std::runtime_error("the demo account did not sign in");
    if (!QTest::qWaitFor([this] { return users()->initialised() && roles()->initialised(); }, 20000))
        throw std::runtime_error("the dashboard did not load the roles and users");
    // The refresh after the load and the last-login stamp of the sign-in.
    if (!QTest::qWaitFor([] { return vlDetachedRunning() == 0; }, 20000))
        throw std::runtime_error("the loads after the sign-in did not end");
}

void App::stop()
{
    VLDialog::resetArmedAnswers();
    // The order matters: the window goes first and its deferred deletes are delivered, then work
    // still running gets time to end, and only then are the controllers it may use dropped.
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!QTest::qWaitFor([] { return vlDetachedRunning() == 0; }, 20000))
        qWarning("work of the last test was still running when it ended");
    VLRegistry::instance().reset();
    VLPlatformIdentify::setOverride(std::nullopt);
    m_picker = nullptr;
}

VLNavigator &App::nav() const
{
    return VLNavigator::instance();
}

QWidget *App::page() const
{
    return nav().currentPage();
}

QWidget *App::dialog() const
{
    return VLDialog::topContent();
}

int App::openDialogs() const
{
    return VLDialog::openCount();
}

QPair<QString, QString> App::topMessage() const
{
    auto *message = qobject_cast<VLOkDialogWidget *>(dialog());
    return message ? qMakePair(message->shownTitle(), message->shownMessage()) : QPair<QString, QString>();
}

void App::closeTopMessage()
{
    auto *message = qobject_cast<VLOkDialogWidget *>(dialog());
    QVERIFY(message);
    const int before = openDialogs();
    QVERIFY(vlClick(message->okButton()));
    QTRY_COMPARE(openDialogs(), before - 1);
}

VLAuthController *App::auth() const
{
    return VLRegistry::instance().find<VLAuthController>();
}

VLRolesController *App::roles() const
{
    return VLRegistry::instance().find<VLRolesController>();
}

VLUsersController *App::users() const
{
    return VLRegistry::instance().find<VLUsersController>();
}

QString App::roleUuidNamed(const QString &name) const
{
    return vlRoleUuidNamed(*roles(), name);
}

// Takes the first exact match, upper and lower case counted; an unknown email gives an empty
// string.
QString App::userUuidWithEmail(const QString &email) const
{
    for (const VLUserModel &user : users()->users()) {
        if (user.email == email)
            return user.uuid;
    }
    return QString();
}

void App::openUsers()
{
    // Does not wait for the page; callers poll page(). The lambda must capture nothing, as it is
    // gone before a suspended coroutine resumes.
    vlStartDetached(
        []() -> QCoro::Task<> { co_await VLNavigator::instance().toNamed(QStringLiteral("/users_management")); }(),
        QStringLiteral("users list"));
}

} // namespace users_screens
