/*
 * Decides which platform the program treats as its own, so callers can choose between desktop and
 * phone forms. The answer is worked out afresh on each request: a value set in code wins, then the
 * environment variable, then the system the program was compiled for. The one piece of shared
 * state is the override in this file, and it holds until it is set again or emptied.
 */
#include "theme/vl_platform_identify.h"

namespace {
std::optional<VLPlatformIdentify::Platform> g_override;
}

std::optional<bool> VLPlatformIdentify::getIsDesktop()
{
    switch (current()) {
    case Platform::Android:
    case Platform::IOS:
        return false;
    case Platform::MacOS:
    case Platform::Windows:
    case Platform::Linux:
        return true;
    case Platform::Other:
        break;
    }
    return std::nullopt;
}

// An unset variable and an unknown word both give none from fromName(), so either falls through to
// the host. With VL_PLATFORM=" iOS " and no override the result is IOS.
VLPlatformIdentify::Platform VLPlatformIdentify::current()
{
    if (g_override)
        return *g_override;
    if (const auto fromEnvironment = fromName(qEnvironmentVariable("VL_PLATFORM")))
        return *fromEnvironment;
    return hostPlatform();
}

// Settled at compile time. Android has to be tested before Linux, because Qt defines Q_OS_LINUX on
// Android as well.
VLPlatformIdentify::Platform VLPlatformIdentify::hostPlatform()
{
#if defined(Q_OS_ANDROID)
    return Platform::Android;
#elif defined(Q_OS_IOS)
    return Platform::IOS;
#elif defined(Q_OS_MACOS)
    return Platform::MacOS;
#elif defined(Q_OS_WIN)
    return Platform::Windows;
#elif defined(Q_OS_LINUX)
    return Platform::Linux;
#else
    return Platform::Other;
#endif
}

// Passing none removes the override and lets the environment variable count again.
void VLPlatformIdentify::setOverride(std::optional<Platform> platform)
{
    g_override = platform;
}

std::optional<VLPlatformIdentify::Platform> VLPlatformIdentify::overridden()
{
    return g_override;
}

std::optional<VLPlatformIdentify::Platform> VLPlatformIdentify::fromName(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("android"))
        return Platform::Android;
    if (key == QLatin1String("ios"))
        return Platform::IOS;
    if (key == QLatin1String("macos"))
        return Platform::MacOS;
    if (key == QLatin1String("windows"))
        return Platform::Windows;
    if (key == QLatin1String("linux"))
        return Platform::Linux;
    return std::nullopt;
}

// "other" does not go back through fromName(), which gives none for it.
QString VLPlatformIdentify::name(Platform platform)
{
    switch (platform) {
    case Platform::Android: return QStringLiteral("android");
    case Platform::IOS: return QStringLiteral("ios");
    case Platform::MacOS: return QStringLiteral("macos");
    case Platform::Windows: return QStringLiteral("windows");
    case Platform::Linux: return QStringLiteral("linux");
    case Platform::Other: break;
    }
    return QStringLiteral("other");
}
