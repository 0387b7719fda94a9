#pragma once

#include "vl_role_screens_harness.h"

#include "support/vl_test_backend.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtTest>

// What every backend-driven class of the role screens shares: each test runs once per form
// (desktop, phone), signed in with the demo company and its roles loaded. Derived classes add
// their tests and, through prepare(), what each of them starts from.
class VLRoleScreensTestBase : public QObject {
    Q_OBJECT

protected:
    // After sign-in, before each test.
    virtual void prepare() {}

    // The answers a delete confirmation can get, as rows "answer" (the button's object name) and
    // "deleted".
    static void addDeleteAnswerRows()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Cancel") << "vlDialogCancelButton" << false;
        QTest::newRow("close") << "vlCloseDialogButton" << false;
        QTest::newRow("Delete") << "vlDialogConfirmButton" << true;
    }

    QTemporaryDir m_dir;
    VLRoleScreensHarness m_h;

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("desktop") << int(VLPlatformIdentify::Platform::Linux);
        QTest::newRow("phone") << int(VLPlatformIdentify::Platform::Android);
    }

    void initTestCase()
    {
        QVERIFY2(m_h.initTestCase(m_dir), qPrintable(VLTestBackend::instance().errorString()));
    }
    void cleanupTestCase() { m_h.cleanupTestCase(); }

    void init()
    {
        QFETCH_GLOBAL(int, platform);
        m_h.init();
        const QString failed = m_h.signIn(VLPlatformIdentify::Platform(platform));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        prepare();
    }

    void cleanup() { m_h.cleanup(); }
};
