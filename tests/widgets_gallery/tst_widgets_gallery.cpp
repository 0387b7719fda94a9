// Renders the widget kit in both looks (light, dark) and both forms (desktop, phone) to PNG files
// in the screenshot folder (VLScreenshot), so anyone can see the whole kit at a glance:
//   QT_QPA_PLATFORM=offscreen ./tests/tst_widgets_gallery   ->   <build>/screenshots/gallery_*.png
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "theme/vl_assets.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_images_path.h"
#include "theme/vl_lotties_path.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/dialogs/vl_dialog_view_image.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/layout/vl_wrap_layout.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include "support/vl_widget_test_env.h"
#include "support/vl_screenshot.h"

#include <QBuffer>
#include <QCoroTask>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <rlottie.h>

#include <functional>
#include <memory>

namespace {

struct Form {
    const char *name;
    VLPlatformIdentify::Platform platform;
    int width;
};

const Form kForms[] = {{"desktop", VLPlatformIdentify::Platform::Linux, 1100},
                       {"phone", VLPlatformIdentify::Platform::Android, 390}};

// A page in the surface colour of the current look.
std::unique_ptr<QWidget> makePage(int width)
{
    auto page = std::make_unique<QWidget>();
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, VLKitTheme::palette().backgroud);
    page->setPalette(palette);
    page->setFixedWidth(width);
    return page;
}

QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    VLTextStyle::applyTo(label, VLTextStyle::mobileH2Bold(), VLKitTheme::palette().midGrey);
    return label;
}

// A section: a caption and its widgets wrapped into lines.
QWidget *section(const QString &title, const QList<QWidget *> &widgets, int spacing = 20)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption(title));
    auto *holder = new QWidget;
    auto *wrap = new VLWrapLayout(holder, spacing, spacing);
    for (QWidget *w : widgets)
        wrap->addWidget(w);
    column->addWidget(holder);
    return box;
}

QImage samplePicture()
{
    QImage image(480, 320, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 480, 320);
    gradient.setColorAt(0, QColor("#0092B1"));
    gradient.setColorAt(1, QColor("#10B759"));
    p.fillRect(image.rect(), gradient);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor("#EFCB17"));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(360, 90), 45, 45);
    p.setBrush(QColor("#11351A"));
    p.drawPolygon(QPolygonF({QPointF(0, 320), QPointF(170, 140), QPointF(320, 320)}));
    return image;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QLabel *lottieFrame(const QString &path, double position, int side)
{
    auto *label = new QLabel;
    const QByteArray json = VLAssets::read(path);
    auto animation = rlottie::Animation::loadFromData(json.toStdString(), path.toStdString(), "", false);
    if (!animation)
        return label;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(side), size_t(side),
                             size_t(image.bytesPerLine()));
    animation->renderSync(animation->frameAtPos(position), surface);
    label->setPixmap(QPixmap::fromImage(image));
    return label;
}

} // namespace

