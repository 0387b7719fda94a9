#pragma once

#include "widgets/vl_box_decoration.h"

#include <optional>

// The named parameters of the card decoration; all optional.
struct VLShadowGridOptions {
    qreal borderRadius = 8;             // ignored for a circle
    VLBoxShape boxShape = VLBoxShape::rectangle;
    std::optional<QColor> color = std::nullopt; // none: no fill
};

// The card decoration of the kit: one soft shadow (black at alpha 25, offset -3/4, blur 15,
// spread 2) under a rectangle or circle.
//   VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = theme->backgroud()})
class VLDefaultBoxDecorations {
public:
    static VLBoxDecoration shadowGrid(const VLShadowGridOptions &options = {});

    // The one shadow of the card decoration.
    static VLBoxShadow cardShadow();
};
