#pragma once

#include "repositories/others/vl_device_settings_interface.h"

// The platform's brightness and locale.
class VLSystemDeviceSettings : public VLDeviceSettingsInterface {
public:
    bool isDarkBrightness() const override;
    VLLocale deviceLocale() const override;

    // Qt 6.4 tells the platform's brightness only through the application palette it starts with;
    // this keeps a copy before Velmora installs its own palette. Idempotent.
    static void rememberPlatformPalette();
};
