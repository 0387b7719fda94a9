/*
 * Paints a rounded box in a themed colour and gives it one of two shadows, each made by different
 * means: a caster object that is kept so its radius can change later, or a graphics effect set on
 * the widget itself. The fill is stored unresolved and becomes a colour only while painting, so a
 * theme change needs no more than a repaint.
 */
#include "widgets/cards/vl_card_frame.h"

#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_default_decorations.h"
#include "widgets/vl_shadow_caster.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

VLCardFrame::VLCardFrame(QWidget *parent, qreal radius, Shadow shadow, const VLKitColor &fill)
    : QWidget(parent)
    , m_radius(radius)
    , m_shadow(shadow)
    , m_fill(fill)
{
    // The shadow lies outside the card, so the card keeps the size its layout gives it.
    if (shadow == Shadow::Card) {
        m_caster = new VLShadowCaster(this, VLDefaultBoxDecorations::shadowGrid({.borderRadius = radius}));
    } else if (shadow == Shadow::Elevation2) {
        auto *effect = new QGraphicsDropShadowEffect(this);
        effect->setColor(QColor(0, 0, 0, 0x3D));
        effect->setOffset(0, 1);
        effect->setBlurRadius(5);
        setGraphicsEffect(effect);
    }
    VLKitTheme::follow(this, [this] { update(); });
}

void VLCardFrame::setFill(const VLKitColor &fill)
{
    m_fill = fill;
    update();
}

void VLCardFrame::setRadius(qreal radius)
{
    m_radius = radius;
    // Only the Card shadow has a caster. The elevation effect needs no new radius, as Qt derives
    // it from the painted pixels.
    if (m_caster)
        m_caster->setDecoration(VLDefaultBoxDecorations::shadowGrid({.borderRadius = radius}));
    update();
}

void VLCardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(path, m_fill.resolve());
}
