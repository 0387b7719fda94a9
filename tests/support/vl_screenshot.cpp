#include "vl_screenshot.h"

#include "support/vl_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

QString VLScreenshot::directory()
{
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
    QString base = name;
    if (base.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        base.chop(4);
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("_"));
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base.prepend(QStringLiteral("screenshot"));

    const QString dir = directory();
    if (!QDir().mkpath(dir))
        return QString();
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
    const QImage image(file);
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}
