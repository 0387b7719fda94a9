// The employee screens against the local backend: the section editors and the hub's cycle, then
// the list, search and profile with their screenshots. The classes run one after the other in one
// process; the exit code counts the failures of all.
#include "employees_tests.h"
#include "employees_world.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    employees_test::initialiseRun(folder.path());
    int failures = 0;
    failures += runEmployeeSectionTests(argc, argv);
    failures += runEmployeeScreenTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
