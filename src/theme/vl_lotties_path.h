#pragma once

#include <QString>

// Asset paths of the vector animations (JSON).
class VLLottiesPath {
public:
    // The loading animation of the splash page.
    static inline const QString load = QStringLiteral("assets/lotties/vl_load_lottie.json");
    // The animation beside the login form.
    static inline const QString loginDesktop = QStringLiteral("assets/lotties/vl_login_desktop_lottie.json");
};
