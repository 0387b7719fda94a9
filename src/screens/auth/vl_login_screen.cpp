/*
 * Builds the sign-in page in one of two layouts, picked once in the constructor, and carries out
 * the sign-in. The build methods create the widgets and keep pointers to those that change later;
 * restyle() then gives them their translated texts and palette colours. The language box sends its
 * choice to the theme controller, and restyle() reads the language back from there. login() checks
 * the form, awaits the auth controller and then opens the dashboard, testing after each wait that
 * the page still exists.
 */
#include "screens/auth/vl_login_screen.h"

#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_worker.h"
#include "repositories/others/vl_input_validator.h"
#include "theme/vl_images_path.h"
#include "theme/vl_lotties_path.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/buttons/vl_theme_mode_widget.h"
#include "widgets/images/vl_image.h"
#include "widgets/images/vl_lotties_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_editing_controller.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>

namespace {

// Null when no theme controller is registered, so callers test the result; the language box then
// starts at "en_US".
VLThemeController *theme()
{
    return VLRegistry::instance().tryFind<VLThemeController>();
}

// The code is taken by value because the task is started detached and can outlive the caller's
// string; a reference could dangle once setLocale() suspends. Without a theme controller the
// choice has no effect.
QCoro::Task<> chooseLanguage(QString code)
{
    if (VLThemeController *t = theme())
        co_await t->setLocale(code);
}

} // namespace

VLLoginScreen::VLLoginScreen(QWidget *parent)
    : QWidget(parent)
    , m_auth(VLRegistry::instance().find<VLAuthController>())
{
    setObjectName(QStringLiteral("VLLoginScreen"));
    setAutoFillBackground(true);
    m_desktop = VLPlatformIdentify::isDesktop();
    if (m_desktop)
        buildDesktop();
    else
        buildMobile();
    // Comes after the build methods, because restyle() uses the form's labels without a null test.
    // m_header and m_panel exist in the desktop layout only, which is why it does test those two.
    VLKitTheme::follow(this, [this] { restyle(); });
}

// Returns the form without a parent; the layout it is added to gives it one. It sets m_form and
// the pointers to the labels, fields and button, so it is meant to run once per page: a second
// call would leave them pointing at the newer form only.
QWidget *VLLoginScreen::buildForm()
{
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("vlLoginForm"));
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(10, 10, 10, 10);
    // Each label sits on its field; the only gaps are the two of 20.
    column->setSpacing(0);

    m_emailLabel = new QLabel(m_form);
    m_emailLabel->setObjectName(QStringLiteral("vlLoginEmailLabel"));
    m_emailLabel->setFixedWidth(elementWidth);
    m_emailLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    column->addWidget(m_emailLabel, 0, Qt::AlignHCenter);

    VLTextFieldOptions email;
    email.hintText = QStringLiteral("john.doe@example.com");
    email.validator = [](const QString &text) { return VLInputValodator::emailValidator(text); };
    m_email = new VLTextFieldWidget(email, m_form);
    m_email->setObjectName(QStringLiteral("vlLoginEmail"));
    m_email->setFixedWidth(elementWidth);
    column->addWidget(m_email, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    m_passwordLabel = new QLabel(m_form);
    m_passwordLabel->setObjectName(QStringLiteral("vlLoginPasswordLabel"));
    m_passwordLabel->setFixedWidth(elementWidth);
    m_passwordLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    column->addWidget(m_passwordLabel, 0, Qt::AlignHCenter);

    VLTextFieldOptions password;
    password.hintText = QStringLiteral("*********");
    password.validator = [](const QString &text) { return VLInputValodator::passwordValidator(text); };
    password.obscureText = true;
    m_password = new VLTextFieldWidget(password, m_form);
    m_password->setObjectName(QStringLiteral("vlLoginPassword"));
    m_password->setFixedWidth(elementWidth);
    column->addWidget(m_password, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    // The callback returns the task of login() instead of dropping it, so the button is handed the
    // running sign-in.
    m_loginButton = new VLSimpleSquareButton(QStringLiteral("Login"), [this] { return login(); }, false,
                                             std::nullopt, std::nullopt, m_form);
    m_loginButton->setObjectName(QStringLiteral("vlLoginButton"));
    m_loginButton->setFixedWidth(elementWidth);
    column->addWidget(m_loginButton, 0, Qt::AlignHCenter);
    // Enter in the password field signs in like the button.
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, m_loginButton, &QAbstractButton::click);
    return m_form;
}

