/*
 * Draws download progress as a ring whose state is one optional percentage. With a value the ring
 * fills and shows a number; without one a looping animation advances the phase and repaints.
 * Setting the percentage starts or stops that animation, so both modes follow from the same field.
 */
#include "widgets/update/vl_update_progress_ring.h"

#include "theme/vl_text_style.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

VLUpdateProgressRing::VLUpdateProgressRing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vlUpdateProgressRing"));
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1200);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_phase = v.toDouble();
        update();
    });
    setFixedSize(sizeHint());
}

void VLUpdateProgressRing::setPercent(std::optional<double> percent)
{
    // NaN and infinity count as unknown, so neither reaches the clamping or the integer cast in
    // centreText().
    if (percent && !std::isfinite(*percent))
        percent.reset();
    m_percent = percent;
    // Starting an animation that already runs does nothing, so repeated unknown values don't make
    // the arc jump back to the top.
    if (isSpinning())
        m_spin->start();
    else
        m_spin->stop();
    update();
}

QString VLUpdateProgressRing::centreText() const
{
    if (!m_percent)
        return QString();
    // Cut, not rounded: 99.6 % is not done yet and reads 99%.
    const double shown = std::clamp(*m_percent, 0.0, 100.0);
    return QString::number(static_cast<long long>(std::floor(shown))) + QLatin1Char('%');
}

std::optional<double> VLUpdateProgressRing::fraction() const
{
    if (!m_percent)
        return std::nullopt;
    return std::clamp(*m_percent / 100.0, 0.0, 1.0);
}

void VLUpdateProgressRing::setColors(const QColor &track, const QColor &progress)
{
    m_track = track;
    m_progress = progress;
    update();
}

void VLUpdateProgressRing::setRadius(int radius)
{
    m_radius = radius;
    // The size was fixed from the old radius, so it has to be fixed again.
    setFixedSize(sizeHint());
    update();
}

void VLUpdateProgressRing::setLineWidth(qreal width)
{
    m_lineWidth = width;
    update();
}

QSize VLUpdateProgressRing::sizeHint() const
{
    return QSize(2 * m_radius, 2 * m_radius);
}

void VLUpdateProgressRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path: at width 5 the ring moves in by 2.5, or its outer half would be
    // clipped.
    const qreal inset = m_lineWidth / 2.0;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(QPen(m_track, m_lineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);

    QPen arc(m_progress, m_lineWidth);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    // Angles are in sixteenths of a degree and negative spans run clockwise: 25 percent gives
    // -1440, a quarter turn.
    if (const auto share = fraction()) {
        // From the top, clockwise.
        p.drawArc(ring, 90 * 16, -int(std::lround(*share * 360.0 * 16)));
        QFont font = VLTextStyle::mobileH3Bold();
        p.setFont(font);
        p.setPen(m_track);
        p.drawText(rect(), Qt::AlignCenter, centreText());
    } else {
        // A quarter arc whose start moves clockwise as the phase grows: phase 0 starts at the top,
        // 90 at the right.
        p.drawArc(ring, int(std::lround((90 - m_phase) * 16)), -90 * 16);
    }
}
