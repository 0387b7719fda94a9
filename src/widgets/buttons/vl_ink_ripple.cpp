/*
 * Animates a circle for a widget that paints it on request. start() stores the pressed point and
 * restarts the animation; its ticks record the progress and ask the target to repaint, and the
 * target's paint code then calls paint(), which draws nothing unless the animation is running.
 */
#include "widgets/buttons/vl_ink_ripple.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

VLInkRipple::VLInkRipple(QWidget *target)
    : QObject(target)
    , m_target(target)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(350);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        m_target->update();
    });
    // The animation has stopped by now, so this last repaint clears the ink.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_progress = 1.0;
        m_target->update();
    });
}

void VLInkRipple::start(const QPointF &center)
{
    m_center = center;
    m_progress = 0.0;
    // Starting a running animation has no effect, so a second tap needs the stop to begin again
    // from 0.
    m_animation->stop();
    m_animation->start();
}

bool VLInkRipple::isActive() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void VLInkRipple::paint(QPainter *painter, const QPainterPath &clip, const QColor &color) const
{
    if (!isActive())
        return;
    const QRectF area = clip.boundingRect();
    // The diagonal reaches across the area from any point in it. For 30 x 40 it is 50, so the
    // radius grows from 10 to 50 while the opacity falls from 0.18 to 0.
    const qreal reach = std::hypot(area.width(), area.height());
    QColor ink = color;
    ink.setAlphaF(float(0.18 * (1.0 - m_progress)));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(clip, Qt::IntersectClip);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    const qreal radius = reach * (0.2 + 0.8 * m_progress);
    painter->drawEllipse(m_center, radius, radius);
    painter->restore();
}
