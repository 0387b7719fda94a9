#include "screens/home/dashboard/vl_dashboard_screen.h"

#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_worker.h"
#include "screens/home/dashboard/vl_dashboard_loads.h"
#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QLabel>
#include <QVBoxLayout>

VLDashboardScreen::VLDashboardScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLDashboardScreen"));
    // The lookups happen while this page is the newest one: the controllers belong to it.
    for (const VLDashboardLoad &load : VLDashboardLoads::inOrder())
        load.lookUp();
    // The mail-relay settings need no installing here: every relay client takes them whole
    // from the build settings (host, account, password; port 587, authentication, "tls").

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(10, 0, 10, 0);
    m_title = new QLabel(body);
    m_title->setObjectName(QStringLiteral("vlDashboardTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title, 0, Qt::AlignCenter);
    VLKitTheme::follow(m_title, [this] {
        m_title->setText(VLKitTheme::text(QStringLiteral("Dashboard")));
        VLTextStyle::applyTo(m_title, VLTextStyle::mobileH1Bold(), VLKitTheme::palette().black);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VLScaffoldWidget(body, 2, PrimaryMenuOption::dashboard));
    // In a turn of their own: the page's build is a turn's work already, and its first paint
    // comes before the loads' own first steps (each opens its box and counts it).
    vlInNextTurn(this, [this] { start(); });
}

void VLDashboardScreen::start()
{
    // Left before its loads began (a sign-out in the turn between): the page waits only for its
    // sliced deletion, and a lookup now would make the controllers anew for the next page.
    if (!VLNavigator::instance().isOnStack(this))
        return;
    // Customers, roles, users, clients: all four run side by side, none is waited for.
    for (const VLDashboardLoad &load : VLDashboardLoads::inOrder())
        vlStartDetached(load.getData(), load.name + QStringLiteral(" load"));
}
