/*
 * Writes widgets to PNG files and inspects pictures and layouts for drawing faults. shoot ties the
 * helpers together: it grabs the widget, has save write the file, looks for a blank picture and
 * cut-off labels, and stores the main colour under the screen's name in the map of that look.
 * faults then compares the two maps, so a pair is judged only once both looks have been shot.
 */
#include "vl_screenshot.h"

#include "support/vl_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

QString VLScreenshot::directory()
{
    // An empty variable counts as unset.
    const QString env = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    // Test executables live in <build dir>/tests.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
}

QString VLScreenshot::save(QWidget *widget, const QString &name)
{
    if (!widget)
        return QString();
    // The suffix goes first so that it does not appear twice; then each run of other characters
    // becomes one underscore. "Pay slip (dark).png" ends as Pay_slip_dark_.png.
    QString base = name;
    if (base.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        base.chop(4);
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("_"));
    // A name starting with a dot would be a hidden file on Unix.
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base.prepend(QStringLiteral("screenshot"));

    const QString dir = directory();
    if (!QDir().mkpath(dir))
        return QString();
    // A widget never shown may not have its style applied yet, and the picture would then lack it.
    if (!widget->isVisible())
        widget->ensurePolished();
    // A picture shows a dialog as it stands once it has opened.
    if (!vlWaitForDialogsOpened())
        return QString();
    const QString path = dir + QLatin1Char('/') + base + QStringLiteral(".png");
    return widget->grab().save(path, "PNG") ? path : QString();
}

bool VLScreenshot::isBlank(const QString &file)
{
    return isBlank(QImage(file));
}

bool VLScreenshot::isBlank(const QImage &image)
{
    // A null image has no pixel to compare with.
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

QStringList VLScreenshot::clippedTexts(const QWidget *widget)
{
    QStringList clipped;
    for (const QLabel *label : widget->findChildren<QLabel *>()) {
        // isVisibleTo asks whether the label would show if the widget did, so a page that is not
        // on screen can be checked. Rich text is left out because the plain measure below would
        // count its tags.
        if (!label->isVisibleTo(widget) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const int margin = label->margin();
        // contentsRect does not take off the label's own margin, so that is done here on each
        // side.
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        // A wrapped label is measured by height at its present width. heightForWidth includes
        // frame and margins, so their share is subtracted: with 50 wanted, a height of 40 and room
        // for 32, the text needs 42 and is reported.
        QSize needed;
        if (label->wordWrap())
            needed = QSize(room.width(), label->heightForWidth(label->width()) - (label->height() - room.height()));
        else
            needed = QFontMetrics(label->font()).size(0, label->text());
        if (needed.width() > room.width() || needed.height() > room.height()) {
            clipped << QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                           .arg(label->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
        }
    }
    return clipped;
}

QStringList VLScreenshot::widgetsBeyondSides(const QWidget *panel)
{
    QStringList beyond;
    for (const QWidget *widget : panel->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(panel) || widget->width() <= 0 || widget->height() <= 0)
            continue;
        // mapTo goes through the parents in between, so a deeply nested widget is measured in the
        // panel's coordinates too.
        const int left = widget->mapTo(panel, QPoint(0, 0)).x();
        // Touching the edge still fits: in a panel 400 wide, a widget from 300 to 400 passes and
        // one from 350 to 450 is listed.
        if (left < 0 || left + widget->width() > panel->width()) {
            beyond << QStringLiteral("%1 \"%2\" spans %3 to %4 in a panel 0 to %5")
                          .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                          .arg(left)
                          .arg(left + widget->width())
                          .arg(panel->width());
        }
    }
    return beyond;
}

QColor VLScreenshot::mainColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    // Lower than any count, so the first colour is taken. An image without pixels leaves the
    // result fully transparent.
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    }
    return QColor::fromRgba(most);
}

void VLScreenshotChecks::shoot(QWidget *widget, const QString &screen, bool dark, const QString &name)
{
    if (!widget) {
        m_faults << name + QStringLiteral(": nothing to picture");
        return;
    }
    // The checks use this picture in memory, so they run even when the file was not written.
    const QImage picture = widget->grab().toImage();
    const QString file = VLScreenshot::save(widget, name);
    if (file.isEmpty())
        m_faults << name + QStringLiteral(": not written");
    else
        ++m_written;
    if (VLScreenshot::isBlank(picture))
        m_faults << name + QStringLiteral(": blank");
    for (const QString &clipped : VLScreenshot::clippedTexts(widget))
        m_faults << name + QStringLiteral(": text cut off: ") + clipped;
    (dark ? m_dark : m_light).insert(screen, VLScreenshot::mainColour(picture));
}

QStringList VLScreenshotChecks::faults() const
{
    // A copy, so calling this after each screen does not add the same pair twice.
    QStringList all = m_faults;
    for (auto it = m_light.cbegin(); it != m_light.cend(); ++it) {
        // A screen shot only light finds no partner here, and one shot only dark is not visited,
        // as the loop follows the light map.
        const auto dark = m_dark.constFind(it.key());
        if (dark != m_dark.cend() && dark.value() == it.value())
            all << it.key() + QStringLiteral(": both looks show %1").arg(it.value().name());
    }
    return all;
}
