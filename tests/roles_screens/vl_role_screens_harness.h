#pragma once

#include "models/roles/vl_role_model.h"
#include "navigation/vl_route_query.h"
#include "theme/vl_platform_identify.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

class MyApp;
class QTemporaryDir;
class QWidget;
class VLGridWidget;
class VLRecordTileWidget;
class VLRoleEditorForm;
class VLRolesController;

// The root window signed in with the backend's demo company, its roles (three demo roles plus
// "Accountant", "ACCOUNTS" and "Manager") loaded by the dashboard, in the desktop or phone form.
class VLRoleScreensHarness {
public:
    using Platform = VLPlatformIdentify::Platform;

    VLRoleScreensHarness();
    ~VLRoleScreensHarness();

    // Once per test class: backend, settings and box store; false when the backend does not start.
    [[nodiscard]] bool initTestCase(const QTemporaryDir &dir);
    void cleanupTestCase();
    // Before each test: the backend's demo data and the extra roles; light look, English.
    void init();
    // After each test: window, registrations and the platform override go.
    void cleanup();

    // Opens the window on the dashboard and waits until the roles are shown; what went wrong, or
    // empty.
    [[nodiscard]] QString signIn(Platform platform);
    MyApp *app() const { return m_app.get(); }
    VLRolesController *roles() const;
    QString companyUuid() const { return m_company; }

    // A role of the demo company that the server holds.
    static VLRoleModel role(const QString &uuid, const QString &name, const std::function<void(VLRoleModel &)> &grant = {});
    void putOnServer(const VLRoleModel &role);
    // The server's row of a role, or null.
    static nlohmann::ordered_json serverRow(const QString &uuid);
    // The uuid of the shown role with this name.
    QString uuidOf(const QString &name) const;

    // Opens a route on top without waiting for it.
    static void open(const QString &route, const VLRouteParams &params = {});
    static QWidget *page();
    static QString route();
    // The content of the topmost dialog, or null.
    static QWidget *dialog();
    // The editor form in the dialog (desktop) or on the page (phone) now shown.
    static VLRoleEditorForm *editor();

    // Replaces the text of a line edit as a person would.
    static void typeInto(QWidget *lineEditOwner, const QString &text);
    // Taps the box of one permission of the editor's staff card; false (the test failed) when it
    // cannot be tapped.
    [[nodiscard]] static bool tapPermission(VLRoleEditorForm *form, const char *group, int option);

    // Grid under `root`, its tiles as drawn (title and subtitle), and the tile with this title.
    static VLGridWidget *grid(QWidget *root);
    static QStringList tileTitles(VLGridWidget *grid);
    static VLRecordTileWidget *tile(VLGridWidget *grid, const QString &title);

    static void setDark(bool dark);
    static void setLanguage(const QString &code);
    // Screenshot of the whole window as <name>_<form>_<light|dark>.png, in both looks.
    void screenshots(const QString &name) const;

private:
    std::unique_ptr<MyApp> m_app;
    Platform m_platform = Platform::Linux;
    QString m_company;
};
