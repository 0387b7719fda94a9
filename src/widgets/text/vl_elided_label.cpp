/*
 * Paints a plain-text label by hand: each paint calls shownText(), which takes the room inside the
 * margins and has cutTo() shorten the text to it, so no cut text is stored.
 */
#include "widgets/text/vl_elided_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>

VLElidedLabel::VLElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString VLElidedLabel::shownText() const
{
    return cutTo(std::max(0, contentsRect().width() - 2 * margin()));
}

QString VLElidedLabel::cutTo(qreal room) const
{
    // A text that fits is never cut, whatever rounding the cutting itself does.
    if (QFontMetricsF(font()).horizontalAdvance(text()) <= room)
        return text();
    // Room is rounded down to whole pixels: 80.7 gives 80.
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, int(room)));
}

QSize VLElidedLabel::minimumSizeHint() const
{
    // Zero width lets a layout squeeze the label below its text; the height stays QLabel's.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void VLElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shownText(), foregroundRole());
}
