// The sync planner by tables: what a sync does for each shape of box, server list and marks.
#include "controllers/sync/vl_sync_planner.h"

#include <QtTest>

#include <algorithm>

namespace {

const VLTimestamp kBase = *VLTimestamp::parse(QStringLiteral("2024-03-05T08:00:00.000000"));

// "a@0, b@-1" : records by uuid with their stamps as microseconds from a fixed base.
std::vector<VLSyncEntry> entries(const QString &text)
{
    std::vector<VLSyncEntry> out;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(u'@');
        out.push_back({parts[0], kBase.addMicroseconds(parts.value(1).toLongLong())});
    }
    return out;
}

QSet<QString> uuidSet(const QString &text)
{
    QSet<QString> out;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        out.insert(item.trimmed());
    return out;
}

QString kindName(VLSyncAction::Kind kind)
{
    switch (kind) {
    case VLSyncAction::Kind::WriteLocal: return QStringLiteral("writeLocal");
    case VLSyncAction::Kind::RemoveLocal: return QStringLiteral("removeLocal");
    case VLSyncAction::Kind::SendEdit: return QStringLiteral("sendEdit");
    case VLSyncAction::Kind::InsertServer: return QStringLiteral("insertServer");
    case VLSyncAction::Kind::DeleteServer: return QStringLiteral("deleteServer");
    case VLSyncAction::Kind::ClearMark: return QStringLiteral("clearMark");
    }
    return QString();
}

constexpr qint64 kOneHour = 3600LL * 1000000;

QString none()
{
    return QString();
}

// The planner's input of a row: the box's and the server's entries ("!": the server list could
// not be loaded).
VLSyncInput inputOf(const QString &local, const QString &server)
{
    VLSyncInput input;
    input.local = entries(local);
    if (server != QStringLiteral("!"))
        input.server = entries(server);
    return input;
}

} // namespace

class TestSyncPlanner : public QObject {
    Q_OBJECT

private slots:
    void plan_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("server"); // "!" : the server list could not be loaded
        QTest::addColumn<QString>("undecoded");
        QTest::addColumn<QString>("inserts");
        QTest::addColumn<QString>("deletes");
        QTest::addColumn<QStringList>("expected"); // "kind uuid", in any order

        const QString none;
        QTest::newRow("nothing anywhere") << none << none << none << none << none << QStringList{};

        // Stamps: the later one wins, to the microsecond; equal rewrites the box only.
        QTest::newRow("equal stamps") << "a@0" << "a@0" << none << none << none << QStringList{"writeLocal a"};
        QTest::newRow("server 1 us later") << "a@0" << "a@1" << none << none << none << QStringList{"writeLocal a"};
        QTest::newRow("box 1 us later") << "a@1" << "a@0" << none << none << none << QStringList{"sendEdit a"};
        QTest::newRow("server 1 h 59 min later")
            << "a@0" << QStringLiteral("a@%1").arg(2 * kOneHour - 60000000) << none << none << none
            << QStringList{"writeLocal a"};
        QTest::newRow("box 1 h 59 min later")
            << QStringLiteral("a@%1").arg(2 * kOneHour - 60000000) << "a@0" << none << none << none
            << QStringList{"sendEdit a"};
        QTest::newRow("box a day earlier") << QStringLiteral("a@%1").arg(-24 * kOneHour) << "a@0" << none << none
                                           << none << QStringList{"writeLocal a"};

        // One side only.
        QTest::newRow("server only") << none << "b@0" << none << none << none << QStringList{"writeLocal b"};
        QTest::newRow("box only, pending insert") << "c@5" << none << none << "c" << none
                                                  << QStringList{"insertServer c"};
        QTest::newRow("box only, not pending (deleted on the server)")
            << "c@5" << none << none << none << none << QStringList{"removeLocal c"};
        QTest::newRow("box only, never edited, not pending") << "c@0" << "x@0" << none << none << none
                                                             << QStringList{"removeLocal c", "writeLocal x"};
        QTest::newRow("server only, pending delete") << none << "d@0" << none << none << "d"
                                                     << QStringList{"deleteServer d"};
        QTest::newRow("both, pending delete, box newer")
            << "d@9" << "d@0" << none << none << "d" << QStringList{"deleteServer d", "removeLocal d"};
        QTest::newRow("both, pending delete, server newer")
            << "d@0" << "d@9" << none << none << "d" << QStringList{"deleteServer d", "removeLocal d"};

