/*
 * Draws a rounded card with the name of the current look and, on a click, asks the theme
 * controller to toggle it. The toggle runs detached, so the click handler does not wait for it.
 * The widget stores no look of its own: the text, palette and width are read from VLKitTheme
 * whenever they are needed, and the follow callback has them read again.
 */
#include "widgets/buttons/vl_theme_mode_widget.h"

#include "controllers/vl_theme_controller.h"
#include "platform/vl_async.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_default_decorations.h"
#include "widgets/vl_shadow_caster.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

VLThemeModeWidget::VLThemeModeWidget(QWidget *parent)
    : QAbstractButton(parent)
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlThemeMode"));
    setFixedHeight(boxHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    new VLShadowCaster(this, VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10}));
    connect(this, &QAbstractButton::clicked, this, [] {
        // With no controller set, a click shows its ripple and changes nothing.
        if (VLThemeController *theme = VLKitTheme::controller())
            vlStartDetached(theme->toggleThemeMode(), QStringLiteral("theme switch"));
    });
    VLKitTheme::follow(this, [this] {
        setAccessibleName(shownText());
        // The two names differ in width, so the layout has to ask for the size hint again.
        updateGeometry();
        update();
    });
}

QString VLThemeModeWidget::shownText() const
{
    return VLKitTheme::text(VLKitTheme::isDark() ? QStringLiteral("Dark Mode") : QStringLiteral("Light Mode"));
}

QSize VLThemeModeWidget::sizeHint() const
{
    const QFontMetrics metrics(VLTextStyle::mobileH3Regular());
    // The 32 leaves 16 on either side of the centred text: a text 80 wide gives a hint of 112.
    return QSize(metrics.horizontalAdvance(shownText()) + 32, boxHeight);
}

QSize VLThemeModeWidget::minimumSizeHint() const
{
    return sizeHint();
}

void VLThemeModeWidget::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

void VLThemeModeWidget::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The radius matches the borderRadius of 10 given to the shadow, so both outlines coincide;
    // change them together.
    box.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(box, palette.backgroud);
    painter.setFont(VLTextStyle::mobileH3Regular());
    painter.setPen(palette.black);
    painter.drawText(rect(), Qt::AlignCenter, shownText());
    m_ripple->paint(&painter, box, palette.black);
}
