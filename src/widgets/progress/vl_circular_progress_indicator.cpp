/*
 * Paints a ring in one of two forms, chosen by whether a value is set: a faint full circle with an
 * arc over it for a known fraction, or a turning arc. An endless animation feeds the phase that
 * the turning arc is drawn from. Setting a value, showing and hiding lead to updateAnimation(),
 * which starts or stops it, so a hidden ring causes no repaints.
 */
#include "widgets/progress/vl_circular_progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

VLCircularProgressIndicator::VLCircularProgressIndicator(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(1400);
    // A count of -1 repeats without end, until stop() is called.
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toReal();
        update();
    });
}

void VLCircularProgressIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void VLCircularProgressIndicator::setStrokeWidth(qreal width)
{
    m_stroke = std::max<qreal>(1.0, width);
    update();
}

void VLCircularProgressIndicator::setValue(std::optional<qreal> value)
{
    // 1.7 becomes 1 and -0.2 becomes 0; a NaN or an infinite value becomes 0, since a NaN would
    // pass through the clamp.
    if (value)
        value = std::clamp<qreal>(std::isfinite(*value) ? *value : 0.0, 0.0, 1.0);
    m_value = value;
    updateAnimation();
    update();
}

bool VLCircularProgressIndicator::isSpinning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

QSize VLCircularProgressIndicator::sizeHint() const
{
    return QSize(36, 36);
}

void VLCircularProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateAnimation();
}

void VLCircularProgressIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateAnimation();
}

void VLCircularProgressIndicator::updateAnimation()
{
    // Spin only while it is shown and the amount of work is unknown.
    const bool spin = isVisible() && !m_value;
    if (spin && m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    else if (!spin && m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
}

void VLCircularProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    // A small ring gets a thinner line: a side of 12 allows 3 where 4 was asked for.
    const qreal stroke = std::min(m_stroke, side / 4.0);
    // The pen is centred on the outline, so the ring is inset by half a stroke to keep its outer
    // edge inside the widget.
    const QRectF ring((width() - side) / 2.0 + stroke / 2.0, (height() - side) / 2.0 + stroke / 2.0, side - stroke,
                      side - stroke);
    QPen pen(m_color, stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    if (m_value) {
        QColor track = m_color;
        track.setAlphaF(0.2f);
        painter.setPen(QPen(track, stroke));
        painter.drawEllipse(ring);
        painter.setPen(pen);
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. The start
        // is therefore the top and the minus sign runs clockwise: a value of 0.25 gives -1440, a
        // quarter turn.
        painter.drawArc(ring, 90 * 16, -int(std::round(*m_value * 360.0 * 16.0)));
        return;
    }
    // The arc grows and shrinks while it turns, like the platform's busy ring.
    const qreal sweep = 30.0 + 240.0 * std::abs(std::sin(m_phase * M_PI));
    // One cycle makes two whole turns, and the sweep goes from 30 to 270 degrees and back to 30,
    // so the jump of the phase from 1 to 0 cannot be seen.
    const qreal start = 90.0 - m_phase * 720.0;
    painter.drawArc(ring, int(start * 16.0), -int(sweep * 16.0));
}
