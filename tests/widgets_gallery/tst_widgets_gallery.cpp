// The widget kit's pages in both looks (light, dark) and both forms (desktop, phone). Each page
// is checked: no label's text is cut off, and the page background differs between the looks.
// Each is also written as a picture, so anyone can see the whole kit at a glance:
//   QT_QPA_PLATFORM=offscreen ./tests/tst_widgets_gallery   ->   <build>/screenshots/gallery_*.png
// A new page is one line in galleryPages() below.
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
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

#include "support/vl_screenshot.h"
#include "support/vl_wait.h"
#include "support/vl_widget_test_env.h"

#include <QBuffer>
#include <QCoroTask>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <rlottie.h>

#include <functional>
#include <memory>

namespace {

// A form is a platform and a page width taken together. pages() forces the platform while the page
// builders read only the width, so the two must describe the same kind of device. The name ends up
// in the test row and in the picture's file name.
struct Form {
    const char *name;
    VLPlatformIdentify::Platform platform;
    int width;
};

// pages_data() recognises the desktop form by its Linux platform, not by its name or width.
// Changing that platform changes which form the desktopOnly pages get.
const Form kForms[] = {{"desktop", VLPlatformIdentify::Platform::Linux, 1100},
                       {"phone", VLPlatformIdentify::Platform::Android, 390}};

// A page in the surface colour of the current look.
std::unique_ptr<QWidget> makePage(int width)
{
    // The surface colour is read once, at build time. The look therefore has to be set before a
    // page is built, and switching it later does not recolour this palette entry.
    auto page = std::make_unique<QWidget>();
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, VLKitTheme::palette().backgroud);
    page->setPalette(palette);
    // The fixed width is what makes the sections wrap as they would on the form: the same widgets
    // take more lines at 390 than at 1100.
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
    // The widgets arrive without a parent and are handed over to the section, which is itself
    // handed to the page's layout by the caller. Deleting the page then deletes the whole tree, so
    // callers keep no pointers for cleaning up.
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
    // A new QImage of this kind has undefined pixels. The gradient fill below covers the full 480
    // by 320 area, so nothing undefined is left in the picture.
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
    // The buffer writes straight into this array, so the array holds the finished PNG once save()
    // returns. The format is named because a buffer has no file suffix to take it from.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Renders one still frame of an animation. The position is a fraction of the whole length, from
// 0.0 for the first frame to 1.0 for the last, so 0.3 is about a third of the way in. The side is
// the width and height in pixels.
QLabel *lottieFrame(const QString &path, double position, int side)
{
    auto *label = new QLabel;
    const QByteArray json = VLAssets::read(path);
    // The path serves here as the cache key, and the final false keeps the animation out of
    // rlottie's cache, so each call parses the JSON afresh. Data that cannot be parsed gives a
    // null animation, and the caller then gets a label without a picture.
    auto animation = rlottie::Animation::loadFromData(json.toStdString(), path.toStdString(), "", false);
    if (!animation)
        return label;
    // rlottie writes premultiplied ARGB, so the image must have that format or half-transparent
    // edges come out in wrong colours.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The surface only borrows the image's memory, so the image must outlive the rendering. The
    // line length is given in bytes, not pixels: a side of 80 makes 320 bytes per line.
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(side), size_t(side),
                             size_t(image.bytesPerLine()));
    animation->renderSync(animation->frameAtPos(position), surface);
    label->setPixmap(QPixmap::fromImage(image));
    return label;
}


// One page as shown: the widget to check and to picture, and what takes down what it opened
// (dialogs, snack bars) once that is done.
struct Shot {
    // Owns the whole widget tree. The close functions hold plain pointers into it, so close() has
    // to run while the page still exists.
    std::unique_ptr<QWidget> page;
    // Does nothing by default, so pages that open nothing return just their widget and pages() can
    // call close() without asking.
    std::function<void()> close = [] {};
};

