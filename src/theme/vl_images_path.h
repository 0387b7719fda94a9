#pragma once

#include <QString>

// Asset paths of the two PNG logos (see VLAssets for how they are read).
class VLImagesPath {
public:
    // The wide logo of the page frame and the login page.
    static inline const QString logo1 = QStringLiteral("assets/png/logo/logo1.png");
    // The stand-by picture of a record without a picture of its own.
    static inline const QString logo2 = QStringLiteral("assets/png/logo/logo2.png");
};
