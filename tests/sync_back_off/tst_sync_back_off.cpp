// The waits between tries of what the server did not take, by tables: how they grow, where they
// stop growing, how far the spread reaches, that an answer starts them again, and that none is 0.
// Then the list's retries (VLServerRetry): each change on its own waits, driven by the list's own
// timer.
#include "controllers/sync/vl_back_off.h"
#include "controllers/sync/vl_server_retry.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <optional>

namespace {

// A list's retries over a server that takes nothing: each try sends the changes whose turn it is
// (as the list's sync does) and follows each again; or the list is held by a sign-out, or its
// session has ended, and nothing is sent.
struct Retries {
    using Try = VLServerRetry::Try;

    QObject owner;
    QRandomGenerator generator{11};
    QStringList changes;
    // The changes each try sent, in order.
    QList<QStringList> sent;
    Try answer = Try::Loaded;
    VLServerRetry retry{&owner, [this] { return tryOnce(); }, &generator};

    QCoro::Task<Try> tryOnce()
    {
        if (answer != Try::Loaded)
            co_return answer;
        QStringList tried;
        for (const QString &change : std::as_const(changes)) {
            if (!retry.leftForLater(change))
                tried << change;
        }
        sent << tried;
        for (const QString &change : std::as_const(tried))
            retry.follow(change);
        co_return Try::Loaded;
    }

    QTimer *timer() { return owner.findChild<QTimer *>(QStringLiteral("vlServerRetry")); }

    void fail(const QString &change)
    {
        changes << change;
        retry.follow(change);
    }

    // Ends the wait under way as its timer ends it, and awaits the try.
    bool tryNow()
    {
        const qsizetype before = sent.size();
        QTimer *wait = timer();
        if (!wait || !wait->isActive())
            return false;
        const Try was = answer;
        wait->start(0);
        return QTest::qWaitFor([&] { return was != Try::Loaded ? !wait->isActive() || wait->interval() > 0 : sent.size() > before; });
    }
};

bool within(int wait, int base)
{
    return wait >= base / 2 && wait <= base;
}

} // namespace

class TestSyncBackOff : public QObject {
    Q_OBJECT

private slots:
    // Columns: the waits, the spread's lowest share, and the bases of the waits in order (each
    // wait is drawn from [lowest x base, base]).
    void growsUpToItsLast_data()
    {
        QTest::addColumn<QString>("waits");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<QList<int>>("bases");
        QTest::newRow("single look-ups: 1 s doubling to 5 s, no spread")
            << "look-ups" << 1.0 << QList<int>{1000, 2000, 4000, 5000, 5000};
        QTest::newRow("list loads and re-syncs: 2 s doubling to 60 s, half spread")
            << "lists" << 0.5 << QList<int>{2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000};
        QTest::newRow("a last below the first waits the first")
            << "3 s, 1 s" << 0.5 << QList<int>{3000, 3000};
    }
    void growsUpToItsLast()
    {
        QFETCH(QString, waits);
        QFETCH(double, lowest);
        QFETCH(QList<int>, bases);
        QRandomGenerator generator(58);
        VLBackOff tries = waits == QLatin1String("look-ups") ? VLBackOff::forRecordLookUps()
            : waits == QLatin1String("lists")                ? VLBackOff::forServerRetries(&generator)
                                                             : VLBackOff(3000, 1000, lowest, &generator);
        // Twice over: an answer starts the waits from the first again.
        for (int round = 0; round < 2; ++round) {
            for (const int base : bases) {
                const int wait = tries.next();
                QVERIFY2(wait >= int(std::ceil(lowest * base)) && wait <= base,
                         qPrintable(QStringLiteral("%1 ms outside the spread of %2 ms").arg(wait).arg(base)));
            }
            tries.reset();
        }
    }

