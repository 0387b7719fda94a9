/*
 * Runs the core test suites in one process and turns their summed results into the exit code.
 */
#include "core_tests.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdlib>
#include <ctime>

int main(int argc, char **argv)
{
    // Local-time cases (daylight saving, offsets) are written for one known zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    int failures = 0;
    failures += runTimestampTests(argc, argv);
    failures += runPassHashTests(argc, argv);
    failures += runTranslatorTests(argc, argv);
    failures += runRecordHelpersTests(argc, argv);
    failures += runThemeTests(argc, argv);
    failures += runDetachedTasksTests(argc, argv);
    // An exit status keeps eight bits on Unix, so a raw sum of 256 would read as success.
    return failures == 0 ? 0 : 1;
}
