#pragma once

#include <QColor>

// The ten colours of the dark look. Only the theme controller's getters read them; screens ask the
// controller, which picks this palette or the light one by its dark flag.
class VLColorsDark {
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