        // An insert whose answer was lost: the server has it; the mark goes and stamps decide.
        QTest::newRow("pending insert on the server, equal") << "e@0" << "e@0" << none << "e" << none
                                                             << QStringList{"clearMark e", "writeLocal e"};
        QTest::newRow("pending insert on the server, box newer") << "e@3" << "e@0" << none << "e" << none
                                                                 << QStringList{"clearMark e", "sendEdit e"};

        // Stale marks: nothing left to act on.
        QTest::newRow("pending delete the server no longer has") << none << none << none << none << "f"
                                                                << QStringList{"clearMark f"};
        QTest::newRow("pending insert gone from both sides") << none << "x@0" << none << "g" << none
                                                            << QStringList{"clearMark g", "writeLocal x"};

        // A failed load plans nothing at all: no removal, no insert, no mark cleared.
        QTest::newRow("failed load") << "a@0, c@5" << "!" << none << "c" << "d, f" << QStringList{};

        // A server row that did not decode counts as present: neither copy is touched.
        QTest::newRow("undecodable server row, box copy") << "u@0" << none << "u" << none << none << QStringList{};
        QTest::newRow("undecodable server row, box copy newer")
            << "u@7" << "v@0" << "u" << none << none << QStringList{"writeLocal v"};
        QTest::newRow("undecodable server row, pending delete kept") << none << none << "u" << none << "u"
                                                                     << QStringList{};
        QTest::newRow("undecodable server row confirms a pending insert") << "u@0" << none << "u" << "u" << none
                                                                          << QStringList{"clearMark u"};

        // A repeated uuid is handled once, by its first occurrence.
        QTest::newRow("server repeats a uuid") << "a@5" << "a@0, a@9" << none << none << none
                                               << QStringList{"sendEdit a"};
        QTest::newRow("server repeats a uuid the box lacks") << "a@0" << "b@0, a@0, b@9" << none << none << none
                                                            << QStringList{"writeLocal b", "writeLocal a"};
        QTest::newRow("box repeats a key") << "a@0, c@1, a@5, c@2" << "a@0" << none << none << none
                                           << QStringList{"writeLocal a", "removeLocal c"};
        QTest::newRow("box repeats a pending insert the server has") << "e@0, e@4" << "e@0" << none << "e" << none
                                                                     << QStringList{"clearMark e", "writeLocal e"};

