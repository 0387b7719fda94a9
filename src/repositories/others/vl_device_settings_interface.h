#pragma once

#include "language/vl_locale.h"

// What the device says about look and language, asked on a first start (no stored choice yet).
// Tests script it; the real one asks the platform.
class VLDeviceSettingsInterface {
public:
    virtual ~VLDeviceSettingsInterface() = default;
    // The device's current brightness is dark.
    virtual bool isDarkBrightness() const = 0;
    // Language and country of the device ("de", "AT"); the country may be empty.
    virtual VLLocale deviceLocale() const = 0;
};
