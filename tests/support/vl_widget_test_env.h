#pragma once

#include <QString>

// The state every widget test starts from: a settings file holding the light look and English,
// the cache and theme controller registered, and dialogs without animations.
class VLWidgetTestEnv {
public:
    static void setUp(const QString &settingsFile);
    static void tearDown();
};
