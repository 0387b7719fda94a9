// The role editor's tests: its state (controller) and, on top of it, the permission cards. The
// classes run one after the other in one process; the exit code counts the failures of all.
#include "vl_roles_editor_tests.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const VLTestClassFactory &factory : vlRolesEditorTestClasses()) {
        const std::unique_ptr<QObject> tests = factory();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
