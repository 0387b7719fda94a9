/*
 * Builds the desktop side menu as a column of top-level entries with nested children, and rebuilds
 * the whole column when the account access changes. The options given to the constructor are kept,
 * so a rebuild highlights the same page again. Account type and the view-user permission are read
 * at the start of build() and decide which entries are created, rather than hiding them
 * afterwards. Theme changes touch just the background here, since the entries look after their own
 * colours.
 */
#include "widgets/scaffold/vl_navigator_side_desktop_widget.h"

#include "theme/vl_icons_svg.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_card_navigator_bar.h"
#include "widgets/scaffold/vl_child_card_navigator_bar.h"
#include "widgets/scaffold/vl_shell_access.h"

#include <QPalette>
#include <QVBoxLayout>

VLNavigatorSideDesktopWidget::VLNavigatorSideDesktopWidget(PrimaryMenuOption primary,
                                                           std::optional<SecundaryMenuOption> secondary,
                                                           std::optional<TertiaryMenuOption> tertiary, QWidget *parent)
    : QWidget(parent)
    , m_primary(primary)
    , m_secondary(secondary)
    , m_tertiary(tertiary)
{
    setObjectName(QStringLiteral("VLNavigatorSideDesktopWidget"));
    setFixedWidth(menuWidth);
    setAutoFillBackground(true);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Needs m_column, which build() empties and fills.
    build();
    VLKitTheme::follow(this, [this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, VLKitTheme::palette().backgroud);
        setPalette(p);
    });
    // Deferred: the account may change from inside one of the menu's own actions.
    VLShellAccess::follow(this, [this] { QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection); });
}

void VLNavigatorSideDesktopWidget::build()
{
    // Taking an item out of the layout frees neither the item nor its widget. The widget is hidden
    // at once so that old and new entries do not show together, and deleted later because one of
    // its own handlers may still be running. The spacing at the end has no widget, so just the
    // item is deleted.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old entries are due for deletion, so their pointers must not stay in the list.
    m_entries.clear();

    const bool notClient = !VLShellAccess::isClient();
    const bool userView = VLShellAccess::permissionViewUser();
    const auto p = m_primary;
    // An optional equals a plain value when it is set and holds that value, so a page without a
    // secondary option selects no entry by it; the same goes for the tertiary one.
    const auto s = m_secondary;
    const auto t = m_tertiary;
    using Child = VLChildCardNavigatorBar;
    // Created without a parent: the entry that receives the list has to take the children over, as
    // a branch does by adding them to its layout.
    auto child = [](const char *title, std::optional<QString> route, int level, bool selected,
                    QList<Child *> children = {}) {
        return new Child(QString::fromLatin1(title), std::move(route), level, std::move(children), selected);
    };
    // The order of the calls below is the order on screen and in m_entries.
    auto top = [this](const char *title, const QString &icon, QList<Child *> children, std::optional<QString> route,
                      bool selected) {
        auto *entry = new VLCardNavigatorBar(QString::fromLatin1(title), icon, std::move(children), std::move(route),
                                             selected);
        m_entries << entry;
        m_column->addWidget(entry);
    };

    top("Dashboard", VLIconsSVG::vlDashboardIcon, {}, QStringLiteral("/dashboard"), p == PrimaryMenuOption::dashboard);
    top("Projects", VLIconsSVG::vlSharedIcon,
        {child("Vendor", std::nullopt, 1, false), child("Vendor", std::nullopt, 1, false)}, std::nullopt,
        p == PrimaryMenuOption::projects);
    // A client account gets six top-level entries, other accounts eleven.
    if (notClient) {
        top("Products & Services", VLIconsSVG::vlShoppingCardIcon, {}, QStringLiteral("/dashboard"),
            p == PrimaryMenuOption::productAndServices);
        QList<Child *> users;
        users << child("Customer", QStringLiteral("/customers_management"), 1,
                       s == SecundaryMenuOption::userManagementCustomer);
        // The list is filled step by step because this optional entry stands between Customer and
        // Role: four children with the permission, three without.
        if (userView)
            users << child("User", QStringLiteral("/users_management"), 1, s == SecundaryMenuOption::userManagementmUser);
        users << child("Role", QStringLiteral("/roles"), 1, s == SecundaryMenuOption::userManagementRole);
        users << child("Client", QStringLiteral("/clients_management"), 1, s == SecundaryMenuOption::userManagementClient);
        top("User Management", VLIconsSVG::vlUserIcon, users, std::nullopt, p == PrimaryMenuOption::userManagement);

        QList<Child *> employees;
        employees << child("Employees", QStringLiteral("/employees_management"), 1,
                           s == SecundaryMenuOption::employeesHome);
        if (userView) {
            // A page under PayRoll has to name both its secondary and its tertiary option: payRoll
            // opens this branch at the start, and setSalary or paySlip lights the leaf inside it.
            employees << child("PayRoll", std::nullopt, 1, s == SecundaryMenuOption::payRoll,
                               {child("Set Salary", QStringLiteral("/payroll/setsalary_management"), 2,
                                      t == TertiaryMenuOption::setSalary),
                                child("Pay Slip", std::nullopt, 2, t == TertiaryMenuOption::paySlip)});
        }
        top("Employees", VLIconsSVG::vlEmployeesIcon, employees, QStringLiteral("/employees_management"),
            p == PrimaryMenuOption::employees);
        top("Ads Tools", VLIconsSVG::vlAdsIcon, {}, std::nullopt, p == PrimaryMenuOption::adsTools);
        top("Finance", VLIconsSVG::vlMoneyIcon, {}, std::nullopt, p == PrimaryMenuOption::finance);
    }
    top("Support", VLIconsSVG::vlHeadphoneAltIcon, {}, std::nullopt, p == PrimaryMenuOption::support);
    top("Zoom Meeting", VLIconsSVG::vlVideoCameraIcon, {}, std::nullopt, p == PrimaryMenuOption::zoomMeeting);
    top("Chat", VLIconsSVG::vlChatIcon, {}, std::nullopt, p == PrimaryMenuOption::chat);
    top("Settings", VLIconsSVG::vlSettingsIcon, {}, std::nullopt, p == PrimaryMenuOption::settings);
    m_column->addSpacing(60);
}