        // Everything at once: each record is planned on its own.
        QTest::newRow("mixed")
            << "a@0, b@2, c@0, p@4, d@1" << "a@0, b@1, s@0, d@1, z@0" << "q" << "p, old" << "d, z, gone"
            << QStringList{"writeLocal a", "sendEdit b", "writeLocal s", "deleteServer d", "removeLocal d",
                           "deleteServer z", "removeLocal c", "insertServer p", "clearMark gone", "clearMark old"};
    }

    // An offline edit's mark stays while the edit is still to be sent, and goes once the server
    // holds it or a later copy (which wins), or no longer holds the record (the deletion wins), or
    // the box no longer holds it. It changes nothing else the sync does.
    void editMarks_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("server"); // "!" : the server list could not be loaded
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("still to be sent") << "a@5" << "a@0" << "a" << QStringList{"sendEdit a"};
        QTest::newRow("the server holds it") << "a@5" << "a@5" << "a" << QStringList{"writeLocal a", "clearMark a"};
        QTest::newRow("the server holds a later copy") << "a@5" << "a@9" << "a" << QStringList{"writeLocal a", "clearMark a"};
        QTest::newRow("deleted on the server") << "a@5" << "b@0" << "a"
                                               << QStringList{"removeLocal a", "clearMark a", "writeLocal b"};
        QTest::newRow("gone from the box") << none() << "a@0" << "a" << QStringList{"writeLocal a", "clearMark a"};
        QTest::newRow("no server list") << "a@5" << "!" << "a" << QStringList{};
    }
    void editMarks()
    {
        QFETCH(QString, local);
        QFETCH(QString, server);
        QFETCH(QString, edits);
        QFETCH(QStringList, expected);
        VLSyncInput input = inputOf(local, server);
        input.pendingEdits = uuidSet(edits);
        QStringList got;
        for (const VLSyncAction &a : VLSyncPlanner::plan(input))
            got.append(kindName(a.kind) + u' ' + a.uuid);
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
    }

    void plan()
    {
        QFETCH(QString, local);
        QFETCH(QString, server);
        QFETCH(QString, undecoded);
        QFETCH(QString, inserts);
        QFETCH(QString, deletes);
        QFETCH(QStringList, expected);

        VLSyncInput input = inputOf(local, server);
        input.serverUndecoded = uuidSet(undecoded);
        input.pendingInserts = uuidSet(inserts);
        input.pendingDeletes = uuidSet(deletes);

        const std::vector<VLSyncAction> actions = VLSyncPlanner::plan(input);

        QStringList got;
        for (const VLSyncAction &a : actions) {
            got.append(kindName(a.kind) + u' ' + a.uuid);
            // The indices name the records the action acts on, on the sides it needs.
            using K = VLSyncAction::Kind;
            const bool needsLocal = a.kind == K::SendEdit || a.kind == K::InsertServer || a.kind == K::RemoveLocal;
            const bool needsServer = a.kind == K::WriteLocal || a.kind == K::SendEdit || a.kind == K::DeleteServer;
            if (needsLocal)
                QVERIFY2(a.local >= 0, qPrintable(got.last()));
            if (needsServer)
                QVERIFY2(a.server >= 0, qPrintable(got.last()));
            if (a.local >= 0)
                QCOMPARE(input.local.at(a.local).uuid, a.uuid);
            if (a.server >= 0)
                QCOMPARE(input.server->at(a.server).uuid, a.uuid);
        }
        QCOMPARE(got.size(), QSet<QString>(got.cbegin(), got.cend()).size()); // nothing planned twice
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);

        // The first occurrence of a repeated uuid is the record acted on.
        for (const VLSyncAction &a : actions) {
            if (a.server >= 0) {
                const auto first = std::find_if(input.server->begin(), input.server->end(),
                                                [&](const VLSyncEntry &e) { return e.uuid == a.uuid; });
                QCOMPARE(int(first - input.server->begin()), a.server);
            }
            if (a.local >= 0) {
                const auto first = std::find_if(input.local.begin(), input.local.end(),
                                                [&](const VLSyncEntry &e) { return e.uuid == a.uuid; });
                QCOMPARE(int(first - input.local.begin()), a.local);
            }
        }
    }

    // Lists far longer than the tables above, each uuid matched to its own record on both sides.
    void manyRecords()
    {
        VLSyncInput input;
        input.server.emplace();
        auto uuid = [](int i) { return QStringLiteral("7f1c2a9e-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')); };
        for (int i = 0; i < 3000; ++i)
            input.local.push_back({uuid(i), kBase.addMicroseconds(i % 3 == 0 ? 1 : 0)});
        for (int i = 5000; i-- > 1000;) // the other way round, and past the box's end
            input.server->push_back({uuid(i), kBase});
        input.server->push_back({uuid(4999), kBase}); // repeated
        input.local.push_back({uuid(2), kBase});      // repeated

        int sends = 0;
        int writes = 0;
        int removes = 0;
        for (const VLSyncAction &a : VLSyncPlanner::plan(input)) {
            const int i = a.uuid.right(12).toInt();
            switch (a.kind) {
            case VLSyncAction::Kind::SendEdit:
                ++sends;
                QVERIFY(i >= 1000 && i < 3000 && i % 3 == 0);
                break;
            case VLSyncAction::Kind::WriteLocal:
                ++writes;
                QCOMPARE(a.local, i < 3000 ? i : -1);
                QCOMPARE(a.server, 4999 - i);
                break;
            case VLSyncAction::Kind::RemoveLocal:
                ++removes;
                QCOMPARE(a.local, i);
                QVERIFY(i < 1000);
                break;
            default:
                QFAIL(qPrintable(QStringLiteral("unexpected action for %1").arg(a.uuid)));
            }
        }
        QCOMPARE(sends, 666);
        QCOMPARE(writes, 4000 - 666);
        QCOMPARE(removes, 1000);
    }
};

QTEST_GUILESS_MAIN(TestSyncPlanner)
#include "tst_sync_planner.moc"
