// The customer screens' tests: the form with its part editors, the list, profile, documents and
// search, and the screenshot gallery. The classes run one after the other in one process; the
// exit code counts the failures of all.
#include "vl_customers_screens_tests.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const VLTestClassFactory &factory : vlCustomersScreensTestClasses()) {
        const std::unique_ptr<QObject> tests = factory();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
