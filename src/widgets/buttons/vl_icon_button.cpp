/*
 * Paints a fixed-size button by hand: the background shape, the tinted icon, then the ink ripple
 * on top. Whether a tap callback is set decides if the button is live: setOnTap() derives focus
 * and cursor from it, mousePressEvent() turns the press away without it, and the click handler
 * runs it. Colours are resolved while painting, so the theme callback needs to do no more than ask
 * for a repaint.
 */
#include "widgets/buttons/vl_icon_button.h"

#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_default_decorations.h"
#include "widgets/vl_shadow_caster.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

VLIconButton::VLIconButton(const QString &icon, const VLKitColor &backgroundColor, qreal size,
                           std::function<void()> onTap, std::optional<VLKitColor> iconColor, VLBoxShape boxShape,
                           bool hasShadow, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_background(backgroundColor)
    , m_size(size)
    , m_iconColor(iconColor)
    , m_shape(boxShape)
    , m_hasShadow(hasShadow)
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlIconButton")); // pages name each of theirs
    // Rounded to whole pixels and at least 1, so a size of 0.3 still gives a 1 x 1 widget.
    // sizeHint() repeats this calculation and has to agree with it.
    const int side = std::max(1, int(std::round(size)));
    setFixedSize(side, side);
    // The file's base name serves as the spoken name: a path ending in "edit.svg" gives "edit".
    setAccessibleName(QFileInfo(icon).baseName());
    if (hasShadow)
        new VLShadowCaster(this, VLDefaultBoxDecorations::shadowGrid({.borderRadius = 5, .boxShape = boxShape}));
    // Goes through the setter so that focus and cursor match the callback from the start.
    setOnTap(std::move(onTap));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_onTap)
            return;
        // Runs a copy, because the action may replace the callback or delete the button, and
        // either would destroy m_onTap in the middle of its own call. Nothing touches the button
        // afterwards.
        auto action = m_onTap;
        action();
    });
    VLKitTheme::follow(this, [this] { update(); });
}

QColor VLIconButton::iconColor() const
{
    return m_iconColor ? m_iconColor->resolve() : QColor(Qt::white);
}

void VLIconButton::setIconPath(const QString &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    setAccessibleName(QFileInfo(icon).baseName());
    update();
}

void VLIconButton::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize VLIconButton::sizeHint() const
{
    const int side = std::max(1, int(std::round(m_size)));
    return QSize(side, side);
}

void VLIconButton::mousePressEvent(QMouseEvent *event)
{
    if (!m_onTap) {
        // An ignored press travels on to the parent widget, so a button without an action does not
        // swallow taps on whatever it sits on.
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

void VLIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height());
    QPainterPath path;
    if (m_shape == VLBoxShape::circle)
        path.addEllipse(box);
    else
        path.addRoundedRect(box, 5, 5);
    painter.fillPath(path, m_background.resolve());

    const QRectF inner = box.adjusted(5, 5, -5, -5);
    // The icon gets the largest whole-pixel square inside the padding: a box of 30 leaves 20, and
    // a box of 10 or less still asks for 1.
    const int side = std::max(1, int(std::floor(std::min(inner.width(), inner.height()))));
    const QPixmap icon = VLIconsSVG::render(m_icon, QSize(side, side), iconColor(), devicePixelRatioF());
    if (!icon.isNull()) {
        // The icon is rendered for the screen's pixel ratio, so centring needs its logical size;
        // the raw pixel size would shift it on a high-density screen.
        const QSizeF shown = icon.deviceIndependentSize();
        painter.drawPixmap(QPointF(box.center().x() - shown.width() / 2.0, box.center().y() - shown.height() / 2.0),
                           icon);
    }
    m_ripple->paint(&painter, path, iconColor());
}
