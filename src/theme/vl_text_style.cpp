/*
 * Builds the text styles and gets their font ready. Each style is made on first use by make(),
 * which first has loadFont() look for the font files, and the finished font is then kept and
 * handed out by reference. The first style must therefore be asked for after the application
 * object exists, since the search runs once and its result stays. warmUp() goes through the styles
 * early so that their glyphs are drawn before a page needs them.
 */
#include "theme/vl_text_style.h"

#include "platform/vl_async.h"
#include "platform/vl_logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <array>

namespace {

// Where the npm package puts the two weights the styles use.
const char *const kFontFiles[] = {
    "400Regular/NunitoSans_400Regular.ttf",
    "700Bold/NunitoSans_700Bold.ttf",
};

// Folders to search, in order of preference: the environment variable, the places relative to the
// program, then the folder set at build time. Whether they exist is left to loadFont(). The
// program's own folder is known only once there is an application object.
QStringList fontDirectories()
{
    QStringList dirs;
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_FONT_DIR");
    if (!fromEnvironment.isEmpty())
        dirs << fromEnvironment;
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        dirs << appDir + QStringLiteral("/fonts/nunito-sans")
             << appDir + QStringLiteral("/../share/velmora/fonts/nunito-sans");
    }
#ifdef VELMORA_FONT_DIR
    dirs << QStringLiteral(VELMORA_FONT_DIR);
#endif
    return dirs;
}

} // namespace

// Nine styles are enough: the other seven names repeat a size and weight listed here. The pointers
// stay valid in the later turns because each style is a static that lives until the program ends.
void VLTextStyle::warmUp(QObject *context)
{
    // One style after another: the first use of a font (its file read, its shaping set up, its
    // letters drawn) takes a few milliseconds, and the page frame's first build met all of them
    // in one turn.
    const std::array<const QFont *, 9> styles = {
        &textRegular(),     &textRegularBold(), &smallText(),   &smallTextBold(), &mobileH2Regular(),
        &mobileH2Bold(),    &mobileH1Regular(), &mobileH1Bold(), &mobileH5Bold(),
    };
    vlStepsApart(context, int(styles.size()), [styles](int index) {
        static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz "
                                                      "0123456789 .,:;!?-+/()&@%€ ÄÖÜäöüß…");
        const QFont &font = *styles[std::size_t(index)];
        // The measured rectangle is not needed; asking for it makes Qt shape the whole text.
        QFontMetricsF(font).boundingRect(letters);
        // Opaque, as a window's backing store is: the glyphs are cached in the form it draws them.
        QImage canvas(1024, 32, QImage::Format_RGB32);
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.drawText(QPointF(0, 24), letters);
    });
}

// The search runs in the initialiser of a static, so later calls only return the stored answer, a
// false one included.
bool VLTextStyle::loadFont()
{
    static const bool available = [] {
        if (!QCoreApplication::instance())
            return false;
        for (const QString &dir : fontDirectories()) {
            int loaded = 0;
            for (const char *file : kFontFiles) {
                const QString path = QDir(dir).filePath(QString::fromLatin1(file));
                // addApplicationFont() returns -1 for a file it cannot use. One loaded weight is
                // enough to end the search at this folder; weights from two folders are not mixed.
                if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
                    ++loaded;
            }
            if (loaded > 0)
                return true;
        }
        // Not an error: the styles fall back to the system sans.
        qCDebug(lcUi) << "Nunito Sans not installed; using the system sans";
        // The family may still be installed on the system itself.
        return QFontDatabase::families().contains(family());
    }();
    return available;
}

const QString &VLTextStyle::family()
{
    static const QString name = QStringLiteral("Nunito Sans");
    return name;
}

// Loading comes first so that the family name can be resolved to the files. The style hint steers
// the choice of a substitute when neither family name is found.
QFont VLTextStyle::make(int pixelSize, bool bold)
{
    loadFont();
    QFont font;
    font.setFamilies({family(), QStringLiteral("NunitoSans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setCapitalization(QFont::MixedCase);
    return font;
}

QFont VLTextStyle::withSize(const QFont &style, qreal pixelSize)
{
    QFont font(style);
    // Rounded to whole pixels and kept at 1 or more, as Qt refuses a pixel size of zero or less:
    // 12.5 gives 13, and 0.3 gives 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

void VLTextStyle::applyTo(QWidget *widget, const QFont &style, const QColor &color)
{
    if (!widget)
        return;
    widget->setFont(style);
    QPalette palette = widget->palette();
    // Labels take their colour from WindowText, line edits from Text and buttons from ButtonText.
    // The other roles keep what the widget had.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

// Defines one style function around a static font, so each call returns the same object.
#define VL_TEXT_STYLE(name, size, bold)      \
    const QFont &VLTextStyle::name()         \
    {                                        \
        static const QFont font = make(size, bold); \
        return font;                         \
    }

VL_TEXT_STYLE(mobileH5Bold, 8, true)
VL_TEXT_STYLE(smallText, 12, false)
VL_TEXT_STYLE(mobileH4Regular, 12, false)
VL_TEXT_STYLE(smallTextBold, 12, true)
VL_TEXT_STYLE(mobileH4Bold, 12, true)
VL_TEXT_STYLE(mobileH4Caps, 12, true)
VL_TEXT_STYLE(textRegular, 14, false)
VL_TEXT_STYLE(mobileH3Regular, 14, false)
VL_TEXT_STYLE(textRegularBold, 14, true)
VL_TEXT_STYLE(mobileH3Bold, 14, true)
VL_TEXT_STYLE(mobileH3Caps, 14, true)
VL_TEXT_STYLE(mobileH2Regular, 16, false)
VL_TEXT_STYLE(mobileH2Bold, 16, true)
VL_TEXT_STYLE(mobileH1Regular, 18, false)
VL_TEXT_STYLE(nunitoSansBoldH1, 18, true)
VL_TEXT_STYLE(mobileH1Bold, 18, true)

#undef VL_TEXT_STYLE
