/*
 * Shows one entry of a menu: a tappable row with an icon tile and a title, and below it an
 * optional box of child entries that folds open and shut. The constructor builds the views once;
 * restyle() then sets colours, title and the visibility of the children from m_selected and
 * m_open. A tap flips m_open, restyles and, where a route was given, opens it.
 */
#include "widgets/scaffold/vl_card_navigator_bar.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VLCardNavigatorBar::VLCardNavigatorBar(const QString &title, const QString &icon,
                                       QList<VLChildCardNavigatorBar *> children, std::optional<QString> route,
                                       bool selected, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_icon(icon)
    , m_children(std::move(children))
    , m_route(std::move(route))
    , m_selected(selected)
{
    // The title is a translation key, so the name stays the same in each language.
    setObjectName(QStringLiteral("vlMenu:") + title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 4, 14, 4);
    column->setSpacing(0);

    m_row = new VLDecoratedBox;
    m_row->setFixedSize(rowWidth, rowHeight);
    auto *line = new QHBoxLayout(m_row);
    line->setContentsMargins(4, 3, 10, 3);
    line->setSpacing(10);
    m_tile = new VLDecoratedBox(m_row);
    m_tile->setFixedSize(30, 30);
    auto *tileLayout = new QHBoxLayout(m_tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    m_iconView = new VLIconSVGWidget(icon, 10, std::nullopt, m_tile);
    tileLayout->addWidget(m_iconView, 0, Qt::AlignCenter);
    line->addWidget(m_tile);
    m_text = new VLAutoSizeText(m_row);
    m_text->setTextFont(VLTextStyle::textRegular());
    m_text->setMaxLines(1);
    // With the least size equal to the normal one, the title has no smaller font to shrink to.
    m_text->setMinFontSize(VLTextStyle::textRegular().pixelSize());
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch gives the title the spare width and so pushes the chevron to the right end.
    line->addWidget(m_text, 1);
    if (!m_children.isEmpty()) {
        m_chevron = new VLIconSVGWidget(selected ? VLIconsSVG::vlAngleDownIcon : VLIconsSVG::vlAngleRightIcon, 15,
                                        std::nullopt, m_row);
        line->addWidget(m_chevron);
    }
    m_tap = new VLTapWidget(m_row, [this] { tap(); }, this);
    m_tap->setObjectName(QStringLiteral("vlMenuTap"));
    m_tap->setFixedSize(rowWidth, rowHeight);
    column->addWidget(m_tap);

    if (!m_children.isEmpty()) {
        // The children share one box so that the branch folds with a single call; adding them to
        // its layout also makes the box their parent.
        m_childBox = new QWidget(this);
        auto *list = new QVBoxLayout(m_childBox);
        list->setContentsMargins(0, 4, 0, 4);
        list->setSpacing(0);
        for (VLChildCardNavigatorBar *child : m_children)
            list->addWidget(child);
        column->addWidget(m_childBox);
    }
    // The branch of the current page starts open.
    m_open = m_selected;
    // This calls restyle() at once, so it has to come after the views are built and m_open is set.
    VLKitTheme::follow(this, [this] { restyle(); });
}

bool VLCardNavigatorBar::childrenShown() const
{
    // isHidden() tells whether the box itself was hidden, so an open branch counts as shown even
    // while the window around it is not visible.
    return m_childBox && !m_childBox->isHidden();
}

QColor VLCardNavigatorBar::rowColor() const
{
    const VLKitPalette palette = VLKitTheme::palette();
    return m_selected ? palette.lightGreen : palette.backgroud;
}

QColor VLCardNavigatorBar::titleColor() const
{
    // White is fixed here because a chosen row is painted green, whereas the black of the palette
    // comes from the current look.
    return m_selected ? QColor(Qt::white) : VLKitTheme::palette().black;
}

void VLCardNavigatorBar::tap()
{
    m_open = !m_open;
    restyle();
    // Opening the route is the last step, so nothing of this bar is touched after the navigator
    // has run. Without a route the tap only folds or unfolds the branch.
    if (m_route)
        VLNavigator::instance().open(*m_route, VLNavigator::Covered::Rebuilt);
}

// Also runs when the look or the language changes. As m_open is a field of its own, the branch
// then stays as the user left it.
void VLCardNavigatorBar::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLBoxDecoration row;
    // An unchosen row is the page's own colour: left unpainted, so the shadow of its tile shows
    // around the tile rather than being cut at the row's edges.
    if (m_selected)
        row.color = rowColor();
    row.borderRadius = 10;
    m_row->setDecoration(row);
    if (m_selected) {
        // On the coloured row the tile is a plain box; only the tile of an unchosen row gets the
        // shadow.
        VLBoxDecoration tile;
        tile.color = palette.backgroud;
        tile.borderRadius = 12;
        m_tile->setDecoration(tile);
    } else {
        m_tile->setDecoration(VLDefaultBoxDecorations::shadowGrid({.borderRadius = 12, .color = palette.backgroud}));
    }
    m_iconView->setColor(palette.black);
    m_text->setText(VLKitTheme::text(m_title));
    m_text->setColor(titleColor());
    if (m_chevron)
        m_chevron->setColor(palette.black);
    if (m_childBox)
        m_childBox->setVisible(m_open);
}
