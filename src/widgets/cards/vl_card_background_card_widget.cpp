/*
 * Stacks views in a padded column on a raised card, both those given at construction and those
 * added later.
 */
#include "widgets/cards/vl_card_background_card_widget.h"

#include <QVBoxLayout>

VLCardBackgroudCardWidget::VLCardBackgroudCardWidget(const QList<QWidget *> &children, QWidget *parent)
    : VLCardFrame(parent, 10, Shadow::Elevation2)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("vlCardBackgroud"));
    m_layout->setContentsMargins(20, 10, 20, 10);
    m_layout->setSpacing(0);
    for (QWidget *child : children)
        addView(child);
}

// Null views are skipped, in the constructor's list as well.
void VLCardBackgroudCardWidget::addView(QWidget *view)
{
    if (view)
        m_layout->addWidget(view);
}
