/*
 * Turns a kit colour into one that can be painted, reading the palette afresh for a role, so a
 * view has to call resolve() again after the look changes.
 */
#include "widgets/kit/vl_kit_color.h"

#include "widgets/kit/vl_kit_theme.h"

QColor VLKitColor::resolve() const
{
    if (const auto *color = std::get_if<QColor>(&m_value))
        return *color;
    const VLKitPalette palette = VLKitTheme::palette();
    switch (std::get<VLPaletteRole>(m_value)) {
    case VLPaletteRole::lightGreen:
        return palette.lightGreen;
    case VLPaletteRole::backgroud:
        return palette.backgroud;
    case VLPaletteRole::black:
        return palette.black;
    case VLPaletteRole::blue:
        return palette.blue;
    case VLPaletteRole::grey:
        return palette.grey;
    case VLPaletteRole::yellow:
        return palette.yellow;
    case VLPaletteRole::red:
        return palette.red;
    case VLPaletteRole::midGrey:
        return palette.midGrey;
    case VLPaletteRole::lightGrey:
        return palette.lightGrey;
    case VLPaletteRole::darkGreen:
        return palette.darkGreen;
    }
    // Not reached for the ten named roles; it gives a value outside them a colour too.
    return palette.black;
}