QWidget *VLLoginScreen::buildLinks()
{
    auto *links = new QWidget;
    auto *row = new QHBoxLayout(links);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Shown as links; they lead nowhere yet.
    for (const char *key : {"Suport", "Terms", "Privacy"}) {
        auto *link = new QLabel(links);
        link->setObjectName(QStringLiteral("vlLoginLink") + QLatin1String(key));
        // The untranslated key stays on the label because the visible text is later replaced by a
        // translation. restyle() needs the key to look the text up again after a language change
        // and to choose the colour.
        link->setProperty("vlKey", QString::fromLatin1(key));
        m_links << link;
        row->addWidget(link);
    }
    return links;
}

// Each entry pairs a locale code with its shown name: choosing "German" passes "de_DE" to
// chooseLanguage() and so to setLocale(). The box joins m_languages so that restyle() can keep its
// value in step with the controller.
VLDropDownWidget *VLLoginScreen::buildLanguage()
{
    auto *language = new VLDropDownWidget(
        {{QStringLiteral("en_US"), QStringLiteral("English")}, {QStringLiteral("de_DE"), QStringLiteral("German")}},
        QStringLiteral("Language"), theme() ? QVariant(theme()->language()) : QVariant(QStringLiteral("en_US")),
        [](const QVariant &value) { vlStartDetached(chooseLanguage(value.toString()), QStringLiteral("language choice")); });
    language->setObjectName(QStringLiteral("vlLoginLanguage"));
    // German's entry is longer than English's: the box follows the entry, so either reads whole.
    language->setFitsShownText(true);
    m_languages << language;
    return language;
}

void VLLoginScreen::buildDesktop()
{
    // The logo first: it decodes on a worker thread while the rest of the page is built.
    auto *logo = new VLImage(VLImagesPath::logo1, 130);
    auto *halves = new QHBoxLayout(this);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);

    auto *left = new QWidget(this);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->addStretch(1);
    leftColumn->addWidget(buildForm(), 0, Qt::AlignHCenter);
    leftColumn->addStretch(1);
    halves->addWidget(left, 1);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 20, 20, 20);
    m_panel = new VLDecoratedBox(right);
    m_panel->setObjectName(QStringLiteral("vlLoginPanel"));
    auto *panelLayout = new QVBoxLayout(m_panel);
    auto *animation = new VLLottiesWidget(VLLottiesPath::loginDesktop, 500, m_panel);
    animation->setObjectName(QStringLiteral("vlLoginAnimation"));
    animation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // In a window narrower or lower than the animation's size it shrinks to its half's room.
    animation->setShrinkable();
    panelLayout->addWidget(animation, 0, Qt::AlignCenter);
    rightLayout->addWidget(m_panel);
    halves->addWidget(right, 1);
    // Both halves keep half of the width whatever they hold.
    left->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // A child of the page but in none of its layouts, so it floats over both halves and takes no
    // room from them. Its geometry comes from placeHeader().
    m_header = new VLDecoratedBox(this);
    m_header->setObjectName(QStringLiteral("vlLoginHeader"));
    auto *bar = new QHBoxLayout(m_header);
    bar->setContentsMargins(20, 0, 20, 0);
    bar->setSpacing(10);
    // The bar is lower than the logo: the logo takes the bar's height, at its left.
    logo->setObjectName(QStringLiteral("vlLoginLogo"));
    logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->addWidget(logo, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    bar->addWidget(buildLinks(), 0, Qt::AlignVCenter);
    bar->addWidget(buildLanguage(), 0, Qt::AlignVCenter);
    auto *mode = new VLThemeModeWidget(m_header);
    mode->setObjectName(QStringLiteral("vlLoginThemeMode"));
    bar->addWidget(mode, 0, Qt::AlignVCenter);
    m_header->raise();
}

