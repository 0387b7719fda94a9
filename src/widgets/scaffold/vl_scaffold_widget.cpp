/*
 * Frames a page body with the application's shell, choosing once between a scrolling desktop form
 * with side menu and top bar and a mobile form with app bar and bottom bar. The chosen form is
 * built first; restyle() then fills in texts and colours, skipping the member widgets the other
 * form would have made, which stay null. Account changes reach refreshAccount(), which updates the
 * name and picture of the desktop form. Language choice, sign-out and profile editing run as
 * coroutines that look up their controller when they need it and do nothing if there is none.
 */
#include "widgets/scaffold/vl_scaffold_widget.h"

#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_images_path.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/buttons/vl_theme_mode_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/images/vl_image.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_navigator_bar_mobile_widget.h"
#include "widgets/scaffold/vl_navigator_side_desktop_widget.h"
#include "widgets/scaffold/vl_shell_access.h"
#include "widgets/text/vl_elided_label.h"
#include "widgets/vl_scroll_bar.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

QHash<QString, VLScaffoldWidget::ProfileDialogFactory> &profileDialogs()
{
    // Created on first use and shared by all scaffolds, so dialogs can be registered before the
    // first page exists.
    static QHash<QString, VLScaffoldWidget::ProfileDialogFactory> factories;
    return factories;
}

VLThemeController *theme()
{
    // Looked up anew on each call and possibly null, so callers test the result before using it.
    return VLRegistry::instance().tryFind<VLThemeController>();
}

VLAuthController *auth()
{
    return VLRegistry::instance().tryFind<VLAuthController>();
}