// Palette, text styles, icons, logos, animations and the card decoration.
Shot themePage(const Form &form)
{
    // A copy of the palette for the look in force now. All colours below come from it, which is
    // why pages() builds the page anew for each look.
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
        // Picks a readable text colour for the swatch. Lightness runs from 0 to 255, so a grey of
        // 160 gets black text and a grey of 128 gets white.
        VLTextStyle::applyTo(label, VLTextStyle::smallTextBold(),
                             colour.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white));
        inner->addWidget(label, 0, Qt::AlignBottom | Qt::AlignLeft);
        // The margins are read after the shadow space is reserved and are added on top, so the
        // area inside them stays 96 by 60 whatever room the shadow takes.
        box->setFixedSize(96 + box->contentsMargins().left() + box->contentsMargins().right(),
                          60 + box->contentsMargins().top() + box->contentsMargins().bottom());
        swatches << box;
    }
    // Spacing is 0 because the reserved shadow space already keeps the swatches apart.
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
        // Shortens the path to a caption: a path ending in vl_trash_icon.svg becomes "trash". The
        // fixed cell width below keeps the icons in a regular grid, so a long icon name may fail
        // the clipped-text check.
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
        // Scaling by height keeps the proportions: a picture of 300 by 150 becomes 120 by 60.
        label->setPixmap(QPixmap::fromImage(image.scaledToHeight(60, Qt::SmoothTransformation)));
        pictures << label;
    }
    // Each animation is shown at its start and at a later point, as a picture can only hold still
    // frames.
    pictures << lottieFrame(VLLottiesPath::load, 0.0, 80) << lottieFrame(VLLottiesPath::load, 0.3, 80)
             << lottieFrame(VLLottiesPath::loginDesktop, 0.0, 120)
             << lottieFrame(VLLottiesPath::loginDesktop, 0.6, 120);
    column->addWidget(section(QStringLiteral("Logos and animations"), pictures));

    QList<QWidget *> cards;
    // Three variants of the same decoration: the default corner radius, a radius of 10, and the
    // circle shape.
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
    // The stretch takes any spare height, so the sections stay together at the top instead of
    // being spread over the page.
    column->addStretch(1);
    return {std::move(page)};
}

// The standard dialogs as they stand in their dialog route.
Shot dialogsPage(const Form &form)
{
    auto page = makePage(form.width);
    auto *column = new QVBoxLayout(page.get());
    column->setContentsMargins(20, 20, 20, 20);
    // Twelve repeats of a 56-character sentence make 672 characters, which puts the dialog's
    // handling of oversized text under the clipped-text check.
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
    // The dialogs are placed as ordinary child widgets and no route is opened, so there is nothing
    // to take down and the default close() is enough.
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
    return {std::move(page)};
}

// A window with a page of rows on the navigator, and `open` run over it (a dialog, a snack bar);
// closing goes back and takes the snack bar down.
Shot overAPage(QSize size, const std::function<void()> &open)
{
    auto window = makePage(size.width());
    // Fixes the height as well. The window has no layout of its own, so settle() skips its height
    // step and the size given here stands.
    window->setFixedSize(size);
    auto *area = new QStackedWidget(window.get());
    area->setGeometry(window->rect());
    VLNavigator &nav = VLNavigator::instance();
    // The row page is created by a function that reads the palette when it runs, so its text
    // follows the look set for this build. The route has no transition, so the picture cannot
    // catch a page halfway through one.
    nav.setRoutes({VLRouteEntry{QStringLiteral("/home"), QStringLiteral("Home"),
                                [] {
                                    auto *page = new QWidget;
                                    auto *layout = new QVBoxLayout(page);
                                    for (int i = 1; i <= 8; ++i) {
                                        auto *row = new QLabel(QStringLiteral("Page row %1").arg(i));
                                        VLTextStyle::applyTo(row, VLTextStyle::mobileH2Regular(), VLKitTheme::palette().black);
                                        layout->addWidget(row);
                                    }
                                    return page;
                                },
                                nullptr, VLRouteTransition::None}});
    nav.attach(window.get(), area);
    // Starts at the home page, so that the overlay has a page to lie over. This needs the routes
    // and the attached window from the lines above.
    nav.offAllNamed(QStringLiteral("/home"));
    // The window is shown before open() runs, so a dialog or snack bar appears over a window that
    // is already visible.
    window->show();
    open();
    // The plain pointer is taken before the window moves into the Shot, because the unique_ptr is
    // null afterwards. The widget itself stays at the same address. The closure uses it to detach
    // the navigator, which outlives the page, before the page is deleted.
    QWidget *shown = window.get();
    return {std::move(window), [shown] {
                VLSnackBar::close();
                VLNavigator::instance().back();
                VLNavigator::instance().detach(shown);
            }};
}

