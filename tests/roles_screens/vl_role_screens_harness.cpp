/*
 * Prepares the demo backend, shows the app window signed in, and gives tests short ways to find
 * and work the widgets of the role screens. init() fills the server and the settings, signIn()
 * then builds the window from them and waits for the roles, and cleanup() takes the window down
 * before the registrations it uses. Many helpers are static and look up the present state on each
 * call, through the registry, the navigator or the open overlays, so their pointers hold only
 * until the screen changes.
 */
#include "vl_role_screens_harness.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "screens/home/roles/desktop_dialogs/vl_dialog_edit_add_role_management.h"
#include "screens/home/roles/vl_edit_add_role_management_screen.h"
#include "screens/home/roles/widgets/vl_role_card_widget.h"
#include "screens/home/roles/widgets/vl_role_editor_form.h"
#include "screens/home/roles/widgets/vl_role_module_card_widget.h"
#include "screens/shared/vl_record_tile_widget.h"
#include "support/vl_shown.h"
#include "support/vl_click.h"
#include "support/vl_demo_accounts.h"
#include "support/vl_demo_run.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/grid_and_list/vl_grid_widget.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using nlohmann::ordered_json;

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares MyApp, and
// destroying the unique_ptr needs the complete type.
VLRoleScreensHarness::VLRoleScreensHarness() = default;
VLRoleScreensHarness::~VLRoleScreensHarness() = default;

bool VLRoleScreensHarness::initTestCase(const QTemporaryDir &dir)
{
    return vlPrepareDemoRun(dir.path());
}

void VLRoleScreensHarness::cleanupTestCase()
{
    VLBoxStore::instance().close();
    VLSettingsStore::instance().close();
}

void VLRoleScreensHarness::init()
{
    // Comes first: the company uuid below, and the one role() puts into each role, are read from
    // the tables this reset fills.
    backend().reset(QStringLiteral("demo"));
    m_company = QString::fromStdString(backend().tables()["company"][0]["uuid"].get<std::string>());
    // Two of the three names hold "acc" once case is ignored, and "Manager" does not, so a search
    // for it has both hits and a miss.
    putOnServer(role(QStringLiteral("role_accountant"), QStringLiteral("Accountant"), [](VLRoleModel &r) {
        r.staff->setFlag("user", "view", true);
        r.account->setFlag("customer", "show", true);
    }));
    putOnServer(role(QStringLiteral("role_accounts"), QStringLiteral("ACCOUNTS")));
    putOnServer(role(QStringLiteral("role_manager"), QStringLiteral("Manager"), [](VLRoleModel &r) {
        r.staff->setFlag("role", "create", true);
        r.staff->setFlag("role", "edit", true);
    }));
    // Language and look are stored before signIn() shows the window, so a test that changed them
    // leaves no trace in the next one.
    VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
    VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
    VLRegistry::instance().reset();
}

void VLRoleScreensHarness::cleanup()
{
    // The window goes first, then the objects waiting in deleteLater() are really deleted, and
    // only then does the registry drop its entries. Without the explicit delivery, those objects
    // would outlive the reset and be destroyed during a later test.
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VLRegistry::instance().reset();
    VLDialog::resetArmedAnswers();
    VLPlatformIdentify::setOverride(std::nullopt);
    backend().clearLogs();
}

// The wait asks for exactly 6 roles, the three of the demo data plus the three init() adds, so a
// change to either set must change this number too. The sign-in has to succeed first, since the
// wait uses roles() without a null check.
QString VLRoleScreensHarness::signIn(Platform platform)
{
    m_platform = platform;
    m_app = vlShowApp(platform);
    // The dashboard starts the roles load.
    if (!vlSignInToDashboard(vl_demo::kCompany))
        return QStringLiteral("the demo company could not sign in");
    // A loaded machine may take seconds here; running out fails the one test only.
    if (!QTest::qWaitFor([this] { return roles()->initialised() && roles()->roles().size() == 6; }, kVLWaitTimeoutMs))
        return QStringLiteral("the roles were not loaded");
    return QString();
}

VLRolesController *VLRoleScreensHarness::roles() const
{
    return VLRegistry::instance().find<VLRolesController>();
}

// The grant runs last, so the flags it sets stand on top of what setNewRoleModules() gave; without
// a grant the role keeps that state unchanged.
VLRoleModel VLRoleScreensHarness::role(const QString &uuid, const QString &name,
                                       const std::function<void(VLRoleModel &)> &grant)
{
    VLRoleModel r;
    r.uuid = uuid;
    r.company_uuid = QString::fromStdString(backend().tables()["company"][0]["uuid"].get<std::string>());
    r.name = name;
    r.created_in = *VLTimestamp::parse(QStringLiteral("2024-04-01T09:00:00.000000"));
    r.synchronized_in = r.created_in;
    r.setNewRoleModules();
    if (grant)
        grant(r);
    return r;
}

void VLRoleScreensHarness::putOnServer(const VLRoleModel &r)
{
    backend().loadFixture({{"role", ordered_json::array({r.toJson()})}});
}

