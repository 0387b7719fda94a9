/*
 * Makes one figure card per item and leaves breaking them into lines to a wrap layout. The cards
 * keep the width from the constructor until fillColumns() sets a column count; from then on each
 * resize works out a common width and fixes every card to it. The group's height for a given width
 * is the layout's answer.
 */
#include "widgets/cards/vl_cards_wrap_widget.h"

#include "widgets/cards/vl_card_title_value_widget.h"

#include <algorithm>

VLCardsWrapWidget::VLCardsWrapWidget(const QList<VLCardsWrapModel> &items, qreal width,
                                     VLWrapLayout::LineAlignment alignment, QWidget *parent)
    : QWidget(parent)
    , m_items(items)
    , m_layout(new VLWrapLayout(this, 10, 10))
{
    setObjectName(QStringLiteral("vlCardsWrap"));
    m_layout->setLineAlignment(alignment);
    // Room for the cards' shadows, which would be cut at the group's edge.
    m_layout->setContentsMargins(4, 0, 4, 8);
    for (const VLCardsWrapModel &item : items)
        m_layout->addWidget(new VLCardTitleValueWidget(std::nullopt, width, VLBoxFit::contain, item.title, item.value, 0, this));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void VLCardsWrapWidget::fillColumns(int columns, int side)
{
    // At least 1, because fitCards() divides by it and reads 0 as "keep the original widths".
    m_columns = std::max(1, columns);
    const QMargins margins = m_layout->contentsMargins();
    m_layout->setContentsMargins(side, margins.top(), side, margins.bottom());
    // Applied at once, since changing the margins does not resize the group and so would not bring
    // resizeEvent() about.
    fitCards(width());
}

int VLCardsWrapWidget::heightForWidth(int width) const
{
    return m_layout->heightForWidth(width);
}

void VLCardsWrapWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCards(width());
}

void VLCardsWrapWidget::fitCards(int width)
{
    if (m_columns == 0 || width <= 0)
        return;
    const QMargins margins = m_layout->contentsMargins();
    // With a width of 400, sides of 16, three columns and a spacing of 10, the room is 400 - 32 -
    // 20 = 348 and each card gets 116. The division rounds down, so the columns still fit on one
    // line.
    const int room = width - margins.left() - margins.right() - (m_columns - 1) * m_layout->itemSpacing();
    const int card = std::max(1, room / m_columns);
    for (auto *figure : findChildren<VLCardTitleValueWidget *>(Qt::FindDirectChildrenOnly)) {
        // The minimum width is compared too, because a card may have the right width at the moment
        // without being fixed to it.
        if (figure->width() != card || figure->minimumWidth() != card)
            figure->setFixedWidth(card);
    }
}
