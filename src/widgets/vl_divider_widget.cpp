/*
 * Paints a horizontal rule inside its margins, stretching in width while its height stays fixed to
 * margins plus thickness.
 */
#include "widgets/vl_divider_widget.h"

#include "widgets/kit/vl_kit_theme.h"

#include <QPainter>

#include <cmath>

VLDividerWidget::VLDividerWidget(const QMargins &margin, qreal thickness, QWidget *parent)
    : QWidget(parent)
    , m_margin(margin)
    , m_thickness(thickness)
{
    setObjectName(QStringLiteral("vlDivider"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    // A repaint is enough on a theme change, because the colour is resolved at each paint.
    VLKitTheme::follow(this, [this] { update(); });
}

void VLDividerWidget::setThickness(qreal thickness)
{
    m_thickness = thickness;
    setFixedHeight(sizeHint().height());
    update();
}

void VLDividerWidget::setColor(const VLKitColor &color)
{
    m_color = color;
    update();
}

QSize VLDividerWidget::sizeHint() const
{
    // Height is whole pixels, rounded up: thickness 1.5 without margins takes 2.
    return QSize(m_margin.left() + m_margin.right() + 10,
                 m_margin.top() + m_margin.bottom() + int(std::ceil(m_thickness)));
}

void VLDividerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The line keeps its fractional thickness; antialiasing softens the partly covered row.
    const QRectF line(m_margin.left(), m_margin.top(), width() - m_margin.left() - m_margin.right(), m_thickness);
    painter.fillRect(line, m_color.resolve());
}