// A real modal dialog over a page, with a snack bar.
Shot overlayPage(const Form &form)
{
    return overAPage(QSize(form.width, 760), [] {
        // The dialog's task ends when the page closes it.
        auto confirm = VLDialog::showDialog(new VLOkCancelDialogWidget(
            QStringLiteral("Delete Client"), QStringLiteral("Do you really want to delete this client?"),
            QStringLiteral("Delete"), QStringLiteral("Cancel")));
        VLSnackBar::show(QStringLiteral("Customer ID copied"), QStringLiteral("#CUST75623"), 0);
    });
}

// The picture viewer, a desktop dialog.
Shot viewerPage(const Form &)
{
    // The size is fixed and the form is ignored. The parameter is there only because each builder
    // in galleryPages() needs the same signature, and the list marks this page as desktopOnly.
    return overAPage(QSize(900, 760), [] {
        auto viewer = VLDialog::showDialog(new VLDialogViewImageWidget(std::nullopt, std::nullopt, pngOf(samplePicture())));
    });
}

// The anchored pop-up menu of the record cards, open.
Shot popUpPage(const Form &form)
{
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
    // Centres the 24 pixel anchor, hence half the width minus 12: at 390 it starts at 183, at 1100
    // at 538.
    popup->move(form.width / 2 - 12, 40);
    window->show();
    popup->showMenu();
    // The closure keeps a plain pointer to the pop-up, so the menu has to be hidden before the
    // Shot's window is destroyed.
    return {std::move(window), [popup] { popup->hideMenu(); }};
}

// A page of the gallery. The builder is a plain function pointer, so it cannot be a lambda that
// captures something. The name goes into row and file names, so it must be unique, or one page's
// pictures would take the file names of another's.
struct GalleryPage {
    const char *name;
    Shot (*build)(const Form &form);
    bool desktopOnly = false;
};

// The gallery, one line per page.
const QList<GalleryPage> &galleryPages()
{
    // Built once and returned by reference. pages_data() passes on only an index into this list,
    // and pages() looks the entry up again, so the order must not change during a run.
    static const QList<GalleryPage> list = {
        {"theme", &themePage},
        {"dialogs", &dialogsPage},
        {"overlay", &overlayPage},
        {"viewer", &viewerPage, true},
        {"popup", &popUpPage},
    };
    return list;
}

// Lays the page out at its width, wrapped sections grown to the height they need, and shows it.
void settle(QWidget *page)
{
    // For a window, adjustSize() goes no further than two thirds of the screen, which would cut
    // off a long page. The height is therefore raised to what the layout needs at this width: 530
    // with a need of 2400 becomes 2400, while a need of 300 leaves 530.
    page->adjustSize();
    if (QLayout *layout = page->layout(); layout && layout->hasHeightForWidth())
        page->setFixedHeight(qMax(page->height(), layout->totalHeightForWidth(page->width())));
    page->show();
    // Lets the pending layout and paint events run, so that the text check and the picture see the
    // final geometry.
    QCoreApplication::processEvents();
}

} // namespace

// Runs pages() once for each page and form, and each run goes through both looks. The theme, the
// platform override and the navigator are shared by all runs, so each run has to put back what it
// changed. Qt Test finds the private slots by name, so renaming initTestCase(), cleanup() or
// pages_data() would silently disconnect them.
class TestWidgetsGallery : public QObject {
    Q_OBJECT

private:
    // Holds the settings file of this run and is deleted together with the test object.
    QTemporaryDir m_dir;
    // Counts a picture only after its text and save checks have passed, so the closing message can
    // report fewer files than were written.
    int m_written = 0;

