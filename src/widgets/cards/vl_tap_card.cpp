/*
 * Places the tap area and all overlays in the same grid cell, so that they overlap and the
 * stacking order decides which of them receives a tap. The tap area fills the cell, while an
 * overlay sits at its alignment.
 */
#include "widgets/cards/vl_tap_card.h"

#include "widgets/buttons/vl_tap_widget.h"

#include <QGridLayout>

VLTapCard::VLTapCard(QWidget *content, std::function<void()> onTap, QWidget *parent)
    : VLCardFrame(parent, 10, VLCardFrame::Shadow::Card)
    , m_stack(new QGridLayout(this))
    , m_tap(new VLTapWidget(content, std::move(onTap)))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    // A button keeps the height its content asks for; this one is the card's whole surface.
    m_tap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_stack->addWidget(m_tap, 0, 0);
}

void VLTapCard::addOverlay(QWidget *control, Qt::Alignment alignment)
{
    m_stack->addWidget(control, 0, 0, alignment);
    // Keeps the tap area beneath the control; above it, it would take the control's taps.
    m_tap->lower();
}

void VLTapCard::addOverlay(QLayout *controls, Qt::Alignment alignment)
{
    m_stack->addLayout(controls, 0, 0, alignment);
    // Must follow addLayout(), which makes the widgets of the row children of the card, so that
    // the tap area goes beneath them as well.
    m_tap->lower();
}
