/*
 * Builds the card decoration from its options, with a single fixed shadow.
 */
#include "widgets/vl_default_decorations.h"

VLBoxShadow VLDefaultBoxDecorations::cardShadow()
{
    VLBoxShadow shadow;
    // fromRgba keeps the alpha byte; QColor's plain QRgb constructor would ignore it and give
    // opaque black.
    shadow.color = QColor::fromRgba(0x19000000);
    shadow.offset = QPointF(-3, 4);
    shadow.blurRadius = 15;
    shadow.spreadRadius = 2;
    return shadow;
}

VLBoxDecoration VLDefaultBoxDecorations::shadowGrid(const VLShadowGridOptions &options)
{
    VLBoxDecoration decoration;
    decoration.color = options.color;
    decoration.shape = options.boxShape;
    // A circle leaves the radius unset.
    if (options.boxShape != VLBoxShape::circle)
        decoration.borderRadius = options.borderRadius;
    decoration.boxShadow = {cardShadow()};
    return decoration;
}
