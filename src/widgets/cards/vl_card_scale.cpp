/*
 * Holds the arithmetic for showing a card at another size: one factor is found first, then applied
 * alike to lengths and fonts.
 */
#include "widgets/cards/vl_card_scale.h"

#include "theme/vl_text_style.h"

#include <algorithm>
#include <cmath>

qreal VLCardScale::fit(qreal ownWidth, qreal ownHeight, int width, int height)
{
    if (ownWidth <= 0 || ownHeight <= 0 || width <= 0 || height <= 0)
        return 1;
    // The tighter side decides: 200 x 100 shown in 100 x 80 gives min(0.5, 0.8) = 0.5.
    return std::min(width / ownWidth, height / ownHeight);
}

int VLCardScale::length(qreal length, qreal scale)
{
    return int(std::round(length * scale));
}

QFont VLCardScale::font(const QFont &style, qreal scale)
{
    // Qt reports a pixel size of -1 for a font set in points, so the point size stands in then.
    const qreal size = style.pixelSize() > 0 ? style.pixelSize() : style.pointSizeF();
    return VLTextStyle::withSize(style, std::max<qreal>(4, size * scale));
}
