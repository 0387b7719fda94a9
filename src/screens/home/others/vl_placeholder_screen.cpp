/*
 * Builds a plain page that prints its route, its page class and the parameters it was opened with,
 * inside the app scaffold. The route is also matched by prefix to a bar index and up to three
 * levels of menu entries, which are handed to the scaffold. Everything is laid out in the
 * constructor; the theme callback only restyles the three labels.
 */
#include "screens/home/others/vl_placeholder_screen.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The bar index is kept beside the primary entry because it does not follow from it:
// userManagement goes with 0 for users but with 4 for customers, roles and clients.
struct RoutePlace {
    int barIndex;
    PrimaryMenuOption primary;
    std::optional<SecundaryMenuOption> secondary;
    std::optional<TertiaryMenuOption> tertiary;
};

// The menu entries that stand for the page, by the part of the system the route belongs to.
RoutePlace placeOf(const QString &route)
{
    // The first matching prefix wins, and the match is on raw text, not on whole path segments:
    // "/customer" also takes "/customers/5". A more specific prefix therefore has to stand above a
    // shorter one that covers it.
    if (route.startsWith(QLatin1String("/users_management")))
        return {0, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementmUser, std::nullopt};
    if (route.startsWith(QLatin1String("/employees_management")))
        return {4, PrimaryMenuOption::employees, SecundaryMenuOption::employeesHome, std::nullopt};
    // The one group with a third-level entry; the others leave it empty.
    if (route.startsWith(QLatin1String("/payroll")))
        return {4, PrimaryMenuOption::employees, SecundaryMenuOption::payRoll, TertiaryMenuOption::setSalary};
    if (route.startsWith(QLatin1String("/customer")))
        return {4, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementCustomer, std::nullopt};
    if (route.startsWith(QLatin1String("/roles")))
        return {4, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementRole, std::nullopt};
    if (route.startsWith(QLatin1String("/clients_management")))
        return {4, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementClient, std::nullopt};
    // Any other route, an empty one included, falls to the dashboard.
    return {2, PrimaryMenuOption::dashboard, std::nullopt, std::nullopt};
}

} // namespace

VLPlaceholderScreen::VLPlaceholderScreen(const QString &route, const QString &pageClass, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(pageClass);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    auto *title = new QLabel(route, body);
    title->setObjectName(QStringLiteral("vlPlaceholderRoute"));
    column->addWidget(title);
    auto *page = new QLabel(pageClass, body);
    page->setObjectName(QStringLiteral("vlPlaceholderPage"));
    column->addWidget(page);
    // Read while this page is being built: it is the current page then.
    const VLRouteParams params = VLNavigator::instance().parameters();
    QStringList lines;
    // A key "id" with the value "7" gives the line "id: 7"; without parameters the label is left
    // empty.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        lines << it.key() + QStringLiteral(": ") + it.value();
    auto *shown = new QLabel(lines.join(QLatin1Char('\n')), body);
    shown->setObjectName(QStringLiteral("vlPlaceholderParams"));
    // Values are shown as they are: by default a label guesses the format, and a value such as
    // "<b>x</b>" would be rendered as markup.
    shown->setTextFormat(Qt::PlainText);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setWordWrap(true);
    column->addWidget(shown);
    column->addStretch(1);
    // The palette is fetched inside the callback, not captured, so each run uses the colours of
    // that moment. The captured labels are children of body, the widget the callback is registered
    // with.
    VLKitTheme::follow(body, [title, page, shown] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(title, VLTextStyle::mobileH2Bold(), palette.black);
        VLTextStyle::applyTo(page, VLTextStyle::mobileH3Regular(), palette.midGrey);
        VLTextStyle::applyTo(shown, VLTextStyle::mobileH3Regular(), palette.black);
    });

    const RoutePlace place = placeOf(route);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VLScaffoldWidget(body, place.barIndex, place.primary, place.secondary, place.tertiary));
}
