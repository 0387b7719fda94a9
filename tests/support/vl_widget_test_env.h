#pragma once

#include <QString>

// The state every widget test starts from: a settings file holding the light look and English,
// the cache and theme controller registered. Dialogs open as in the application, growing out of
// their centre: wait for that with vlWaitForDialogsOpened().
class VLWidgetTestEnv {
public:
    static void setUp(const QString &settingsFile);
    static void tearDown();
};
