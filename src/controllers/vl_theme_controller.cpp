/*
 * Keeps a controller's dark flag, language and version in step with the settings repository, the
 * translator and the application's palette. Construction starts two detached loads, one for the
 * look and then the version, one for the language; a look or language that arrives after the
 * controller is gone still reaches the application. The private setters change a field and signal
 * it only when the value differs, while the visible look goes through applyApplicationTheme, which
 * also records it in a flag shared by the whole process. VLCachedDB has to be registered before a
 * controller is built.
 */
#include "controllers/vl_theme_controller.h"

#include "language/vl_translator.h"
#include "platform/vl_async.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "repositories/api/update_desktop/vl_update_desktop_repository.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "repositories/others/vl_system_device_settings.h"
#include "repositories/others/vl_theme_repository.h"
#include "theme/vl_colors_dark.h"
#include "theme/vl_colors_light.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace {

// One flag for the whole process, written through the returned reference by applyApplicationTheme.
// A new controller starts from it, so it does not fall back to light while its own load runs.
bool &applicationDark()
{
    static bool dark = false;
    return dark;
}

void applyLanguage(const QString &code)
{
    // The stored codes are whole table keys ("de_DE"): they become the language code, with no
    // country; the translator finds the table by the part before "_".
    VLTranslator::setLocale(VLLocale{code, QString()});
}

// Both parameters are taken by value so that they live in the coroutine's frame: the write can
// outlast the controller and the string that started it.
QCoro::Task<> storeLanguage(std::shared_ptr<VLThemeRepositoryInterface> repository, QString code)
{
    co_await repository->setLanguage(VLLocale{code, QString()});
}

double buildVersion()
{
    bool ok = false;
    // A version that is not a plain number falls back to 1.0: "1.25" gives 1.25, but "1.2.3" does
    // not parse.
    const double version = VLBuildSettings::current().localVersion.toDouble(&ok);
    return ok ? version : 1.0;
}

template<typename Dark, typename Light>
QColor pick(bool dark, Dark darkColor, Light lightColor)
{
    // The colours come as callables, so only the one of the chosen look is called.
    return dark ? darkColor() : lightColor();
}

} // namespace

VLThemeController::VLThemeController(QObject *parent)
    : VLThemeController(std::make_shared<VLUpdateDesktopReposity>(), nullptr, parent)
{
}

VLThemeController::VLThemeController(std::shared_ptr<VLUpdateDesktopRepositoryInterface> update,
                                     std::shared_ptr<VLDeviceSettingsInterface> device, QObject *parent)
    : VLThemeController(std::make_shared<VLThemeRepository>(std::move(device)), std::move(update), parent)
{
}

VLThemeController::VLThemeController(std::shared_ptr<VLThemeRepositoryInterface> repository,
                                     std::shared_ptr<VLUpdateDesktopRepositoryInterface> update, QObject *parent)
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_update(std::move(update))
    , m_isDark(applicationDark())
    // The build's own version from the start, instead of a placeholder until the update
    // service answers.
    , m_localVersion(buildVersion())
{
    // Must be registered before any theme controller is built; throws naming the type if not.
    VLRegistry::instance().find<VLCachedDB>();
    // Started last, so a failed lookup above throws before any load is running.
    startLoads();
}

VLThemeController::~VLThemeController() = default;

void VLThemeController::startLoads()
{
    vlStartDetached(loadThemeMode(QPointer<VLThemeController>(this), m_repository, m_update),
                    QStringLiteral("loading the theme mode"));
    vlStartDetached(loadLocale(QPointer<VLThemeController>(this), m_repository), QStringLiteral("loading the language"));
}

QCoro::Task<> VLThemeController::loadThemeMode(QPointer<VLThemeController> self,
                                               std::shared_ptr<VLThemeRepositoryInterface> repository,
                                               std::shared_ptr<VLUpdateDesktopRepositoryInterface> update)
{
    const bool dark = co_await repository->getThemeMode();
    // The controller may have been destroyed during the wait; the look then goes to the
    // application alone, with no field or signal to update.
    if (self) {
        self->setIsDark(dark);
        self->setDarkMode(dark);
    } else {
        applyApplicationTheme(dark);
    }
    if (!update)
        co_return;
    // Asked only after the look is applied, so a slow update service delays the version and not
    // the theme. The pointer is checked again because this is a second wait.
    const double version = co_await update->checkLocalVersion();
    if (self)
        self->setLocalVersion(version);
}

QCoro::Task<> VLThemeController::loadLocale(QPointer<VLThemeController> self,
                                            std::shared_ptr<VLThemeRepositoryInterface> repository)
{
    const QString code = co_await repository->getLanguage();
    // Going through setLocale also hands the code just read back to the repository's setLanguage;
    // without a controller the code is applied only.
    if (self)
        co_await self->setLocale(code);
    else
        applyLanguage(code);
}

// The same load as at construction, but awaited: the caller resumes once look and version are in,
// and receives its failures.
QCoro::Task<> VLThemeController::getThemeMode()
{
    co_await loadThemeMode(QPointer<VLThemeController>(this), m_repository, m_update);
}

QCoro::Task<> VLThemeController::getLocale()
{
    co_await loadLocale(QPointer<VLThemeController>(this), m_repository);
}

QCoro::Task<> VLThemeController::setLocale(QString code)
{
    // The translator switches first, so views that redraw on the change signal show the new texts.
    applyLanguage(code);
    // Signals only when the code differs, whereas the write below is started even for the language
    // already in use.
    setLanguageValue(code);
    // Not awaited: a later choice may overtake this write, and the last write wins.
    vlStartDetached(storeLanguage(m_repository, code), QStringLiteral("storing the language"));
    co_return;
}

