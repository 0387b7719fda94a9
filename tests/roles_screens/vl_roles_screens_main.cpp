// The role screens driven through their widgets: against the local backend (list, search,
// details, editor, their failures) and against a large local box (a whole company's roles). The
// classes run one after the other in one process; the exit code counts the failures of all.
#include "vl_roles_screens_tests.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const VLRoleScreensTestFactory &factory : vlRoleScreensTestClasses()) {
        const std::unique_ptr<QObject> tests = factory();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
