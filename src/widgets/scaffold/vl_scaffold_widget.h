#pragma once

#include "widgets/scaffold/vl_menu_options.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class VLDropDownWidget;
class VLIconSVGWidget;
class VLNavigatorBarMobileWidget;
class VLNavigatorSideDesktopWidget;
class VLPopUpDialogWidget;
class VLSimpleSquareButton;

// The frame every page is built in. On desktop: a left column with the logo, the version and the
// side menu, and a top bar with greeting, update button (Windows and macOS), theme switch,
// language choice, bell and chat icons and the profile menu; the whole scrolls as one piece. On
// phones and tablets: an app bar with back button, logo and theme switch, and the bottom bar.
class VLScaffoldWidget : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `body`.
    VLScaffoldWidget(QWidget *body, int mobileBarIndex, PrimaryMenuOption primary,
                     std::optional<SecundaryMenuOption> secondary = std::nullopt,
                     std::optional<TertiaryMenuOption> tertiary = std::nullopt, QWidget *parent = nullptr);

    QWidget *body() const { return m_body; }
    bool isDesktopForm() const { return m_desktop; }
    int mobileBarIndex() const { return m_barIndex; }
    PrimaryMenuOption primary() const { return m_primary; }
    std::optional<SecundaryMenuOption> secondary() const { return m_secondary; }
    std::optional<TertiaryMenuOption> tertiary() const { return m_tertiary; }

    // The own-profile dialog of an account type ("user", "client"): made by the subsystem that
    // owns the record; it closes with the saved record as a JSON map (a QVariantMap or JSON text).
    using ProfileDialogFactory = std::function<QWidget *(const QString &ownRecordId)>;
    static void setOwnProfileDialog(const QString &accountType, ProfileDialogFactory factory);

    // The "Version @value" text of a version number (1 -> "Version 1.0", 0.1 -> "Version 0.1").
    static QString versionText(double version);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildDesktop();
    void buildMobile();
    void restyle();
    void refreshAccount();
    void openOwnProfile();
    QWidget *makeProfileMenu();

    QPointer<QWidget> m_body;
    int m_barIndex;
    PrimaryMenuOption m_primary;
    std::optional<SecundaryMenuOption> m_secondary;
    std::optional<TertiaryMenuOption> m_tertiary;
    bool m_desktop = true;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_surface = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_hello = nullptr;
    QLabel *m_name = nullptr;
    VLDropDownWidget *m_language = nullptr;
    VLIconSVGWidget *m_bell = nullptr;
    VLIconSVGWidget *m_chat = nullptr;
    QWidget *m_profileHolder = nullptr;
    VLPopUpDialogWidget *m_profileMenu = nullptr;
    QWidget *m_backButton = nullptr;
};