// The app bar's back arrow, 28 across, in the foreground colour.
class VLBackArrowButton : public QAbstractButton {
public:
    explicit VLBackArrowButton(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Back"));
        // A repaint is enough for a new theme, since paintEvent() reads the palette itself.
        VLKitTheme::follow(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(VLKitTheme::palette().black, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        // In the 40 by 40 button the 28 box is shifted by 6 both ways, so it spans 6 to 34 and its
        // centre line is at 20. The head then runs from (18, 12) over the tip (10, 20) to (18,
        // 28), and the shaft from 10 to 30.
        const QRectF box = QRectF(0, 0, 28, 28).translated((width() - 28) / 2.0, (height() - 28) / 2.0);
        const qreal cy = box.center().y();
        QPainterPath arrow;
        arrow.moveTo(box.left() + 12, cy - 8);
        arrow.lineTo(box.left() + 4, cy);
        arrow.lineTo(box.left() + 12, cy + 8);
        arrow.moveTo(box.left() + 4, cy);
        arrow.lineTo(box.right() - 4, cy);
        p.drawPath(arrow);
    }
};

QCoro::Task<> checkForUpdates()
{
    if (VLThemeController *t = theme())
        co_await t->checkForUpdates();
}

// The code is taken by value so that the coroutine keeps its own copy while it is suspended.
QCoro::Task<> chooseLanguage(QString code)
{
    if (VLThemeController *t = theme())
        co_await t->setLocale(code);
}

QCoro::Task<> signOut()
{
    if (VLAuthController *a = auth())
        co_await a->signOut();
}

// The own-profile dialog, and the save of what it hands back (not awaited by anyone).
QCoro::Task<> editOwnProfile(QWidget *dialog)
{
    const QVariant result = co_await VLDialog::showDialog(dialog);
    // Without a value from the dialog there is nothing to save.
    if (!result.isValid() || result.isNull())
        co_return;
    // A map is written out as JSON and other results are taken as JSON text, so both kinds pass
    // through the same parser and the same check below.
    QByteArray text;
    if (result.typeId() == QMetaType::QVariantMap)
        text = QJsonDocument::fromVariant(result).toJson(QJsonDocument::Compact);
    else
        text = result.toString().toUtf8();
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends in the warning below.
    const auto data = nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (!data.is_object()) {
        qCWarning(lcUi) << "The profile dialog handed back no record";
        co_return;
    }
    // The controller is looked up after the dialog has closed, not before, because it could have
    // gone while this coroutine was suspended.
    if (VLAuthController *a = auth())
        vlStartDetached(a->updateMyInfos(data), QStringLiteral("own profile save"));
}

} // namespace

VLScaffoldWidget::VLScaffoldWidget(QWidget *body, int mobileBarIndex, PrimaryMenuOption primary,
                                   std::optional<SecundaryMenuOption> secondary,
                                   std::optional<TertiaryMenuOption> tertiary, QWidget *parent)
    : QWidget(parent)
    , m_body(body)
    , m_barIndex(mobileBarIndex)
    , m_primary(primary)
    , m_secondary(secondary)
    , m_tertiary(tertiary)
{
    setObjectName(QStringLiteral("VLScaffoldWidget"));
    // Decided once for the life of the widget; refreshAccount() relies on the same flag.
    m_desktop = VLPlatformIdentify::isDesktop();
    if (m_desktop)
        buildDesktop();
    else
        buildMobile();
    // Registered after the form is built, so that restyle() finds the member widgets in place.
    VLKitTheme::follow(this, [this] { restyle(); });
    // The version label gets its text in restyle(), so a new local version just runs that again.
    // With this as the context object the connection ends when the scaffold is destroyed.
    if (VLThemeController *t = theme()) {
        connect(t, &VLThemeController::localVersionChanged, this, [this] { restyle(); });
    }
    // Deferred: the account changes from inside the profile menu's own actions.
    VLShellAccess::follow(this, [this] { QMetaObject::invokeMethod(this, [this] { refreshAccount(); }, Qt::QueuedConnection); });
}

void VLScaffoldWidget::setOwnProfileDialog(const QString &accountType, ProfileDialogFactory factory)
{
    // One factory is kept per account type: a second registration replaces the first, and an empty
    // factory removes the entry.
    if (factory)
        profileDialogs().insert(accountType, std::move(factory));
    else
        profileDialogs().remove(accountType);
}

QString VLScaffoldWidget::versionText(double version)
{
    QString number;
    // Infinity and NaN have no readable version number and show as a dash.
    if (!std::isfinite(version)) {
        number = QStringLiteral("-");
    } else if (version == std::trunc(version) && std::fabs(version) < 1e15) {
        // A whole number keeps one decimal, so 2 reads "2.0". The limit of 1e15 keeps huge values
        // from being written out in full.
        number = QString::number(version, 'f', 1);
    } else {
        // Other values take the shortest text that reads back as the same number, for example 1.25
        // as "1.25", whatever the system locale. The 64 characters are ample for that form, so the
        // conversion's error code needs no test.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, version);
        number = QString::fromLatin1(buffer, result.ptr - buffer);
    }
    return VLKitTheme::text(QStringLiteral("Version @value"), {{QStringLiteral("value"), number}});
}

void VLScaffoldWidget::buildDesktop()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("vlScaffoldScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The surface grows with the window and scrolls once the window is smaller than the surface's
    // minimum size.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bar keeps its place while nothing scrolls (it then draws only the background): else
    // opening a branch of the side menu, or a page taller than the last one, took its width from
    // the pages and the whole top bar and body jumped sideways.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The frame scrolls when the side menu is taller than the window: its bar reads as the
    // pages' bars do, the handle darker than the groove.
    m_scroll->setVerticalScrollBar(new VLScrollBar(Qt::Vertical, m_scroll));
    // The scroll area takes ownership of the bar and deletes the one it replaces.
    m_scroll->setHorizontalScrollBar(new VLScrollBar(Qt::Horizontal, m_scroll));
    outer->addWidget(m_scroll);

    m_surface = new QWidget;
    m_surface->setObjectName(QStringLiteral("vlScaffoldSurface"));
    m_surface->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(m_surface);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *left = new QWidget(m_surface);
    left->setObjectName(QStringLiteral("vlScaffoldLeft"));
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    auto *logoArea = new QWidget(left);
    logoArea->setFixedHeight(136);
    auto *logoLayout = new QHBoxLayout(logoArea);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    auto *logo = new VLImage(VLImagesPath::logo1, 120, logoArea);
    logo->setObjectName(QStringLiteral("vlScaffoldLogo"));
    // The column is as wide as the side menu; a wider logo shrinks into it.
    logo->setMaximumWidth(VLNavigatorSideDesktopWidget::menuWidth);
    logoLayout->addWidget(logo, 0, Qt::AlignCenter);
    leftColumn->addWidget(logoArea);
    m_version = new QLabel(left);
    m_version->setObjectName(QStringLiteral("vlScaffoldVersion"));
    m_version->setAlignment(Qt::AlignCenter);
    leftColumn->addWidget(m_version);
    leftColumn->addSpacing(12);
    auto *menu = new VLNavigatorSideDesktopWidget(m_primary, m_secondary, m_tertiary, left);
    leftColumn->addWidget(menu);
    leftColumn->addStretch(1);
    // Aligned to the top, the left column keeps its own height next to a taller page.
    row->addWidget(left, 0, Qt::AlignTop);

    auto *right = new QWidget(m_surface);
    right->setObjectName(QStringLiteral("vlScaffoldRight"));
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(10, 10, 10, 10);
    rightColumn->setSpacing(10);

    auto *topBar = new QWidget(right);
    topBar->setObjectName(QStringLiteral("vlScaffoldTopBar"));
    auto *bar = new QHBoxLayout(topBar);
    bar->setContentsMargins(10, 0, 0, 0);
    bar->setSpacing(10);
    m_hello = new QLabel(topBar);
    m_hello->setObjectName(QStringLiteral("vlScaffoldHello"));
    bar->addWidget(m_hello);
    // In a narrow window the name gives way, cut with "…", before the controls beside it.
    m_name = new VLElidedLabel(topBar);
    m_name->setObjectName(QStringLiteral("vlScaffoldName"));
    bar->addWidget(m_name);
    // Spacing belongs to the whole layout, not to the items added after the call, so greeting and
    // name also stand without a gap; the ", " in the greeting's text separates them.
    bar->setSpacing(0);
    bar->addStretch(1);

    // A layout of its own, so the controls keep their spacing of 10 whatever the bar around them
    // uses.
    auto *controls = new QHBoxLayout;
    controls->setSpacing(10);
    const VLPlatformIdentify::Platform platform = VLPlatformIdentify::current();
    // Other desktop platforms get the same bar without the update button.
    if (platform == VLPlatformIdentify::Platform::Windows || platform == VLPlatformIdentify::Platform::MacOS) {
        auto *update = new VLSimpleSquareButton(QStringLiteral("Update"), [] { return checkForUpdates(); }, false,
                                                std::nullopt, std::nullopt, topBar);
        update->setObjectName(QStringLiteral("vlScaffoldUpdate"));
        controls->addWidget(update);
    }
    auto *mode = new VLThemeModeWidget(topBar);
    mode->setObjectName(QStringLiteral("vlScaffoldThemeMode"));
    // Fixed both ways, so that a narrow bar does not squeeze the switch and a wide one does not
    // stretch it.
    mode->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    controls->addWidget(mode);
    // The keys are the locale codes handed to setLocale(), the second strings are what the user
    // reads. Without a theme controller the box starts on English.
    m_language = new VLDropDownWidget({{QStringLiteral("en_US"), QStringLiteral("English")},
                                       {QStringLiteral("de_DE"), QStringLiteral("German")}},
                                      QStringLiteral("Language"),
                                      theme() ? QVariant(theme()->language()) : QVariant(QStringLiteral("en_US")),
                                      [](const QVariant &value) {
                                          // The choice is applied as a detached task because this
                                          // callback cannot await; restyle() later shows the
                                          // language the controller reports.
                                          vlStartDetached(chooseLanguage(value.toString()), QStringLiteral("language choice"));
                                      },
                                      topBar);
    m_language->setObjectName(QStringLiteral("vlScaffoldLanguage"));
    // German's entry is longer than English's: the box follows the entry, so either reads whole.
    m_language->setFitsShownText(true);
    controls->addWidget(m_language);
    // Tinted in the foreground colour by restyle(), so they stay visible in the dark look.
    m_bell = new VLIconSVGWidget(VLIconsSVG::vlBellIcon, 25, std::nullopt, topBar);
    m_bell->setObjectName(QStringLiteral("vlScaffoldBell"));
    controls->addWidget(m_bell);
    m_chat = new VLIconSVGWidget(VLIconsSVG::vlChatIcon, 25, std::nullopt, topBar);
    m_chat->setObjectName(QStringLiteral("vlScaffoldChat"));
    controls->addWidget(m_chat);
    // Stays empty here; refreshAccount() puts the profile menu into it.
    m_profileHolder = new QWidget(topBar);
    auto *holder = new QHBoxLayout(m_profileHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(m_profileHolder);
    // A gap stays between the greeting and the controls when the window is narrow.
    bar->addSpacing(10);
    bar->addLayout(controls);
    rightColumn->addWidget(topBar);

    auto *bodyBox = new QWidget(right);
    bodyBox->setObjectName(QStringLiteral("vlScaffoldBody"));
    auto *bodyLayout = new QVBoxLayout(bodyBox);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // A scaffold without a body is allowed and leaves this area blank. Otherwise the layout makes
    // the body a child of the box, so it is destroyed with the scaffold.
    if (m_body)
        bodyLayout->addWidget(m_body);
    rightColumn->addWidget(bodyBox, 1);
    row->addWidget(right, 1);

    // Handed over once its layout is complete; from here on the scroll area owns the surface.
    m_scroll->setWidget(m_surface);
    // Comes last because it needs the name label and the profile holder made above.
    refreshAccount();
}

void VLScaffoldWidget::buildMobile()
{
    // This form has no separate surface: the scaffold paints the background itself, and restyle()
    // falls back to it.
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *appBar = new QWidget(this);
    appBar->setObjectName(QStringLiteral("vlScaffoldAppBar"));
    appBar->setFixedHeight(56);
    // Three columns: the outer two equally wide, so the logo sits in the middle, and as wide as
    // the theme switch, which always shows whole; the logo takes the room that is left.
    auto *bar = new QGridLayout(appBar);
    bar->setContentsMargins(8, 0, 8, 0);
    bar->setColumnStretch(1, 1);
    m_backButton = new VLBackArrowButton(appBar);
    m_backButton->setObjectName(QStringLiteral("vlScaffoldBack"));
    QSizePolicy keep = m_backButton->sizePolicy();
    // The hidden button keeps its place, so the app bar does not shift when the arrow comes or
    // goes.
    keep.setRetainSizeWhenHidden(true);
    m_backButton->setSizePolicy(keep);
    connect(static_cast<QAbstractButton *>(m_backButton), &QAbstractButton::clicked, this,
            [] { VLNavigator::instance().back(); });
    // While the page is being built it is the newest entry: a page below it means a back button.
    // The stack settles after the build (a replacing navigation removes the pages below later).
    m_backButton->setVisible(VLNavigator::instance().depth() > 1);
    // Covers changes of the stack while the page exists. The isOnStack() test skips signals that
    // arrive before the page is entered or after it has been taken off.
    connect(&VLNavigator::instance(), &VLNavigator::stackChanged, this, [this] {
        if (m_backButton && VLNavigator::instance().isOnStack(this))
            m_backButton->setVisible(VLNavigator::instance().hasEntryBelow(this));
    });
    bar->addWidget(m_backButton, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto *logo = new VLImage(VLImagesPath::logo1, 100, appBar);
    logo->setObjectName(QStringLiteral("vlScaffoldLogo"));
    bar->addWidget(logo, 0, 1, Qt::AlignCenter);
    auto *mode = new VLThemeModeWidget(appBar);
    mode->setObjectName(QStringLiteral("vlScaffoldThemeMode"));
    mode->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bar->addWidget(mode, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    // The switch names the look in the language shown: its width follows both.
    VLKitTheme::follow(mode, [bar, mode, back = m_backButton] {
        // The button's minimum is its fixed width of 40. A switch that wants 72 makes both outer
        // columns 72, one that wants 30 leaves them at 40.
        const int side = std::max(back->minimumWidth(), mode->sizeHint().width());
        bar->setColumnMinimumWidth(0, side);
        bar->setColumnMinimumWidth(2, side);
    });
    column->addWidget(appBar);

    if (m_body)
        column->addWidget(m_body, 1);
    else
        column->addStretch(1);

    // An index outside 0 to 4 matches no item, so the bar then highlights nothing.
    auto *bottom = new VLNavigatorBarMobileWidget(m_barIndex, this);
    column->addWidget(bottom);
}

void VLScaffoldWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The value set during the build was provisional; once the page is on the stack, the exact
    // question of an entry below it can be answered. The desktop form has no back button and skips
    // this.
    if (m_backButton && VLNavigator::instance().isOnStack(this))
        m_backButton->setVisible(VLNavigator::instance().hasEntryBelow(this));
}

void VLScaffoldWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    // The desktop form colours its surface, the mobile form the scaffold itself.
    QWidget *surface = m_surface ? m_surface : this;
    QPalette p = surface->palette();
    p.setColor(QPalette::Window, palette.backgroud);
    surface->setPalette(p);
    if (m_scroll) {
        QPalette sp = m_scroll->palette();
        sp.setColor(QPalette::Window, palette.backgroud);
        m_scroll->setPalette(sp);
    }
    if (m_version) {
        // Without a theme controller the label falls back to version "1.0".
        m_version->setText(versionText(theme() ? theme()->localVersion() : 1.0));
        VLTextStyle::applyTo(m_version, VLTextStyle::mobileH3Regular(), palette.midGrey);
    }
    if (m_hello) {
        // Greeting and separator are looked up as two texts; the name has its own label because
        // its colour differs and it can be cut short.
        m_hello->setText(VLKitTheme::text(QStringLiteral("Hello")) + VLKitTheme::text(QStringLiteral(", ")));
        VLTextStyle::applyTo(m_hello, VLTextStyle::mobileH3Regular(), palette.black);
    }
    if (m_name)
        VLTextStyle::applyTo(m_name, VLTextStyle::mobileH3Regular(), palette.lightGreen);
    // Both pointers are null on the mobile form, hence the test inside the loop.
    for (VLIconSVGWidget *icon : {m_bell, m_chat}) {
        if (icon)
            icon->setColor(palette.black);
    }
    if (m_language && theme())
        m_language->setValue(theme()->language());
}

void VLScaffoldWidget::refreshAccount()
{
    // The mobile form shows neither the name nor a profile menu, so an account change alters
    // nothing on it.
    if (!m_desktop)
        return;
    VLAuthController *a = auth();
    // Without an auth controller the name is blank and the picture below is made without image
    // data.
    if (m_name)
        m_name->setText(a ? a->nameUser() : QString());
    if (!m_profileHolder)
        return;
    // The menu is made on the first call and kept, so later account changes replace just the
    // picture. The cast holds because makeProfileMenu() creates exactly this type.
    if (!m_profileMenu) {
        m_profileMenu = static_cast<VLPopUpDialogWidget *>(makeProfileMenu());
        m_profileHolder->layout()->addWidget(m_profileMenu);
    }
    // The picture follows the account; the menu around it stays.
    QWidget *anchor = m_profileMenu->anchor();
    // Relies on the layout that makeProfileMenu() gives the anchor. The old picture is hidden at
    // once, so it does not show beside the new one until its deferred deletion.
    while (QLayoutItem *item = anchor->layout()->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto *picture = new VLProfileImageWidget(a ? a->image64() : std::nullopt, a ? a->image() : std::nullopt, 12.5,
                                             false, anchor);
    picture->setObjectName(QStringLiteral("vlScaffoldProfilePicture"));
    // The picture opens nothing itself: a tap on it belongs to the menu.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Never squeezed out of a narrow top bar: the greeting gives way first.
    anchor->setMinimumSize(25, 25);
    anchor->layout()->addWidget(picture);
}

QWidget *VLScaffoldWidget::makeProfileMenu()
{
    auto *anchor = new QWidget;
    anchor->setObjectName(QStringLiteral("vlScaffoldProfileAnchor"));
    // Mouse events pass through the anchor to the menu widget around it, as they do through the
    // picture inside.
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(anchor);
    layout->setContentsMargins(0, 0, 0, 0);
    // A menu action may run after the scaffold has been destroyed; the guarded pointer is null by
    // then and the profile action does nothing. Signing out needs no scaffold and captures
    // nothing.
    QPointer<VLScaffoldWidget> self(this);
    QList<VLPopupMenuItemModel> items{
        VLPopupMenuItemModel{QStringLiteral("Profile"), VLIconsSVG::vlProfileIcon, VLPaletteRole::black,
                             VLPaletteRole::black, [self] {
                                 if (self)
                                     self->openOwnProfile();
                             }},
        VLPopupMenuItemModel{QStringLiteral("LogOut"), VLIconsSVG::vlExitIcon, VLPaletteRole::red, VLPaletteRole::red,
                             [] { vlStartDetached(signOut(), QStringLiteral("log out")); }},
    };
    auto *menu = new VLPopUpDialogWidget(anchor, 200, items);
    menu->setObjectName(QStringLiteral("vlScaffoldProfileMenu"));
    return menu;
}

void VLScaffoldWidget::openOwnProfile()
{
    // The dialog form only; phones and tablets have no profile menu.
    if (!VLPlatformIdentify::isDesktop())
        return;
    VLAuthController *a = auth();
    // Nobody being signed in is a normal state here, so it ends without a message.
    if (!a || !a->authModel())
        return;
    // The reference is used just within this call. The id is copied out of it, so the detached
    // dialog does not depend on the account record staying in place.
    const VLAuthModel &account = *a->authModel();
    QString ownId;
    if (account.type == QLatin1String("user")) {
        ownId = account.user_model ? account.user_model->uuid : QString();
    } else if (account.type == QLatin1String("client")) {
        ownId = account.client_model ? account.client_model->uuid : QString();
    } else {
        return; // a company account has no own-profile dialog
    }
    // For a type that was not registered, value() returns an empty factory and adds nothing to the
    // table.
    const auto factory = profileDialogs().value(account.type);
    if (!factory) {
        qCWarning(lcUi).noquote() << "No profile dialog for" << account.type << "accounts yet";
        return;
    }
    // The factory builds the dialog before the task begins; showing it and saving its result then
    // go on after this method has returned.
    vlStartDetached(editOwnProfile(factory(ownId)), QStringLiteral("own profile"));
}
