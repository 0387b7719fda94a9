/*
 * Runs the users' server, rules and CSV tests in one process over one temporary folder; a failing
 * group doesn't stop the next.
 */
#include "users_fixture.h"
#include "users_tests.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    users_test::initialiseRun(folder.path());
    int failures = 0;
    failures += runUsersServerTests(argc, argv);
    failures += runUsersRulesTests(argc, argv);
    failures += runUsersCsvTests(argc, argv);
    // Folded to 0 or 1 because POSIX keeps only the low eight bits of an exit status: 256 failures
    // would read as success.
    return failures == 0 ? 0 : 1;
}
