/*
 * Builds a column of shortcut buttons inside the page frame and rebuilds it whenever the signed-in
 * account or its permission changes. The constructor creates the column and its layout once;
 * buildColumn only empties and refills that layout, so the frame around it stays. Each button
 * starts a small coroutine that opens a route or signs out. shownButtons reads the labels back
 * from the layout itself, so it needs no separate list.
 */
#include "screens/home/settings/vl_settings_screen.h"

#include "controllers/vl_auth_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/scaffold/vl_scaffold_widget.h"
#include "widgets/scaffold/vl_shell_access.h"

#include <QVBoxLayout>

namespace {

// Takes the route by value: the coroutine keeps its own copy, which stays valid after the button
// that started it has been replaced.
QCoro::Task<> open(QString route)
{
    co_await VLNavigator::instance().toNamed(route);
}

QCoro::Task<> signOut(VLAuthController *auth)
{
    co_await auth->signOut();
}

} // namespace

VLSettingsScreen::VLSettingsScreen(QWidget *parent)
    : QWidget(parent)
    , m_auth(VLRegistry::instance().find<VLAuthController>())
{
    setObjectName(QStringLiteral("VLSettingsScreen"));
    m_column = new QWidget;
    m_column->setObjectName(QStringLiteral("vlSettingsColumn"));
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(10, 10, 10, 10);
    m_columnLayout->setSpacing(0);
    // Needs m_columnLayout, so it comes after the layout is created.
    buildColumn();
    // The shortcuts follow the signed-in account and its permission. Deferred: the account may
    // change from inside one of the buttons' own actions.
    VLShellAccess::follow(this, [this] {
        // With this page as the context object, a queued rebuild is dropped if the page is
        // destroyed before it runs.
        QMetaObject::invokeMethod(this, [this] { buildColumn(); }, Qt::QueuedConnection);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VLScaffoldWidget(m_column, 4, PrimaryMenuOption::settings));
}

void VLSettingsScreen::buildColumn()
{
    // takeAt also removes the item from the layout, so the loop ends once the layout is empty;
    // spacings and the stretch have no widget and are just deleted.
    while (QLayoutItem *item = m_columnLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Deletion waits for the event loop, so the old button is hidden at once to keep it
            // from showing beside the new ones.
            w->hide();
            w->deleteLater();
        }
        // The item taken out belongs to this code; deleting it does not delete its widget.
        delete item;
    }
    struct Shortcut {
        const char *label;
        const char *route;
        const char *name;
    };
    // The wide buttons are 315 wide and centred on desktop; on phones and tablets they take the
    // whole width, which an alignment in the column would take from them.
    const Qt::Alignment wide = VLPlatformIdentify::isDesktop() ? Qt::AlignHCenter : Qt::Alignment();
    QList<Shortcut> shortcuts;
    // A client gets "Logout" alone; another account gets four shortcuts, or five with the
    // permission to view users.
    if (!VLShellAccess::isClient()) {
        shortcuts << Shortcut{"Costumers", "/customers_management", "vlSettingsCustomers"}
                  << Shortcut{"Role", "/roles", "vlSettingsRoles"}
                  << Shortcut{"Client", "/clients_management", "vlSettingsClients"}
                  << Shortcut{"Employees", "/employees_management", "vlSettingsEmployees"};
        if (VLShellAccess::permissionViewUser())
            shortcuts << Shortcut{"Payroll - Set Salary", "/payroll/setsalary_management", "vlSettingsPayroll"};
    }
    for (const Shortcut &shortcut : shortcuts) {
        const QString route = QString::fromLatin1(shortcut.route);
        auto *button = new VLSimpleSquareButton(QString::fromLatin1(shortcut.label),
                                                [route] { return open(route); }, true);
        button->setObjectName(QString::fromLatin1(shortcut.name));
        m_columnLayout->addWidget(button, 0, wide);
        m_columnLayout->addSpacing(20);
    }
    // Takes up the free height, which pushes "Logout" to the bottom.
    m_columnLayout->addStretch(1);
    // A local copy of the pointer lets the button's action do without capturing the page.
    VLAuthController *auth = m_auth;
    auto *logout = new VLSimpleSquareButton(QStringLiteral("Logout"),
                                            [auth] { return signOut(auth); }, true);
    logout->setObjectName(QStringLiteral("vlSettingsLogout"));
    m_columnLayout->addWidget(logout, 0, wide);
}

QStringList VLSettingsScreen::shownButtons() const
{
    QStringList labels;
    for (int i = 0; i < m_columnLayout->count(); ++i) {
        // Spacers return a null widget and qobject_cast of null is null, so only buttons add a
        // label.
        if (auto *button = qobject_cast<VLSimpleSquareButton *>(m_columnLayout->itemAt(i)->widget()))
            labels << button->label();
    }
    return labels;
}
