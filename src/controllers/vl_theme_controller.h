#pragma once

#include "repositories/api/update_desktop/vl_update_desktop_repository_interface.h"
#include "repositories/others/vl_device_settings_interface.h"
#include "repositories/others/vl_theme_repository_interface.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <memory>

// The sign-in-independent look and language of the interface, the running version, and the
// palette every screen draws with. Registered once by the home binding; every later navigation
// builds a throw-away instance whose constructor re-applies the stored look and language.
class VLThemeController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(double localVersion READ localVersion NOTIFY localVersionChanged)

public:
    // The platform's device settings, the settings store and the desktop update service.
    explicit VLThemeController(QObject *parent = nullptr);
    // `update` may be null: then `localVersion` keeps the build's version and `checkForUpdates`
    // does nothing. `device` null means the platform's.
    VLThemeController(std::shared_ptr<VLUpdateDesktopRepositoryInterface> update,
                      std::shared_ptr<VLDeviceSettingsInterface> device, QObject *parent = nullptr);
    // Full control for tests: a scripted repository as well.
    VLThemeController(std::shared_ptr<VLThemeRepositoryInterface> repository,
                      std::shared_ptr<VLUpdateDesktopRepositoryInterface> update, QObject *parent = nullptr);
    ~VLThemeController() override;

    bool isDark() const { return m_isDark; }
    QString language() const { return m_language; }
    double localVersion() const { return m_localVersion; }

    // Reads the stored (or device) dark flag and applies it, then reads the running version.
    QCoro::Task<> getThemeMode();
    // Reads the stored (or device) language and applies it.
    QCoro::Task<> getLocale();
    // `code` is a table key such as "de_DE". Applied at once; stored without waiting.
    QCoro::Task<> setLocale(QString code);
    // Makes the application's theme dark or light.
    void setDarkMode(bool dark);
    // Flips the look, applies it to the whole application at once, and stores it as the user's
    // choice ("isDevice" false).
    QCoro::Task<> toggleThemeMode();
    // Runs the update check; true when it has finished. Its failures reach the caller.
    QCoro::Task<bool> checkForUpdates();

    // The palette of the current look (dark or light).
    QColor lightGreen() const;
    QColor red() const;
    QColor yellow() const;
    QColor darkGreen() const;
    QColor black() const;
    QColor blue() const;
    QColor midGrey() const;
    QColor grey() const;
    QColor lightGrey() const;
    QColor backgroud() const; // spelled so

    // Sets the Fusion style and Velmora's light or dark QPalette on the QApplication, so standard
    // controls (dialogs, fields, menus) follow the look at once. Without a QApplication it only
    // records the look.
    static void applyApplicationTheme(bool dark);
    // The look last applied to the application (false before any).
    static bool applicationThemeIsDark();
    // The QPalette of a look, built from the ten colours.
    static QPalette applicationPalette(bool dark);

signals:
    void isDarkChanged(bool isDark);
    void languageChanged(const QString &language);
    void localVersionChanged(double localVersion);

private:
    void setIsDark(bool dark);
    void setLanguageValue(const QString &code);
    void setLocalVersion(double version);
    void startLoads();

    // The loads outlive a throw-away controller (the registry drops it right after its
    // constructor): they hold the repositories themselves and reach the controller only through
    // a guarded pointer.
    static QCoro::Task<> loadThemeMode(QPointer<VLThemeController> self,
                                       std::shared_ptr<VLThemeRepositoryInterface> repository,
                                       std::shared_ptr<VLUpdateDesktopRepositoryInterface> update);
    static QCoro::Task<> loadLocale(QPointer<VLThemeController> self,
                                    std::shared_ptr<VLThemeRepositoryInterface> repository);

    std::shared_ptr<VLThemeRepositoryInterface> m_repository;
    std::shared_ptr<VLUpdateDesktopRepositoryInterface> m_update;
    bool m_isDark = false;
    double m_localVersion = 1.0;
    QString m_language = QStringLiteral("en_US");
};
