/*
 * Runs the four payroll suites one after another in a single application and temporary folder, and
 * exits with 1 if their summed failures aren't zero.
 */
#include "payroll_tests.h"
#include "users_data/users_fixture.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    users_test::initialiseRun(folder.path());
    int failures = 0;
    failures += runPayrollCycleTests(argc, argv);
    failures += runPayrollItemsTests(argc, argv);
    failures += runSetSalaryTests(argc, argv);
    failures += runPayrollGalleryTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
