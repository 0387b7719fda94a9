/*
 * Gives the kit's views their colours, texts and restyling signals from one theme controller, with
 * the light colours as the fallback. A view normally passes its restyling function to follow(),
 * and that function reads palette() and text() again on each call.
 */
#include "widgets/kit/vl_kit_theme.h"

#include "controllers/vl_theme_controller.h"
#include "platform/vl_registry.h"
#include "theme/vl_colors_light.h"

#include <QWidget>

VLThemeController *VLKitTheme::controller()
{
    // Looked up on each call and not kept, so a controller registered later is found by the next
    // palette() call.
    return VLRegistry::instance().tryFind<VLThemeController>();
}

VLKitPalette VLKitTheme::palette()
{
    VLKitPalette palette;
    if (VLThemeController *theme = controller()) {
        palette.dark = theme->isDark();
        palette.lightGreen = theme->lightGreen();
        palette.backgroud = theme->backgroud();
        palette.black = theme->black();
        palette.blue = theme->blue();
        palette.grey = theme->grey();
        palette.yellow = theme->yellow();
        palette.red = theme->red();
        palette.midGrey = theme->midGrey();
        palette.lightGrey = theme->lightGrey();
        palette.darkGreen = theme->darkGreen();
        return palette;
    }
    palette.lightGreen = VLColorsLight::lightGreen();
    palette.backgroud = VLColorsLight::backgroud();
    palette.black = VLColorsLight::black();
    palette.blue = VLColorsLight::blue();
    palette.grey = VLColorsLight::grey();
    palette.yellow = VLColorsLight::yellow();
    palette.red = VLColorsLight::red();
    palette.midGrey = VLColorsLight::midGrey();
    palette.lightGrey = VLColorsLight::lightGrey();
    palette.darkGreen = VLColorsLight::darkGreen();
    return palette;
}

bool VLKitTheme::isDark()
{
    VLThemeController *theme = controller();
    return theme && theme->isDark();
}

void VLKitTheme::follow(QWidget *widget, std::function<void()> restyle)
{
    if (!widget || !restyle)
        return;
    // The first run does not depend on a controller, so a widget is styled without one too; it is
    // then not connected to later changes.
    restyle();
    if (VLThemeController *theme = controller()) {
        // The widget is the context of the connection, so Qt drops it when the widget is destroyed
        // and a function that captures the widget is not called afterwards.
        QObject::connect(theme, &VLThemeController::isDarkChanged, widget, [restyle] { restyle(); });
        QObject::connect(theme, &VLThemeController::languageChanged, widget, [restyle] { restyle(); });
    }
}

QString VLKitTheme::text(const QString &key, const VLTranslationParams &params)
{
    return VLTranslator::get(key, params);
}
