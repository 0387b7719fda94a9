#pragma once

#include <QString>

#include <optional>

// The one platform test that chooses between the desktop form (dialogs, wide layouts) and the
// phone/tablet form (pages by route, small layouts) at each action.
//
// The real operating system can be overridden, so the phone forms and the Windows/macOS
// branches run on a Linux machine: the environment variable VL_PLATFORM
// (android|ios|windows|macos|linux), or setOverride() in tests (which wins over the variable).
class VLPlatformIdentify {
public:
    enum class Platform { Android, IOS, MacOS, Windows, Linux, Other };

    // true on macOS, Windows and Linux; false on Android and iOS; none on any other platform.
    static std::optional<bool> getIsDesktop();

    // The desktop form is chosen only on a clear true.
    static bool isDesktop() { return getIsDesktop().value_or(false); }

    // The platform in effect: the override when set, else the one the program runs on.
    static Platform current();
    static Platform hostPlatform();

    static void setOverride(std::optional<Platform> platform);
    static std::optional<Platform> overridden();

    // "android", "ios", "macos", "windows", "linux" (any letter case); none for anything else.
    static std::optional<Platform> fromName(const QString &name);
    static QString name(Platform platform);
};
