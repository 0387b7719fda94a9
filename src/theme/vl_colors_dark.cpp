/*
 * Builds each colour of the dark look from constants, keeping no state; only backgroud() and
 * black() differ from VLColorsLight.
 */
#include "theme/vl_colors_dark.h"

// Fully opaque; hexadecimal red, green, blue.
QColor VLColorsDark::lightGreen()
{
    return QColor(0x10, 0xB7, 0x59);
}

QColor VLColorsDark::backgroud()
{
    return QColor(0x33, 0x33, 0x33);
}

// White, despite the name: what is drawn in it has to stand out on the dark backgroud().
QColor VLColorsDark::black()
{
    return QColor(0xFF, 0xFF, 0xFF);
}

QColor VLColorsDark::blue()
{
    return QColor(0x00, 0x92, 0xB1);
}

QColor VLColorsDark::grey()
{
    return QColor(0xCE, 0xD4, 0xDA);
}

QColor VLColorsDark::yellow()
{
    return QColor(0xEF, 0xCB, 0x17);
}

QColor VLColorsDark::red()
{
    return QColor(0xFF, 0x65, 0x65);
}

QColor VLColorsDark::midGrey()
{
    return QColor(0x6C, 0x75, 0x7D);
}

QColor VLColorsDark::lightGrey()
{
    return QColor(0xE8, 0xEB, 0xF1);
}

QColor VLColorsDark::darkGreen()
{
    return QColor(0x11, 0x35, 0x1A);
}