    // The spread reaches across its whole width: waits drawn at the longest base fall in both of
    // its halves, and never all on one value (devices would ask again together).
    void spreadsAcrossItsWidth_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<bool>("spread");
        QTest::newRow("half spread") << 0.5 << true;
        QTest::newRow("no spread") << 1.0 << false;
    }
    void spreadsAcrossItsWidth()
    {
        QFETCH(double, lowest);
        QFETCH(bool, spread);
        QRandomGenerator generator(7);
        VLBackOff waits(60000, 60000, lowest, &generator);
        int lower = 0;
        int upper = 0;
        QSet<int> drawn;
        for (int i = 0; i < 200; ++i) {
            const int wait = waits.next();
            QVERIFY(wait >= int(lowest * 60000) && wait <= 60000);
            (wait < 45000 ? lower : upper) += 1;
            drawn.insert(wait);
        }
        QCOMPARE(lower > 20 && upper > 20, spread);
        QCOMPARE(drawn.size() > 1, spread);
    }

    // No wait is 0, which would ask the server again at once, over and over: not with a first
    // wait of 0 (it waits a millisecond, and grows from there), nor with a spread that reaches
    // down to nothing.
    void neverWaitsNothing_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<QList<int>>("bases");
        QTest::newRow("first 0, no spread") << 0 << 4 << 1.0 << QList<int>{1, 2, 4, 4};
        QTest::newRow("first 0, last 0") << 0 << 0 << 1.0 << QList<int>{1, 1};
        QTest::newRow("first 0, spread to nothing") << 0 << 8 << 0.0 << QList<int>{1, 2, 4, 8, 8};
        QTest::newRow("spread to nothing") << 2 << 2 << 0.0 << QList<int>{2, 2, 2, 2, 2, 2, 2, 2};
    }
    void neverWaitsNothing()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(double, lowest);
        QFETCH(QList<int>, bases);
        QRandomGenerator generator(3);
        VLBackOff waits(first, last, lowest, &generator);
        // Many draws over the same bases: a spread that reached 0 would draw it.
        for (int round = 0; round < 50; ++round) {
            for (const int base : bases) {
                const int wait = waits.next();
                QVERIFY2(wait >= 1 && wait <= base,
                         qPrintable(QStringLiteral("%1 ms outside 1..%2 ms").arg(wait).arg(base)));
            }
            waits.reset();
        }
    }

    // Each change waits on its own back-off: an edit that kept failing keeps its long wait when a
    // delete fails for the first time; the delete's tries send the delete alone, and the edit goes
    // at its own turn.
    void eachChangeWaitsItsOwnTurn()
    {
        Retries list;
        list.fail(QStringLiteral("edit"));
        QVERIFY(within(list.timer()->interval(), 2000));
        for (const int base : {4000, 8000, 16000}) {
            QVERIFY(list.tryNow());
            QCOMPARE(list.sent.last(), QStringList{QStringLiteral("edit")});
            QVERIFY2(within(list.timer()->interval(), base), qPrintable(QString::number(list.timer()->interval())));
        }

        // Its next wait, drawn from 8-16 s, runs on while the delete fails: the delete's tries send
        // the delete alone, each after its own wait (1-2 s, then 2-4 s), until the edit's turn.
        list.fail(QStringLiteral("delete"));
        QVERIFY(within(list.timer()->interval(), 2000));
        QVERIFY(list.tryNow());
        QCOMPARE(list.sent.last(), QStringList{QStringLiteral("delete")});
        QVERIFY(within(list.timer()->interval(), 4000));
        QVERIFY(list.tryNow());
        QCOMPARE(list.sent.last(), QStringList{QStringLiteral("delete")});
        for (int tries = 0; !list.sent.last().contains(QStringLiteral("edit")); ++tries) {
            QVERIFY(tries < 8);
            QCOMPARE(list.sent.last(), QStringList{QStringLiteral("delete")});
            QVERIFY(list.tryNow());
        }
    }

    // A change settled otherwise (the server holds a later copy, the record is gone, the kind
    // dropped it) leaves: the others keep their turns, and with none left the list waits no more.
    // A try a sign-out's hold kept from sending counts as no try: the change goes at the same turn
    // once the hold ends. A signed-out session tries nothing more.
    void settledHeldAndEnded()
    {
        Retries list;
        list.fail(QStringLiteral("edit"));
        list.fail(QStringLiteral("delete"));
        list.retry.settled(QStringLiteral("delete"));
        list.changes.removeAll(QStringLiteral("delete"));
        QCOMPARE(list.retry.failing(), QStringList{QStringLiteral("edit")});
        QVERIFY(list.tryNow());
        QCOMPARE(list.sent.last(), QStringList{QStringLiteral("edit")});
        QVERIFY(within(list.timer()->interval(), 4000));

        // Held: nothing sent, and the next wait is no longer for it.
        list.answer = Retries::Try::Held;
        QVERIFY(list.tryNow());
        QVERIFY(list.timer()->isActive());
        QVERIFY(list.timer()->interval() <= 1000);
        QCOMPARE(int(list.sent.size()), 1);
        list.answer = Retries::Try::Loaded;
        QVERIFY(list.tryNow());
        QCOMPARE(list.sent.last(), QStringList{QStringLiteral("edit")});
        QVERIFY2(within(list.timer()->interval(), 8000), qPrintable(QString::number(list.timer()->interval())));

        list.retry.settled(QStringLiteral("edit"));
        QVERIFY(!list.timer()->isActive());

        list.fail(QStringLiteral("insert"));
        list.answer = Retries::Try::Ended;
        QVERIFY(list.tryNow());
        QVERIFY(!list.timer()->isActive());
        QVERIFY(list.retry.failing().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSyncBackOff)
#include "tst_sync_back_off.moc"