    // Brings the theme to the wanted look and waits until the switch is done. It toggles only if
    // the look differs, since a toggle from the right look would lead to the wrong one. The theme
    // controller must already be registered.
    void setLook(bool dark)
    {
        auto *theme = VLRegistry::instance().find<VLThemeController>();
        if (theme->isDark() != dark)
            vlWaitFor(theme->toggleThemeMode());
        // On a mismatch this returns from setLook() only, not from the calling test, so callers
        // have to ask whether the test has failed.
        QCOMPARE(theme->isDark(), dark);
    }

private slots:
    void initTestCase()
    {
        // If this fails, Qt Test runs none of the pages, so they never start without their
        // environment.
        QVERIFY(m_dir.isValid());
        VLWidgetTestEnv::setUp(m_dir.filePath(QStringLiteral("settings.ini")));
    }

    void cleanupTestCase()
    {
        VLPlatformIdentify::setOverride(std::nullopt);
        VLWidgetTestEnv::tearDown();
        qInfo().noquote() << "gallery written to" << VLScreenshot::directory() << "(" << m_written << "files)";
    }

    // Runs after every row, including a failed one. pages() can return in the middle of the dark
    // look with the phone override set, and a normal run ends dark too, so the next row depends on
    // this reset.
    void cleanup()
    {
        VLPlatformIdentify::setOverride(std::nullopt);
        setLook(false);
    }

    void pages_data()
    {
        // The rows carry plain indexes, which Qt Test can store without registering Form or
        // GalleryPage as a meta type.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("form");
        for (int page = 0; page < galleryPages().size(); ++page) {
            for (int form = 0; form < int(std::size(kForms)); ++form) {
                if (galleryPages()[page].desktopOnly && kForms[form].platform != VLPlatformIdentify::Platform::Linux)
                    continue;
                // Names rows like "theme_phone". Five pages in two forms, less the viewer on the
                // phone, make 9 rows and, with two looks, 18 pictures.
                QTest::addRow("%s_%s", galleryPages()[page].name, kForms[form].name) << page << form;
            }
        }
    }

    // Each page in both looks: every text fits, the background follows the look, and the
    // picture is written.
    void pages()
    {
        QFETCH(int, page);
        QFETCH(int, form);
        const GalleryPage &entry = galleryPages()[page];
        const Form &shape = kForms[form];
        // Set before anything is built, so that widgets which ask for the platform during
        // construction get the right answer.
        VLPlatformIdentify::setOverride(shape.platform);
        QColor background[2];
        for (bool dark : {false, true}) {
            setLook(dark);
            // A failed check inside setLook() does not stop this function. Without this the page
            // would be pictured in the wrong look under the other look's name.
            if (QTest::currentTestFailed())
                return;
            // The Shot lives for one pass of the loop, so the light page is gone before the dark
            // one is built.
            Shot shot = entry.build(shape);
            settle(shot.page.get());
            const QStringList clipped = VLScreenshot::clippedTexts(shot.page.get());
            const QImage picture = shot.page->grab().toImage();
            const QString file = VLScreenshot::save(
                shot.page.get(), QStringLiteral("gallery_%1_%2_%3").arg(entry.name, dark ? "dark" : "light", shape.name));
            // Closes before the checks, because a failing QVERIFY2 returns at once and would leave
            // the dialog open and the navigator attached for the next row. The results needed
            // below are already held in local values.
            shot.close();
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
            QVERIFY2(!file.isEmpty(), entry.name);
            ++m_written;
            // A corner of the page, inside its margins: only the background is drawn there.
            background[dark] = picture.pixelColor(2, 2);
        }
        // Compared only after both passes. Equal colours mean that the page ignored the change of
        // look, and the message names the colour they share.
        QVERIFY2(background[0] != background[1],
                 qPrintable(QStringLiteral("both looks draw %1").arg(background[0].name())));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWidgetsGallery)
#include "tst_widgets_gallery.moc"
