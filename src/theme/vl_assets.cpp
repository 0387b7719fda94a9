/*
 * Turns a relative asset path into a resource path and reads or tests it there; the other calls go
 * through resourcePath(), which registers the bundle before giving a path.
 */
#include "theme/vl_assets.h"

#include <QFile>

// A free function outside any namespace, because Q_INIT_RESOURCE declares a global symbol and does
// not link from within one.
static void vlRegisterAssetBundle()
{
    Q_INIT_RESOURCE(velmora);
}

void VLAssets::ensureRegistered()
{
    static const bool registered = [] {
        vlRegisterAssetBundle();
        return true;
    }();
    Q_UNUSED(registered);
}

QString VLAssets::resourcePath(const QString &assetPath)
{
    if (!assetPath.startsWith(QLatin1String("assets/")) || assetPath.contains(QLatin1String(".."))
        || assetPath.contains(QLatin1Char('\\')) || assetPath.contains(QLatin1Char(':')))
        return {};
    ensureRegistered();
    return QStringLiteral(":/") + assetPath;
}

QByteArray VLAssets::read(const QString &assetPath)
{
    const QString path = resourcePath(assetPath);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool VLAssets::exists(const QString &assetPath)
{
    const QString path = resourcePath(assetPath);
    return !path.isEmpty() && QFile::exists(path);
}
