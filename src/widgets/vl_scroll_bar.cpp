/*
 * Paints a flat scroll bar in the theme's colours, asks the widget style where the handle lies,
 * and gives the theme a callback that repaints the bar.
 */
#include "widgets/vl_scroll_bar.h"

#include "widgets/kit/vl_kit_theme.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

VLScrollBar::VLScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setObjectName(QStringLiteral("vlScrollBar"));
    VLKitTheme::follow(this, [this] { update(); });
}

QRect VLScrollBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void VLScrollBar::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.fillRect(rect(), palette.backgroud);
    // An empty range leaves nothing to scroll: the background alone is painted, with no handle.
    if (minimum() >= maximum())
        return;
    // The style still places the handle and answers where a press lands; only the drawing is ours.
    const bool vertical = orientation() == Qt::Vertical;
    // Two pixels come off each long side and none off the length: a vertical handle 12 wide is
    // drawn 8 wide.
    const QRectF handle = QRectF(handleRect()).adjusted(vertical ? 2 : 0, vertical ? 0 : 2, vertical ? -2 : 0,
                                                        vertical ? 0 : -2);
    // Half the shorter side rounds the ends fully: 4 for a handle drawn 8 wide.
    const qreal radius = std::min(handle.width(), handle.height()) / 2.0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isSliderDown() ? palette.midGrey.darker(130) : palette.midGrey);
    painter.drawRoundedRect(handle, radius, radius);
}
