#include "widgets/cards/vl_cards_wrap_widget.h"

#include "widgets/cards/vl_card_title_value_widget.h"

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

int VLCardsWrapWidget::heightForWidth(int width) const
{
    return m_layout->heightForWidth(width);
}
