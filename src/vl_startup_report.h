#pragma once

#include <QString>

// What start-up has to tell the user once the root view is up. Start-up only fills it in; the
// shell shows it.
struct VLStartupReport {
    // The damaged local store that was moved aside at this start ("" when none), and SQLite's
    // words on what was wrong with it.
    QString setAsideStore;
    QString setAsideReason;
};