ordered_json VLRoleScreensHarness::serverRow(const QString &uuid)
{
    // Works on its own copy of the tables, so the returned row is a snapshot; call again after a
    // change on the server.
    const ordered_json tables = backend().tables();
    for (const ordered_json &row : tables["role"]) {
        if (row["uuid"] == uuid.toStdString())
            return row;
    }
    // Becomes a JSON null, which callers can tell from a row with is_null().
    return nullptr;
}

// The first match wins if two roles share a name; an unknown name gives an empty string.
QString VLRoleScreensHarness::uuidOf(const QString &name) const
{
    for (const VLRoleModel &r : roles()->roles()) {
        if (r.name == name)
            return r.uuid;
    }
    return QString();
}

void VLRoleScreensHarness::open(const QString &route, const VLRouteParams &params)
{
    // The lambda captures nothing and takes both values as parameters, because those are copied
    // into the coroutine's frame. Captures would live in the temporary lambda, which is gone at
    // the end of this statement while the navigation may still be running.
    vlStartDetached([](QString r, VLRouteParams p) -> QCoro::Task<> { co_await VLNavigator::instance().toNamed(r, p); }(
                        route, params),
                    QStringLiteral("test opens ") + route);
}

QWidget *VLRoleScreensHarness::page()
{
    return VLNavigator::instance().currentPage();
}

QString VLRoleScreensHarness::route()
{
    return VLRouteQuery::routeOf(VLNavigator::instance().currentRoute());
}

QWidget *VLRoleScreensHarness::dialog()
{
    return VLDialog::topContent();
}

VLRoleEditorForm *VLRoleScreensHarness::editor()
{
    // A message may stand over the editor's dialog.
    const QList<VLDialogOverlay *> open = VLDialogOverlay::openOverlays();
    // Walks the list from its end and takes an overlay only if it is visible and still on the
    // navigator's stack, so a dialog that is listed but already closed is passed over. With no
    // such dialog the current page is tried.
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        auto *dialog = qobject_cast<VLDialogEditAddRoleManagement *>((*it)->content());
        if (dialog && (*it)->isVisible() && VLNavigator::instance().isOnStack(*it))
            return dialog->form();
    }
    if (auto *screen = qobject_cast<VLEditAddRoleManagementScreen *>(page()))
        return screen->form();
    return nullptr;
}

// The widget may be the line edit itself or a parent of one, and must be one of the two. The old
// text is selected and removed by a key press, so an empty new text simply clears the field. A
// failed QVERIFY leaves only this helper: the test is marked as failed, but its caller runs on.
void VLRoleScreensHarness::typeInto(QWidget *lineEditOwner, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(lineEditOwner);
    if (!edit)
        edit = lineEditOwner->findChild<QLineEdit *>();
    edit->setFocus();
    edit->selectAll();
    QVERIFY(vlWaitForShown(edit));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Uses the first module card found in the form. A missing card or group gives false, but the
// option itself must exist.
bool VLRoleScreensHarness::tapPermission(VLRoleEditorForm *form, const char *group, int option)
{
    auto *card = form->moduleArea()->findChild<VLRoleModuleCardWidget *>();
    return card && card->groupCard(group) && vlClick(card->groupCard(group)->option(option)->box());
}

// A null root gives null, so the result of page() or dialog() can be passed in unchecked.
VLGridWidget *VLRoleScreensHarness::grid(QWidget *root)
{
    return root ? root->findChild<VLGridWidget *>(QStringLiteral("vlRecordGrid")) : nullptr;
}

// Covers only the items the grid has built widgets for; the others are absent from the list, and
// tile() does not find them either.
QStringList VLRoleScreensHarness::tileTitles(VLGridWidget *grid)
{
    QStringList titles;
    for (int index : grid->builtIndexes()) {
        if (auto *tile = qobject_cast<VLRecordTileWidget *>(grid->itemWidget(index)))
            titles << tile->shownTitle();
    }
    return titles;
}

VLRecordTileWidget *VLRoleScreensHarness::tile(VLGridWidget *grid, const QString &title)
{
    for (int index : grid->builtIndexes()) {
        auto *tile = qobject_cast<VLRecordTileWidget *>(grid->itemWidget(index));
        if (tile && tile->shownTitle() == title)
            return tile;
    }
    return nullptr;
}

void VLRoleScreensHarness::setDark(bool dark)
{
    auto *theme = VLRegistry::instance().find<VLThemeController>();
    // The controller offers a toggle, so the present look is compared first; otherwise asking
    // twice for dark would end in light.
    if (theme->isDark() != dark)
        vlWaitFor(theme->toggleThemeMode());
}

void VLRoleScreensHarness::setLanguage(const QString &code)
{
    vlWaitFor(VLRegistry::instance().find<VLThemeController>()->setLocale(code));
}

// A name of "list" on Android gives roles_list_phone_light and then roles_list_phone_dark. Events
// are processed after each switch so that the window can follow the new look before it is saved.
// The window is left light, whatever it was before.
void VLRoleScreensHarness::screenshots(const QString &name) const
{
    const QString form = m_platform == Platform::Android ? QStringLiteral("phone") : QStringLiteral("desktop");
    for (bool dark : {false, true}) {
        setDark(dark);
        QCoreApplication::processEvents();
        VLScreenshot::save(m_app.get(), QStringLiteral("roles_%1_%2_%3").arg(name, form, dark ? "dark" : "light"));
    }
    setDark(false);
}