void VLThemeController::setDarkMode(bool dark)
{
    applyApplicationTheme(dark);
}

QCoro::Task<> VLThemeController::toggleThemeMode()
{
    // The local copy keeps the repository alive until the write ends, even if the controller goes
    // first.
    auto repository = m_repository;
    // The field is flipped before the wait, so a second toggle during the write starts from the
    // new look: false becomes true, then false again.
    const bool dark = !m_isDark;
    setIsDark(dark);
    // The whole application follows at once, standard controls included, rather than at the
    // next navigation.
    applyApplicationTheme(dark);
    co_await repository->setThemeMode(dark, false);
}

QCoro::Task<bool> VLThemeController::checkForUpdates()
{
    auto update = m_update;
    // With no service the check counts as finished, so the caller gets true here too.
    if (!update) {
        qCWarning(lcUpdate) << "no update service is available; nothing to check";
        co_return true;
    }
    co_await update->checkForUpdate();
    co_return true;
}

void VLThemeController::setIsDark(bool dark)
{
    if (m_isDark == dark)
        return;
    // Stored before the signal, so a slot that reads isDark() or a colour already gets the new
    // look.
    m_isDark = dark;
    emit isDarkChanged(dark);
}

void VLThemeController::setLanguageValue(const QString &code)
{
    if (m_language == code)
        return;
    m_language = code;
    emit languageChanged(code);
}

void VLThemeController::setLocalVersion(double version)
{
    // An exact comparison is enough: the value is kept as received, so the same version compares
    // equal and sends no second signal.
    if (m_localVersion == version)
        return;
    m_localVersion = version;
    emit localVersionChanged(version);
}

// The colour getters follow this controller's own m_isDark, not the process-wide flag, so a toggle
// on another instance does not change them.
QColor VLThemeController::lightGreen() const { return pick(m_isDark, &VLColorsDark::lightGreen, &VLColorsLight::lightGreen); }
QColor VLThemeController::red() const { return pick(m_isDark, &VLColorsDark::red, &VLColorsLight::red); }
QColor VLThemeController::yellow() const { return pick(m_isDark, &VLColorsDark::yellow, &VLColorsLight::yellow); }
QColor VLThemeController::darkGreen() const { return pick(m_isDark, &VLColorsDark::darkGreen, &VLColorsLight::darkGreen); }
QColor VLThemeController::black() const { return pick(m_isDark, &VLColorsDark::black, &VLColorsLight::black); }
QColor VLThemeController::blue() const { return pick(m_isDark, &VLColorsDark::blue, &VLColorsLight::blue); }
QColor VLThemeController::midGrey() const { return pick(m_isDark, &VLColorsDark::midGrey, &VLColorsLight::midGrey); }
QColor VLThemeController::grey() const { return pick(m_isDark, &VLColorsDark::grey, &VLColorsLight::grey); }
QColor VLThemeController::lightGrey() const { return pick(m_isDark, &VLColorsDark::lightGrey, &VLColorsLight::lightGrey); }
QColor VLThemeController::backgroud() const { return pick(m_isDark, &VLColorsDark::backgroud, &VLColorsLight::backgroud); }

bool VLThemeController::applicationThemeIsDark()
{
    return applicationDark();
}

QPalette VLThemeController::applicationPalette(bool dark)
{
    const QColor surface = dark ? VLColorsDark::backgroud() : VLColorsLight::backgroud();
    const QColor foreground = dark ? VLColorsDark::black() : VLColorsLight::black();
    const QColor accent = VLColorsLight::lightGreen();
    const QColor hint = VLColorsLight::midGrey();
    // lighter(120) multiplies the HSV value by 1.2, so a value of 50 becomes 60. The dark look's
    // buttons get the smaller factor 1.15.
    const QColor alternate = dark ? surface.lighter(120) : VLColorsLight::lightGrey();
    const QColor button = dark ? surface.lighter(115) : surface;

    // Building from the button colour derives the roles not set below, such as the bevel shades,
    // from it as well.
    QPalette p(button);
    // A colour set for one group leaves the others untouched, so each group is filled in turn;
    // only the disabled one swaps text and highlight for the hint colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, surface);
        p.setColor(group, QPalette::Base, surface);
        p.setColor(group, QPalette::AlternateBase, alternate);
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ToolTipBase, surface);
        p.setColor(group, QPalette::WindowText, disabled ? hint : foreground);
        p.setColor(group, QPalette::Text, disabled ? hint : foreground);
        p.setColor(group, QPalette::ButtonText, disabled ? hint : foreground);
        p.setColor(group, QPalette::ToolTipText, foreground);
        p.setColor(group, QPalette::PlaceholderText, hint);
        p.setColor(group, QPalette::BrightText, VLColorsLight::red());
        p.setColor(group, QPalette::Highlight, disabled ? hint : accent);
        p.setColor(group, QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(group, QPalette::Link, VLColorsLight::blue());
        p.setColor(group, QPalette::LinkVisited, VLColorsLight::blue().darker(120));
    }
    return p;
}

void VLThemeController::applyApplicationTheme(bool dark)
{
    // Recorded before the application check, so the look is remembered even when there is nothing
    // to paint yet.
    applicationDark() = dark;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // Keep the platform's own brightness readable before our palette replaces its palette.
    VLSystemDeviceSettings::rememberPlatformPalette();
    // The style is replaced only when it is not Fusion already, which spares a repeated call a
    // needless restyle. If Fusion cannot be created, the current style stays.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
    }
    // Set after the style, so the palette is applied to the style that will draw with it.
    QApplication::setPalette(applicationPalette(dark));
}
