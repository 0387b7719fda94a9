#pragma once

#include "repositories/archives_picker/vl_file_picker_interface.h"
#include "support/vl_backend_rows.h"
#include "support/vl_demo_accounts.h"
#include "theme/vl_platform_identify.h"

#include <QByteArray>
#include <QPair>
#include <QSize>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class MyApp;
class VLAuthController;
class VLNavigator;
class VLRolesController;
class VLUsersController;

namespace users_screens {

using Account = VLDemoAccount;
using vl_demo::kAnna;    // Administrator: every user flag
using vl_demo::kCompany;
using vl_demo::kJonas;   // Team Lead: view and edit only
using vl_demo::kMia;     // Trainee: no staff module

using Platform = VLPlatformIdentify::Platform;

// The person's file choices, answered by the test.
class ScriptedPicker final : public VLFilePickerInterface {
public:
    QCoro::Task<std::optional<QByteArray>> pickImage() override;
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override;

    // The next file chosen: `bytes` written to `path`; false when they could not be written.
    bool chooseFileWith(const QString &path, const QByteArray &bytes);

    std::optional<QByteArray> image;
    std::optional<QString> file;
};

// The whole application against the local backend with its demo data: the window, the real
// routes, bindings, controllers and repositories, and the shell's own dialogs. Each test function
// starts one with start() and drops it with stop().
class App {
public:
    App();
    ~App();

    // Once per run: backend, settings, boxes, and a home folder of the test's own (exports land
    // in its documents folder).
    static void prepareRun(const QString &folder);
    static QString documentsFolder();

    // The demo data afresh; the window in the desktop (Linux) or phone (Android) form; `account`
    // signed in on the dashboard, whose loads of the roles and users have ended.
    // `prepare` runs once the demo data is back, before the sign-in (a fixture of the test's own).
    void start(const Account &account, Platform platform = Platform::Linux, std::function<void()> prepare = {});
    void stop();

    VLNavigator &nav() const;
    QWidget *page() const;
    template<typename T>
    T *onPage(const QString &name = QString()) const
    {
        return name.isEmpty() ? page()->findChild<T *>() : page()->findChild<T *>(name);
    }
    // Content of the topmost dialog, or null.
    QWidget *dialog() const;
    template<typename T>
    T *inDialog(const QString &name = QString()) const
    {
        QWidget *top = dialog();
        if (!top)
            return nullptr;
        if (auto *self = qobject_cast<T *>(top); self && (name.isEmpty() || top->objectName() == name))
            return self;
        return name.isEmpty() ? top->findChild<T *>() : top->findChild<T *>(name);
    }
    int openDialogs() const;
    // The one-button message on top, as (title, message) shown; empty when there is none.
    QPair<QString, QString> topMessage() const;
    // Presses "Ok" on the message on top and waits until it has closed.
    void closeTopMessage();

    VLAuthController *auth() const;
    VLRolesController *roles() const;
    VLUsersController *users() const;
    QString roleUuidNamed(const QString &name) const;
    QString userUuidWithEmail(const QString &email) const;

    // Opens "/users_management" on top of the dashboard.
    void openUsers();

    MyApp *window() const { return m_window.get(); }
    ScriptedPicker *picker() const { return m_picker; }

private:
    std::unique_ptr<MyApp> m_window;
    ScriptedPicker *m_picker = nullptr;
};

// ---- Backend helpers --------------------------------------------------------------------------

using vl_backend_rows::mails;
using vl_backend_rows::pictureBytes;
using vl_backend_rows::serverRow;
using vl_backend_rows::serverRows;

} // namespace users_screens
