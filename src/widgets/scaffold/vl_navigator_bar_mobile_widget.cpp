/*
 * Lays out five equally wide icon cells and handles the taps on them. One static table supplies
 * label, route and both icon forms by index, and the stored current index decides which cell is
 * filled and green. Taps go through tapItem(), which goes back, refuses or navigates, while
 * restyle() sets icons, colours and accessible names again for the theme.
 */
#include "widgets/scaffold/vl_navigator_bar_mobile_widget.h"

#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_shell_access.h"

#include <QHBoxLayout>
#include <QPalette>

namespace {

struct Item {
    const char *label;
    const QString *outline;
    const QString *filled;
    const char *route;
};

const Item &itemAt(int index)
{
    static const Item items[] = {
        {"Users", &VLIconsSVG::vlEmployeesIcon, &VLIconsSVG::vlEmployeesFillIcon, "/users_management"},
        {"Project", &VLIconsSVG::vlProjectIcon, &VLIconsSVG::vlProjectFillIcon, "/projects"},
        {"Dashboard", &VLIconsSVG::vlDashboardIcon, &VLIconsSVG::vlDashboardFillIcon, "/dashboard"},
        {"Chat", &VLIconsSVG::vlChatIcon, &VLIconsSVG::vlChatFillIcon, "/chat"},
        {"Settings", &VLIconsSVG::vlViewListIcon, &VLIconsSVG::vlViewListFillIcon, "/settings"},
    };
    // An index out of range is clamped: -1 gives the Users item and 9 gives Settings.
    return items[qBound(0, index, 4)];
}

QCoro::Task<> refuse()
{
    co_await VLDialog::showDialogNotPermission();
}

} // namespace

VLNavigatorBarMobileWidget::VLNavigatorBarMobileWidget(int currentIndex, QWidget *parent)
    : QWidget(parent)
    , m_current(currentIndex)
{
    setObjectName(QStringLiteral("VLNavigatorBarMobileWidget"));
    setAutoFillBackground(true);
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        auto *cell = new QWidget;
        auto *centre = new QHBoxLayout(cell);
        centre->setContentsMargins(0, 0, 0, 0);
        auto *icon = new VLIconSVGWidget(iconOf(i), 20, std::nullopt, cell);
        centre->addWidget(icon, 0, Qt::AlignCenter);
        // The index is captured by value, because the handler runs long after the loop variable is
        // gone.
        auto *item = new VLTapWidget(cell, [this, i] { tapItem(i); }, this);
        item->setObjectName(QStringLiteral("vlBottomBarItem%1").arg(i));
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Both lists grow together, so one index reaches the icon and the tap area of the same
        // item; restyle() relies on this.
        m_icons << icon;
        m_items << item;
        row->addWidget(item, 1);
    }
    VLKitTheme::follow(this, [this] { restyle(); });
}

QString VLNavigatorBarMobileWidget::labelOf(int index)
{
    return QString::fromLatin1(itemAt(index).label);
}

QString VLNavigatorBarMobileWidget::routeOf(int index)
{
    return QString::fromLatin1(itemAt(index).route);
}

QString VLNavigatorBarMobileWidget::iconOf(int index) const
{
    return index == m_current ? *itemAt(index).filled : *itemAt(index).outline;
}

QColor VLNavigatorBarMobileWidget::colorOf(int index) const
{
    const VLKitPalette palette = VLKitTheme::palette();
    return index == m_current ? palette.lightGreen : palette.black;
}

void VLNavigatorBarMobileWidget::tapItem(int index)
{
    // Tested before the permission, so a tap on Users while it is current goes back without asking
    // for it.
    if (index == m_current) {
        VLNavigator::instance().back();
        return;
    }
    // The user list is open only to accounts that may view users.
    if (index == 0 && !VLShellAccess::permissionViewUser()) {
        // The refusal dialog runs as its own task because this method is no coroutine and cannot
        // await it; the route stays unopened.
        vlStartDetached(refuse(), QStringLiteral("not allowed"));
        return;
    }
    VLNavigator::instance().open(routeOf(index), VLNavigator::Covered::Rebuilt);
}

void VLNavigatorBarMobileWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    // The local variable hides the member function palette(), hence the explicit this.
    QPalette p = this->palette();
    p.setColor(QPalette::Window, palette.backgroud);
    setPalette(p);
    for (int i = 0; i < m_icons.size(); ++i) {
        m_icons[i]->setPath(iconOf(i));
        m_icons[i]->setColor(colorOf(i));
        m_items[i]->setAccessibleName(VLKitTheme::text(labelOf(i)));
    }
}
