/*
 * Paints an icon from a pixmap that is rendered when first needed and then kept. A change through
 * the setters drops it and schedules a repaint, and painting goes through pixmap(), which renders
 * it again.
 */
#include "widgets/icons/vl_icons_svg_widget.h"

#include "theme/vl_icons_svg.h"

#include <QPainter>

#include <cmath>

VLIconSVGWidget::VLIconSVGWidget(const QString &path, qreal size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
    , m_size(size)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Rounded up so that a fractional size still fits: 17.5 gives a side of 18.
    const int side = int(std::ceil(m_size));
    setFixedSize(side, side);
}

void VLIconSVGWidget::setPath(const QString &path)
{
    m_path = path;
    changed();
}

void VLIconSVGWidget::setIconSize(qreal size)
{
    m_size = size;
    const int side = int(std::ceil(m_size));
    setFixedSize(side, side);
    changed();
}

void VLIconSVGWidget::setColor(std::optional<QColor> color)
{
    if (m_color == color)
        return;
    m_color = color;
    changed();
}

void VLIconSVGWidget::changed()
{
    m_pixmap = QPixmap();
    update();
}

QPixmap VLIconSVGWidget::pixmap() const
{
    const qreal ratio = devicePixelRatioF();
    // The ratio is compared too, because a move to a screen of another scale does not pass through
    // changed().
    if (m_pixmap.isNull() || m_pixmapRatio != ratio) {
        const int side = std::max(1, int(std::ceil(m_size)));
        m_pixmap = VLIconsSVG::render(m_path, QSize(side, side), m_color, ratio);
        m_pixmapRatio = ratio;
    }
    return m_pixmap;
}

QSize VLIconSVGWidget::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

void VLIconSVGWidget::paintEvent(QPaintEvent *)
{
    const QPixmap drawing = pixmap();
    if (drawing.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Measured in the widget's units: 48 pixels at ratio 2 count as 24, so the centring holds on
    // scaled screens.
    const QSizeF shown = drawing.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0), drawing);
}
