#pragma once

#include <QString>

// Fixed texts of the application that are not translation keys.
class VLGlobalStrings {
public:
    static inline const QString appName = QStringLiteral("Velmora");
};
