#pragma once

#include <QColor>

// The ten colours of the light look. Only the theme controller's getters read them; screens ask the
// controller, which picks this palette or the dark one by its dark flag.
class VLColorsLight {
public:
    static QColor lightGreen();
    static QColor backgroud();  // spelled so
    static QColor black();
    static QColor blue();
    static QColor grey();
    static QColor yellow();
    static QColor red();
    static QColor midGrey();
    static QColor lightGrey();
    static QColor darkGreen();
};
