/*
 * Answers whether the platform looks dark and which locale it uses. Built with Qt 6.5 or later,
 * brightness comes from the style hints; otherwise it comes from a process-wide flag read off the
 * application palette. The first reading of that flag is kept, so the moment of the first call
 * matters.
 */
#include "repositories/others/vl_system_device_settings.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QStyleHints>

#include <optional>

namespace {

std::optional<bool> &platformPaletteDark()
{
    static std::optional<bool> dark;
    return dark;
}

bool paletteLooksDark(const QPalette &palette)
{
    // Dark look: the text is lighter than the window behind it.
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

} // namespace

void VLSystemDeviceSettings::rememberPlatformPalette()
{
    // Without a QGuiApplication nothing is stored, so a later call can still fill the flag.
    if (!platformPaletteDark() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        platformPaletteDark() = paletteLooksDark(QGuiApplication::palette());
}

bool VLSystemDeviceSettings::isDarkBrightness() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // An unknown colour scheme counts as light.
    if (auto *hints = QGuiApplication::styleHints())
        return hints->colorScheme() == Qt::ColorScheme::Dark;
#endif
    rememberPlatformPalette();
    return platformPaletteDark().value_or(false);
}

VLLocale VLSystemDeviceSettings::deviceLocale() const
{
    return VLLocale::fromName(QLocale::system().name());
}
