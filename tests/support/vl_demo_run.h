#pragma once

#include "support/vl_demo_accounts.h"
#include "theme/vl_platform_identify.h"

#include <QString>

#include <memory>

class MyApp;

// Once per run: standard paths in test mode, the local backend started with its files installed,
// the settings file and the box store in `folder`, every box of the application open. False when
// the backend does not start (VLTestBackend::errorString() says why).
bool vlPrepareDemoRun(const QString &folder);

// The backend's demo data afresh and every open box emptied: where each test starts.
void vlResetDemoData();

// The application window in the form of `platform` (a phone's size on Android, else a
// desktop's), shown and started on the login page.
std::unique_ptr<MyApp> vlShowApp(VLPlatformIdentify::Platform platform);

// Signs `account` in through the registered sign-in controller, as the login page does, and
// opens the dashboard; false when the sign-in fails.
bool vlSignInToDashboard(const VLDemoAccount &account);
