#pragma once

#include <QByteArray>
#include <QString>

// The application's bundled assets (icons, logos, animations). Asset paths are the relative
// texts of VLIconsSVG, VLImagesPath and VLLottiesPath ("assets/..."); they are read from the
// resource bundle, never from the file system, so a path can only name a shipped asset.
class VLAssets {
public:
    // ":/assets/..." for an asset path; empty when the text is not a plain asset path
    // (absolute, a URL, or climbing out with "..").
    static QString resourcePath(const QString &assetPath);

    // The bytes of the asset, or empty when it does not exist.
    static QByteArray read(const QString &assetPath);

    static bool exists(const QString &assetPath);

    // Registers the resource bundle (it sits in a static library, so it must be referenced once).
    static void ensureRegistered();
};
