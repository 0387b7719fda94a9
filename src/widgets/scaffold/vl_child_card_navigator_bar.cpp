/*
 * Draws one nested side menu entry: a tappable row with a ring and a title, plus a chevron and a
 * box of child entries when it has children. The constructor builds the widgets once, sets the
 * starting open state and then registers restyle() with the kit theme. After that a tap either
 * flips the open flag or hands the route to the navigator. The flags become colours, icon and
 * visibility in restyle(), so a change of state has to be followed by a call to it.
 */
#include "widgets/scaffold/vl_child_card_navigator_bar.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

VLBoxDecoration ring(const QColor &color)
{
    VLBoxDecoration box;
    box.shape = VLBoxShape::circle;
    box.borderColor = color;
    box.borderWidth = 2;
    return box;
}

} // namespace

VLChildCardNavigatorBar::VLChildCardNavigatorBar(const QString &title, std::optional<QString> route, int level,
                                                 QList<VLChildCardNavigatorBar *> children, bool selected,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_route(std::move(route))
    , m_level(level)
    , m_children(std::move(children))
    , m_selected(selected)
{
    // Built from level and title, for example "vlMenu2:Pay Slip"; entries with the same level and
    // title share one name.
    setObjectName(QStringLiteral("vlMenu%1:%2").arg(level).arg(title));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(indentFor(level), 6, 8, 6);
    line->setSpacing(10);
    m_ring = new VLDecoratedBox(row);
    m_ring->setObjectName(QStringLiteral("vlMenuRing"));
    m_ring->setFixedSize(10, 10);
    line->addWidget(m_ring, 0, Qt::AlignVCenter);
    m_text = new VLAutoSizeText(row);
    m_text->setTextFont(VLTextStyle::textRegular());
    m_text->setMaxLines(1);
    m_text->setMinFontSize(12);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setFixedHeight(20);
    line->addWidget(m_text, 1);
    if (isBranch()) {
        m_chevron = new VLIconSVGWidget(VLIconsSVG::vlAngleRightIcon, 15, std::nullopt, row);
        line->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }
    m_tap = new VLTapWidget(row, [this] { tap(); }, this);
    m_tap->setObjectName(QStringLiteral("vlMenuTap"));
    column->addWidget(m_tap);

    if (isBranch()) {
        m_childBox = new QWidget(this);
        auto *list = new QVBoxLayout(m_childBox);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        // Adding a child to this layout makes m_childBox its parent, so the children are destroyed
        // together with this entry.
        for (VLChildCardNavigatorBar *child : m_children)
            list->addWidget(child);
        column->addWidget(m_childBox);
    }
    getIsOpen();
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLChildCardNavigatorBar::getIsOpen()
{
    // A selected branch starts open, which keeps the entry of the current page in view. A leaf
    // gets the flag too, but has no chevron or box for it to act on.
    m_open = m_selected;
    restyle();
}

void VLChildCardNavigatorBar::tap()
{
    if (isBranch()) {
        // A branch with a route does not navigate to it on a tap; the route then serves the ring
        // alone.
        m_open = !m_open;
        restyle();
        return;
    }
    if (m_route)
        VLNavigator::instance().open(*m_route, VLNavigator::Covered::Rebuilt);
}

QColor VLChildCardNavigatorBar::ringColor() const
{
    // A branch without a route stays grey even when it is selected.
    const VLKitPalette palette = VLKitTheme::palette();
    // A branch lights its ring for the page of its own route; a leaf when it stands for the page.
    const bool lit = isBranch() ? (m_route && VLNavigator::instance().currentRoute() == *m_route) : m_selected;
    return lit ? palette.lightGreen : palette.lightGrey;
}

QColor VLChildCardNavigatorBar::chevronColor() const
{
    const VLKitPalette palette = VLKitTheme::palette();
    return m_open ? palette.lightGreen : palette.black;
}

void VLChildCardNavigatorBar::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    // The cast holds because the constructor stores a VLDecoratedBox in m_ring.
    static_cast<VLDecoratedBox *>(m_ring)->setDecoration(ring(ringColor()));
    m_text->setText(VLKitTheme::text(m_title));
    m_text->setColor(palette.black);
    if (m_chevron) {
        m_chevron->setPath(m_open ? VLIconsSVG::vlAngleDownIcon : VLIconsSVG::vlAngleRightIcon);
        m_chevron->setColor(chevronColor());
    }
    if (m_childBox)
        m_childBox->setVisible(m_open);
}
