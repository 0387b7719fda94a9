#pragma once

#include "widgets/kit/vl_kit_color.h"

#include <QString>

#include <functional>

// One entry of a pop-up menu: translated text and tinted icon; tapping it runs `action`.
struct VLPopupMenuItemModel {
    QString text;              // translation key
    QString icon;              // SVG asset path (a member of VLIconsSVG)
    VLKitColor textColor = VLPaletteRole::black;
    VLKitColor iconColor = VLPaletteRole::black;
    std::function<void()> action;
};