class TestWidgetsGallery : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_written;

    VLThemeController *theme() { return VLRegistry::instance().find<VLThemeController>(); }

    void setLook(bool dark)
    {
        if (theme()->isDark() != dark)
            QCoro::waitFor(theme()->toggleThemeMode());
        QCOMPARE(theme()->isDark(), dark);
    }

    void save(QWidget *widget, const QString &name)
    {
        widget->adjustSize();
        // Wrapped sections grow in height with the width they get.
        if (QLayout *layout = widget->layout(); layout && layout->hasHeightForWidth())
            widget->setFixedHeight(qMax(widget->height(), layout->totalHeightForWidth(widget->width())));
        widget->show();
        QCoreApplication::processEvents();
        const QString file = VLScreenshot::save(widget, QStringLiteral("gallery_") + name);
        QVERIFY2(!file.isEmpty(), qPrintable(name));
        QVERIFY2(!VLScreenshot::isBlank(file), qPrintable(file));
        m_written << file;
    }

    // Every look and form in turn; `render` builds and saves one screenshot for them.
    void eachLookAndForm(const std::function<void(const QString &suffix, const Form &form)> &render)
    {
        for (bool dark : {false, true}) {
            setLook(dark);
            for (const Form &form : kForms) {
                VLPlatformIdentify::setOverride(form.platform);
                render(QStringLiteral("%1_%2").arg(dark ? "dark" : "light", form.name), form);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        VLPlatformIdentify::setOverride(std::nullopt);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VLWidgetTestEnv::setUp(m_dir.filePath(QStringLiteral("settings.ini")));
    }

    void cleanupTestCase()
    {
        VLPlatformIdentify::setOverride(std::nullopt);
        VLWidgetTestEnv::tearDown();
        qInfo().noquote() << "gallery written to" << VLScreenshot::directory() << "(" << m_written.size() << "files)";
    }

    // Palette, text styles, icons, logos, animations and the card decoration.
    void theme_()
    {
        eachLookAndForm([&](const QString &suffix, const Form &form) {
            const VLKitPalette palette = VLKitTheme::palette();
            auto page = makePage(form.width);
            auto *column = new QVBoxLayout(page.get());
            column->setContentsMargins(20, 20, 20, 20);
            column->setSpacing(24);

            QList<QWidget *> swatches;
            const QList<std::pair<const char *, QColor>> colours = {
                {"lightGreen", palette.lightGreen}, {"backgroud", palette.backgroud}, {"black", palette.black},
                {"blue", palette.blue},             {"grey", palette.grey},           {"yellow", palette.yellow},
                {"red", palette.red},               {"midGrey", palette.midGrey},     {"lightGrey", palette.lightGrey},
                {"darkGreen", palette.darkGreen}};
            for (const auto &[name, colour] : colours) {
                VLBoxDecoration swatch = VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = colour});
                auto *box = new VLDecoratedBox(swatch);
                box->setReserveShadowSpace(true);
                auto *inner = new QVBoxLayout(box);
                auto *label = new QLabel(QString::fromLatin1(name));
                VLTextStyle::applyTo(label, VLTextStyle::smallTextBold(),
                                     colour.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white));
                inner->addWidget(label, 0, Qt::AlignBottom | Qt::AlignLeft);
                box->setFixedSize(96 + box->contentsMargins().left() + box->contentsMargins().right(),
                                  60 + box->contentsMargins().top() + box->contentsMargins().bottom());
                swatches << box;
            }
            column->addWidget(section(QStringLiteral("Palette"), swatches, 0));

            QList<QWidget *> styles;
            const QList<std::pair<const char *, QFont>> fonts = {
                {"mobileH5Bold", VLTextStyle::mobileH5Bold()},       {"smallText", VLTextStyle::smallText()},
                {"mobileH4Regular", VLTextStyle::mobileH4Regular()}, {"smallTextBold", VLTextStyle::smallTextBold()},
                {"mobileH4Bold", VLTextStyle::mobileH4Bold()},       {"mobileH4Caps", VLTextStyle::mobileH4Caps()},
                {"textRegular", VLTextStyle::textRegular()},         {"mobileH3Regular", VLTextStyle::mobileH3Regular()},
                {"textRegularBold", VLTextStyle::textRegularBold()}, {"mobileH3Bold", VLTextStyle::mobileH3Bold()},
                {"mobileH3Caps", VLTextStyle::mobileH3Caps()},       {"mobileH2Regular", VLTextStyle::mobileH2Regular()},
                {"mobileH2Bold", VLTextStyle::mobileH2Bold()},       {"mobileH1Regular", VLTextStyle::mobileH1Regular()},
                {"nunitoSansBoldH1", VLTextStyle::nunitoSansBoldH1()}, {"mobileH1Bold", VLTextStyle::mobileH1Bold()}};
            for (const auto &[name, font] : fonts) {
                auto *label = new QLabel(QStringLiteral("%1 Velmora abc").arg(QString::fromLatin1(name)));
                VLTextStyle::applyTo(label, font, palette.black);
                styles << label;
            }
            column->addWidget(section(QStringLiteral("Text styles (Nunito Sans)"), styles, 14));

            QList<QWidget *> icons;
            for (const QString &path : VLIconsSVG::all()) {
                auto *cell = new QWidget;
                auto *cellColumn = new QVBoxLayout(cell);
                cellColumn->setContentsMargins(0, 0, 0, 0);
                cellColumn->setSpacing(2);
                cellColumn->addWidget(new VLIconSVGWidget(path, 24, palette.black), 0, Qt::AlignHCenter);
                cellColumn->addWidget(new VLIconSVGWidget(path, 16, palette.lightGreen), 0, Qt::AlignHCenter);
                QString name = path.section(QLatin1Char('/'), -1);
                name.remove(QStringLiteral("vl_")).remove(QStringLiteral("_icon.svg"));
                auto *label = new QLabel(name);
                VLTextStyle::applyTo(label, VLTextStyle::mobileH5Bold(), palette.midGrey);
                cellColumn->addWidget(label, 0, Qt::AlignHCenter);
                cell->setFixedWidth(72);
                icons << cell;
            }
            column->addWidget(section(QStringLiteral("Icons (34)"), icons, 8));

            QList<QWidget *> pictures;
            for (const QString &logo : {VLImagesPath::logo1, VLImagesPath::logo2}) {
                auto *label = new QLabel;
                QImage image;
                image.loadFromData(VLAssets::read(logo));
                label->setPixmap(QPixmap::fromImage(image.scaledToHeight(60, Qt::SmoothTransformation)));
                pictures << label;
            }
            pictures << lottieFrame(VLLottiesPath::load, 0.0, 80) << lottieFrame(VLLottiesPath::load, 0.3, 80)
                     << lottieFrame(VLLottiesPath::loginDesktop, 0.0, 120)
                     << lottieFrame(VLLottiesPath::loginDesktop, 0.6, 120);
            column->addWidget(section(QStringLiteral("Logos and animations"), pictures));

            QList<QWidget *> cards;
            for (auto options : {VLShadowGridOptions{.color = palette.backgroud},
                                 VLShadowGridOptions{.borderRadius = 10, .color = palette.backgroud},
                                 VLShadowGridOptions{.borderRadius = 20, .boxShape = VLBoxShape::circle,
                                                     .color = palette.backgroud}}) {
                auto *box = new VLDecoratedBox(VLDefaultBoxDecorations::shadowGrid(options));
                box->setReserveShadowSpace(true);
                const QMargins m = box->contentsMargins();
                box->setFixedSize(100 + m.left() + m.right(), 70 + m.top() + m.bottom());
                cards << box;
            }
            column->addWidget(section(QStringLiteral("Card decoration (shadowGrid)"), cards, 0));
            column->addStretch(1);
            save(page.get(), QStringLiteral("theme_") + suffix);
        });
    }

    // The standard dialogs as they stand in their dialog route.
    void dialogs()
    {
        eachLookAndForm([&](const QString &suffix, const Form &form) {
            auto page = makePage(form.width);
            auto *column = new QVBoxLayout(page.get());
            column->setContentsMargins(20, 20, 20, 20);
            QString longMessage;
            for (int i = 0; i < 12; ++i)
                longMessage += QStringLiteral("This message is far too long for the box and is shrunk. ");
            // Dialogs stand on the dimmed barrier of their route.
            auto *dim = new VLDecoratedBox;
            VLBoxDecoration barrier;
            barrier.color = VLDialogOverlay::barrierColor();
            barrier.borderRadius = 10;
            dim->setDecoration(barrier);
            auto *dimmed = new QVBoxLayout(dim);
            dimmed->setContentsMargins(20, 20, 20, 20);
            column->addWidget(dim);
            dimmed->addWidget(section(
                QStringLiteral("Dialogs"),
                {new VLOkDialogWidget(QStringLiteral("Hello"), QStringLiteral("The user was saved.")),
                 new VLOkCancelDialogWidget(QStringLiteral("Delete User"),
                                            QStringLiteral("Do you really want to delete Anna Berg?"),
                                            QStringLiteral("Delete"), QStringLiteral("Cancel")),
                 new VLOkDialogWidget(QStringLiteral("Oops"),
                                      QStringLiteral("You are not allowed to do this action. Talk to your superior "
                                                     "for this action to be released.")),
                 new VLOkDialogWidget(QStringLiteral("Long"), longMessage), new VLCloseDialogWidget}));
            column->addStretch(1);
            save(page.get(), QStringLiteral("dialogs_") + suffix);
        });
    }

    // A real modal dialog over a page, with a snack bar and, on desktop, the picture viewer.
    void overlays()
    {
        eachLookAndForm([&](const QString &suffix, const Form &form) {
            const bool desktop = VLPlatformIdentify::isDesktop();
            auto window = makePage(form.width);
            window->setFixedSize(form.width, desktop ? 760 : 760);
            auto *area = new QStackedWidget(window.get());
            area->setGeometry(window->rect());
            VLNavigator &nav = VLNavigator::instance();
            nav.setRoutes({VLRouteEntry{QStringLiteral("/home"), QStringLiteral("Home"),
                                        [] {
                                            auto *page = new QWidget;
                                            auto *layout = new QVBoxLayout(page);
                                            for (int i = 1; i <= 8; ++i) {
                                                auto *row = new QLabel(QStringLiteral("Page row %1").arg(i));
                                                VLTextStyle::applyTo(row, VLTextStyle::mobileH2Regular(),
                                                                     VLKitTheme::palette().black);
                                                layout->addWidget(row);
                                            }
                                            return page;
                                        },
                                        nullptr, VLRouteTransition::None}});
            nav.attach(window.get(), area);
            nav.offAllNamed(QStringLiteral("/home"));
            window->show();

            auto confirm = VLDialog::showDialog(new VLOkCancelDialogWidget(
                QStringLiteral("Delete Client"), QStringLiteral("Do you really want to delete this client?"),
                QStringLiteral("Delete"), QStringLiteral("Cancel")));
            VLSnackBar::show(QStringLiteral("Customer ID copied"), QStringLiteral("#CUST75623"), 0);
            save(window.get(), QStringLiteral("overlay_") + suffix);
            VLSnackBar::close();
            nav.back();

            if (desktop) {
                window->setFixedSize(900, 760);
                auto viewer = VLDialog::showDialog(
                    new VLDialogViewImageWidget(std::nullopt, std::nullopt, pngOf(samplePicture())));
                save(window.get(), QStringLiteral("viewer_") + suffix);
                nav.back();
            }
            nav.detach(window.get());
        });
    }

    // The anchored pop-up menu of the record cards, open.
    void popUpMenu()
    {
        eachLookAndForm([&](const QString &suffix, const Form &form) {
            auto window = makePage(form.width);
            window->setFixedSize(form.width, 260);
            auto *anchor = new VLIconSVGWidget(VLIconsSVG::vlPencilIcon, 24, VLKitTheme::palette().black);
            auto *popup = new VLPopUpDialogWidget(
                anchor, 152,
                {VLPopupMenuItemModel{QStringLiteral("Change photo"), VLIconsSVG::vlPencilIcon, VLPaletteRole::blue,
                                      VLPaletteRole::blue, {}},
                 VLPopupMenuItemModel{QStringLiteral("Delete Photo"), VLIconsSVG::vlTrashIcon, VLPaletteRole::red,
                                      VLPaletteRole::red, {}}},
                window.get());
            popup->move(form.width / 2 - 12, 40);
            window->show();
            popup->showMenu();
            save(window.get(), QStringLiteral("popup_") + suffix);
            popup->hideMenu();
        });
    }
};

QTEST_MAIN(TestWidgetsGallery)
#include "tst_widgets_gallery.moc"
