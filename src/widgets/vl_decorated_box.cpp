#include "widgets/vl_decorated_box.h"

#include <QPainter>

#include <cmath>

VLDecoratedBox::VLDecoratedBox(QWidget *parent)
    : QWidget(parent)
{
}

VLDecoratedBox::VLDecoratedBox(const VLBoxDecoration &decoration, QWidget *parent)
    : QWidget(parent)
    , m_decoration(decoration)
{
}

void VLDecoratedBox::setDecoration(const VLBoxDecoration &decoration)
{
    m_decoration = decoration;
    updateMargins();
    update();
}

void VLDecoratedBox::setReserveShadowSpace(bool reserve)
{
    m_reserveShadowSpace = reserve;
    updateMargins();
    update();
}

void VLDecoratedBox::updateMargins()
{
    if (!m_reserveShadowSpace) {
        setContentsMargins(0, 0, 0, 0);
        return;
    }
    const QMarginsF e = m_decoration.shadowExtent();
    setContentsMargins(int(std::ceil(e.left())), int(std::ceil(e.top())), int(std::ceil(e.right())),
                       int(std::ceil(e.bottom())));
}

QRectF VLDecoratedBox::boxRect() const
{
    return m_reserveShadowSpace ? QRectF(contentsRect()) : QRectF(rect());
}

void VLDecoratedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_decoration.paint(&painter, boxRect());
}
