/*
 * Turns the stored settings into a usable dark flag and language key, and asks the device when
 * they are missing or unusable. A getter reads the store first; its fallback goes through
 * m_device, writes the answer and returns it. After one fallback the stored value therefore wins,
 * and a later change on the device goes unnoticed here until a device setter runs again. The
 * choices live in the shared settings store, not in the object.
 */
#include "repositories/others/vl_theme_repository.h"

#include "language/vl_translation.h"
#include "platform/vl_logging.h"
#include "platform/vl_settings_store.h"
#include "repositories/others/vl_system_device_settings.h"

#include <stdexcept>

const QString VLThemeRepository::kDarkModeKey = QStringLiteral("darkMode");
const QString VLThemeRepository::kIsDeviceKey = QStringLiteral("isDevice");
const QString VLThemeRepository::kLangCodeKey = QStringLiteral("langCode");

namespace {

// A code like "zh_Hans_CN" gives "zh" here and "CN" from afterLastUnderscore; a code without an
// underscore comes back whole from both.
QString beforeFirstUnderscore(const QString &code)
{
    const qsizetype cut = code.indexOf(QLatin1Char('_'));
    return cut < 0 ? code : code.left(cut);
}

QString afterLastUnderscore(const QString &code)
{
    const qsizetype cut = code.lastIndexOf(QLatin1Char('_'));
    return cut < 0 ? code : code.mid(cut + 1);
}

// The settings file is text: a flag comes back as "true"/"false". Anything else counts as unset.
std::optional<bool> storedFlag(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Case and outer blanks are ignored, so " True " counts, while "1" gives none and sends
    // getThemeMode to the device.
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

} // namespace

// A null argument is replaced here, which lets the methods use m_device unchecked.
VLThemeRepository::VLThemeRepository(std::shared_ptr<VLDeviceSettingsInterface> device)
    : m_device(device ? std::move(device) : std::make_shared<VLSystemDeviceSettings>())
{
}

QCoro::Task<bool> VLThemeRepository::getThemeMode()
{
    VLSettingsStore &store = VLSettingsStore::instance();
    if (store.contains(kDarkModeKey)) {
        if (const std::optional<bool> dark = storedFlag(store.read(kDarkModeKey)))
            co_return *dark;
        qCWarning(lcUi) << "the stored dark-mode flag is unreadable; taking the device's brightness";
    }
    co_return co_await setThemeModeDevice();
}

QCoro::Task<bool> VLThemeRepository::setThemeMode(bool dark, bool isDevice)
{
    VLSettingsStore &store = VLSettingsStore::instance();
    store.write(kDarkModeKey, dark);
    store.write(kIsDeviceKey, isDevice);
    co_return dark;
}

QCoro::Task<bool> VLThemeRepository::setThemeModeDevice()
{
    const bool dark = m_device->isDarkBrightness();
    co_return co_await setThemeMode(dark, true);
}

QCoro::Task<QString> VLThemeRepository::getLanguage()
{
    VLSettingsStore &store = VLSettingsStore::instance();
    const QString code = store.contains(kLangCodeKey) ? store.read(kLangCodeKey).toString() : QString();
    // A stored code that names no table (a damaged or foreign settings file) counts as unset.
    if (code.isEmpty() || !VLTranslation::languageKeys().contains(code))
        co_return co_await setLanguageFromDevice();
    // The whole table key, such as "en_US", travels in languageCode with the country left empty,
    // because setLanguage stores languageCode alone.
    co_return co_await setLanguage(VLLocale{code, QString()});
}

QCoro::Task<QString> VLThemeRepository::setLanguage(VLLocale locale)
{
    VLSettingsStore::instance().write(kLangCodeKey, locale.languageCode);
    co_return locale.languageCode;
}

// The language must match; the country only chooses among the matches. If the keys were pt_BR and
// pt_PT in that order, a device with pt and PT would get pt_PT, while pt with AO would match no
// country and get pt_BR, the first candidate. The order of languageKeys() thus decides such cases.
std::optional<QString> VLThemeRepository::languageKeyForDevice(const VLLocale &device)
{
    QStringList candidates;
    for (const QString &key : VLTranslation::languageKeys()) {
        if (beforeFirstUnderscore(key) == device.languageCode)
            candidates.append(key);
    }
    if (candidates.isEmpty())
        return std::nullopt;
    if (!device.countryCode.isEmpty()) {
        for (const QString &key : candidates) {
            if (afterLastUnderscore(key) == device.countryCode)
                return key;
        }
    }
    return candidates.first();
}

QCoro::Task<QString> VLThemeRepository::setLanguageFromDevice()
{
    QString chosen;
    try {
        const VLLocale device = m_device->deviceLocale();
        const std::optional<QString> key = languageKeyForDevice(device);
        if (!key)
            throw std::runtime_error(("no translation table for the device language \"" + device.languageCode
                                      + "\"").toStdString());
        VLSettingsStore::instance().write(kLangCodeKey, *key);
        // Set only after the write, so an exception anywhere in the try block leaves it empty and
        // leads to the fallback below.
        chosen = *key;
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "language from the device:" << e.what() << "- using en_US";
    }
    if (!chosen.isEmpty())
        co_return chosen;
    const QString fallback = QStringLiteral("en_US");
    VLSettingsStore::instance().write(kLangCodeKey, fallback);
    co_return fallback;
}
