/*
 * Paints a decoration as the widget's background, with its shadows drawn either here or by the
 * caster. The reserve flag decides which: the caster is enabled exactly when the flag is off, so
 * shadows aren't drawn twice. The decoration is held here and in the caster, so changes must go
 * through setDecoration().
 */
#include "widgets/vl_decorated_box.h"

#include "widgets/vl_shadow_caster.h"

#include <QPainter>

#include <cmath>

VLDecoratedBox::VLDecoratedBox(QWidget *parent)
    : VLDecoratedBox(VLBoxDecoration(), parent)
{
}

VLDecoratedBox::VLDecoratedBox(const VLBoxDecoration &decoration, QWidget *parent)
    : QWidget(parent)
    , m_decoration(decoration)
    , m_caster(new VLShadowCaster(this, decoration))
{
    m_caster->setEnabled(!m_reserveShadowSpace);
}

void VLDecoratedBox::setDecoration(const VLBoxDecoration &decoration)
{
    m_decoration = decoration;
    m_caster->setDecoration(decoration);
    updateMargins();
    update();
}

void VLDecoratedBox::setReserveShadowSpace(bool reserve)
{
    m_reserveShadowSpace = reserve;
    // With room of its own the box paints its shadows itself.
    m_caster->setEnabled(!reserve);
    updateMargins();
    update();
}

void VLDecoratedBox::updateMargins()
{
    // Margins belong to this class: values set from outside are overwritten here.
    if (!m_reserveShadowSpace) {
        setContentsMargins(0, 0, 0, 0);
        return;
    }
    const QMarginsF e = m_decoration.shadowExtent();
    // Rounded up so a fractional reach still fits: 32.5 on the left reserves 33 pixels.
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
    if (m_reserveShadowSpace) {
        m_decoration.paint(&painter, boxRect());
        return;
    }
    // The shadows lie around the box, painted by the widget it stands on.
    VLBoxDecoration surface = m_decoration;
    surface.boxShadow.clear();
    surface.paint(&painter, boxRect());
}
