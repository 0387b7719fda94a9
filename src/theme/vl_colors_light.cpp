/*
 * Builds each colour of the light look from constants, keeping no state; the accents and greys
 * equal those of VLColorsDark.
 */
#include "theme/vl_colors_light.h"

// Fully opaque; hexadecimal red, green, blue.
QColor VLColorsLight::lightGreen()
{
    return QColor(0x10, 0xB7, 0x59);
}

QColor VLColorsLight::backgroud()
{
    return QColor(0xFF, 0xFF, 0xFF);
}

// The counterpart in VLColorsDark is white, so a caller gets a contrast to backgroud() in either
// look.
QColor VLColorsLight::black()
{
    return QColor(0x00, 0x00, 0x00);
}

QColor VLColorsLight::blue()
{
    return QColor(0x00, 0x92, 0xB1);
}

QColor VLColorsLight::grey()
{
    return QColor(0xCE, 0xD4, 0xDA);
}

QColor VLColorsLight::yellow()
{
    return QColor(0xEF, 0xCB, 0x17);
}

QColor VLColorsLight::red()
{
    return QColor(0xFF, 0x65, 0x65);
}

QColor VLColorsLight::midGrey()
{
    return QColor(0x6C, 0x75, 0x7D);
}

QColor VLColorsLight::lightGrey()
{
    return QColor(0xE8, 0xEB, 0xF1);
}

QColor VLColorsLight::darkGreen()
{
    return QColor(0x11, 0x35, 0x1A);
}
