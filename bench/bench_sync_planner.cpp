// The sync planner on company-sized lists, against the floor of a flat hash join of the same
// uuids (index one side, look up the other, compare stamps), with the server's list in an order
// of its own, and how it grows from 10,000 to 100,000 records per side on that input.
#include "controllers/sync/vl_sync_planner.h"
#include "vl_bench_floors.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// `count` records per side: most in both lists (half equal, a quarter newer on each side), one in
// twenty only local (half of them pending inserts) and one in twenty only on the server (half of
// them pending deletes).
VLSyncInput sample(int count)
{
    VLSyncInput input;
    input.server.emplace();
    const qint64 base = VLTimestamp::parse(QStringLiteral("2024-03-05T08:09:10")).value().toMicrosecondsSinceEpoch();
    const int only = count / 20;
    const int shared = count - only;
    input.local.reserve(count);
    input.server->reserve(count);
    for (int i = 0; i < shared; ++i) {
        const QString uuid = QStringLiteral("7f1c2a9e-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
        const VLTimestamp stamp = VLTimestamp::fromMicrosecondsSinceEpoch(base + qint64(i) * 1000003);
        const int kind = i % 4;
        input.local.push_back({uuid, kind == 2 ? stamp.addSecs(60) : stamp});
        input.server->push_back({uuid, kind == 3 ? stamp.addSecs(60) : stamp});
    }
    for (int i = 0; i < only; ++i) {
        const QString local = QStringLiteral("0a11ce00-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
        const QString server = QStringLiteral("5e7e7000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
        const VLTimestamp stamp = VLTimestamp::fromMicrosecondsSinceEpoch(base + qint64(i) * 1000);
        input.local.push_back({local, stamp});
        input.server->push_back({server, stamp});
        if (i % 2 == 0) {
            input.pendingInserts.insert(local);
            input.pendingDeletes.insert(server);
        }
    }
    vlbench::shuffleServer(input);
    return input;
}

// {plan, hash join} in milliseconds.
std::pair<double, double> measure(int count)
{
    return vlbench::measurePlan(sample(count));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const auto [plan10k, floor10k] = measure(10000);
    const auto [plan100k, floor100k] = measure(100000);

    vlbench::printHeading("sync planner, 10000 records per side");
    vlbench::printAgainstFloor("plan", plan10k, "floor: flat hash join, server list shuffled", floor10k, 2.0);
    vlbench::printHeading("sync planner, 100000 records per side");
    vlbench::printAgainstFloor("plan", plan100k, "floor: flat hash join, server list shuffled", floor100k, 2.0);
    vlbench::printHeading("growth");
    // A hash table of 100,000 uuids no longer fits the processor's caches as one of 10,000 does,
    // and shuffled lookups miss them, so any merge by hash grows faster than the number of
    // records: the planner's growth is held against the flat join's on the same input.
    vlbench::printValue("plan time(100000) / time(10000)", plan100k / plan10k);
    vlbench::printValue("floor: flat hash join time(100000) / time(10000)", floor100k / floor10k);
    vlbench::printRatio("growth / the floor's growth", (plan100k / plan10k) / (floor100k / floor10k), 1.5);
    return 0;
}
