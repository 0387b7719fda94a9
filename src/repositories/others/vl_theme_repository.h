#pragma once

#include "repositories/others/vl_device_settings_interface.h"
#include "repositories/others/vl_theme_repository_interface.h"

#include <memory>

// The look and language choices in the settings store ("darkMode", "isDevice", "langCode"). On a
// first start, when a key is missing, the device's brightness and locale decide, and the result
// is stored at once.
class VLThemeRepository : public VLThemeRepositoryInterface {
public:
    // No device given: the platform's.
    explicit VLThemeRepository(std::shared_ptr<VLDeviceSettingsInterface> device = nullptr);

    static const QString kDarkModeKey;
    static const QString kIsDeviceKey;
    static const QString kLangCodeKey;

    // The stored dark flag; the device's brightness when none is stored (or it is unreadable).
    QCoro::Task<bool> getThemeMode() override;
    // Stores "darkMode" and "isDevice" (true when the flag came from the device); returns `dark`.
    QCoro::Task<bool> setThemeMode(bool dark, bool isDevice) override;
    QCoro::Task<bool> setThemeModeDevice() override;
    // The stored language code, stored again; the device's when none is stored.
    QCoro::Task<QString> getLanguage() override;
    // Stores the locale's language code as "langCode"; returns it.
    QCoro::Task<QString> setLanguage(VLLocale locale) override;
    // Picks the table key for the device locale (de_AT -> "de_DE", en_GB -> "en_US", no table for
    // the device's language -> "en_US"), stores and returns it.
    QCoro::Task<QString> setLanguageFromDevice() override;

    // The table key a device locale maps to, or none when no table serves its language.
    static std::optional<QString> languageKeyForDevice(const VLLocale &device);

private:
    std::shared_ptr<VLDeviceSettingsInterface> m_device;
};