// m_header and m_panel stay null here, which placeHeader() and restyle() allow for. The equal
// stretches around the form share the spare height, so it sits midway between the logo and the
// settings row.
void VLLoginScreen::buildMobile()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 5);
    auto *logo = new VLImage(VLImagesPath::logo1, 130, this);
    logo->setObjectName(QStringLiteral("vlLoginLogo"));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(buildForm(), 0, Qt::AlignHCenter);
    column->addStretch(1);
    auto *settings = new QHBoxLayout;
    settings->setSpacing(10);
    settings->addStretch(1);
    settings->addWidget(buildLanguage());
    auto *mode = new VLThemeModeWidget(this);
    mode->setObjectName(QStringLiteral("vlLoginThemeMode"));
    settings->addWidget(mode);
    settings->addStretch(1);
    column->addLayout(settings);
    column->addSpacing(10);
    column->addWidget(buildLinks(), 0, Qt::AlignHCenter);
}

// No layout manages the header, so it must be placed again whenever the page changes size; without
// this it would keep its old width.
void VLLoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeHeader();
}

void VLLoginScreen::placeHeader()
{
    if (!m_header)
        return;
    // 80 high, 45 below the top, inset by a tenth of the width on each side.
    const int inset = width() / 10;
    // At a width of 1200 the inset is 120 and the bar 960 wide. The division drops the remainder:
    // 1205 also gives an inset of 120, and the bar takes the 5 left over, 965.
    m_header->setGeometry(inset, 45, qMax(0, width() - 2 * inset), 80);
    m_header->raise();
}

// Can run repeatedly: it sets texts, colours and decorations afresh from the current palette and
// language and creates no widgets.
void VLLoginScreen::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    // Starts from the page's own palette so that only the window colour changes;
    // setAutoFillBackground() in the constructor makes Qt paint it.
    QPalette p = this->palette();
    p.setColor(QPalette::Window, palette.backgroud);
    setPalette(p);
    m_emailLabel->setText(VLKitTheme::text(QStringLiteral("E-Mail")));
    m_passwordLabel->setText(VLKitTheme::text(QStringLiteral("Password")));
    VLTextStyle::applyTo(m_emailLabel, VLTextStyle::mobileH3Regular(), palette.black);
    VLTextStyle::applyTo(m_passwordLabel, VLTextStyle::mobileH3Regular(), palette.black);
    for (QLabel *link : m_links) {
        const QString key = link->property("vlKey").toString();
        link->setText(VLKitTheme::text(key));
        VLTextStyle::applyTo(link, VLTextStyle::mobileH3Regular(),
                             key == QLatin1String("Suport") ? palette.black : palette.midGrey);
    }
    // Shows the language the controller holds now, also when it was changed elsewhere than in this
    // box.
    if (VLThemeController *t = theme()) {
        for (VLDropDownWidget *language : m_languages)
            language->setValue(t->language());
    }
    if (m_header) {
        m_header->setDecoration(VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = palette.backgroud}));
    }
    if (m_panel) {
        VLBoxDecoration panel;
        panel.color = palette.lightGreen;
        panel.borderRadius = 10;
        m_panel->setDecoration(panel);
    }
}

// Reached from the button, and from Enter in the password field through the button's click. After
// a failed sign-in this method leaves the page and its fields as they are.
QCoro::Task<> VLLoginScreen::login()
{
    // Both fields show their message; nothing is sent while either is wrong.
    if (!VLTextFieldWidget::validateForm(m_form))
        co_return;
    // The page can be destroyed during a wait while this coroutine still resumes. The pointer
    // turns null then, so no member may be touched after a wait before it is tested.
    QPointer<VLLoginScreen> self(this);
    bool signedIn = false;
    try {
        // The field texts are read before the wait, so the fields are not needed when it ends. An
        // exception counts as a failed sign-in: it is logged and the login page stays.
        signedIn = co_await m_auth->getLogin(m_email->text(), m_password->text());
    } catch (const std::exception &e) {
        qCWarning(lcAuth).noquote() << "Sign-in could not be stored:" << e.what();
        signedIn = false;
    }
    if (!self || !signedIn)
        co_return;
    // The sign-in was just written to the store, which waits for the disk; the dashboard is built
    // in a turn of its own, so the window paints between the two.
    co_await vlYield();
    // Tested a second time, since the page can also go away during the yield; a closed page must
    // not open the dashboard.
    if (!self)
        co_return;
    VLNavigator::instance().offAllNamed(QStringLiteral("/dashboard"));
}
