#pragma once

#include <QString>

// Once per run: standard paths in test mode, the local backend started with its files installed,
// the settings file and the box store in `folder`, every box of the application open. False when
// the backend does not start (VLTestBackend::errorString() says why).
bool vlPrepareDemoRun(const QString &folder);

// The backend's demo data afresh and every open box emptied: where each test starts.
void vlResetDemoData();
