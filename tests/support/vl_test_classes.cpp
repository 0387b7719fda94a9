/*
 * Runs each registered factory's tests in turn, destroying one test object before making the next.
 */
#include "vl_test_classes.h"

#include <QApplication>
#include <QtTest>

std::vector<VLTestClassFactory> &vlTestClasses()
{
    // Built on the first call, so static initialisers in other files can register in any order.
    static std::vector<VLTestClassFactory> classes;
    return classes;
}

int vlRunTestClasses(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const VLTestClassFactory &factory : vlTestClasses()) {
        const std::unique_ptr<QObject> tests = factory();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
