#include "core_tests.h"

#include "platform/vl_async.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QtTest>

#include <stdexcept>

// What a task waits for.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

namespace {

// Ends when `gate` opens; throws then when `fails`.
QCoro::Task<> waitFor(Gate *gate, bool fails)
{
    co_await qCoro(gate, &Gate::opened);
    if (fails)
        throw std::runtime_error("the task failed");
}

} // namespace

// Tasks started and not waited for are known by name while they run, so one that outlives what
// it was for can be found.
class TestDetachedTasks : public QObject {
    Q_OBJECT

private slots:
    void runningTasksAreNamedUntilTheyEnd()
    {
        QTRY_COMPARE(vlDetachedRunning(), 0);
        Gate first, second;
        vlStartDetached(waitFor(&first, false), QStringLiteral("first wait"));
        vlStartDetached(waitFor(&second, true), QStringLiteral("second wait"));
        QCOMPARE(vlDetachedNames(), (QStringList{QStringLiteral("first wait"), QStringLiteral("second wait")}));
        QCOMPARE(vlDetachedRunning(), 2);

        // One that fails leaves the list as one that ends.
        emit second.opened();
        QTRY_COMPARE(vlDetachedNames(), QStringList{QStringLiteral("first wait")});
        emit first.opened();
        QTRY_COMPARE(vlDetachedNames(), QStringList());
        QCOMPARE(vlDetachedRunning(), 0);
    }
};

int runDetachedTasksTests(int argc, char **argv)
{
    TestDetachedTasks test;
    return QTest::qExec(&test, argc, argv);
}

#include "detached_tasks_test.moc"
