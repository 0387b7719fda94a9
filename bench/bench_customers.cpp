// A company of 100,000 customers: one server answer decoded into records against a plain parse of
// the same bytes; the box "customers" read back, as the list does when it opens, against a raw
// SQLite read of the same table; and the sync planner on both lists against a flat hash join.
//   ./bench/bench_customers [count]
#include "models/vl_customer_model.h"
#include "platform/vl_box_store.h"
#include "platform/vl_build_settings.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "vl_bench_floors.h"
#include "vl_bench_records.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 5;

// The box as the list finds it: every customer written by the repository in one transaction.
void fillBox(VLCustomerLocalDBRepository &repository, const std::vector<VLCustomerModel> &customers)
{
    std::vector<VLLocalChange<VLCustomerModel>> changes;
    changes.reserve(customers.size());
    for (const VLCustomerModel &customer : customers)
        changes.push_back(VLLocalChange<VLCustomerModel>::put(customer));
    vlbench::printTime("write them all to the box in one transaction (wall time)",
                       vlbench::wallMs([&] { repository.apply(changes); }));
}

void measureBoxRead(const std::vector<VLCustomerModel> &customers)
{
    const int count = int(customers.size());
    std::printf("box \"customers\", %d records\n", count);
    QTemporaryDir dir;
    VLBoxStore &store = VLBoxStore::instance();
    store.init(dir.path());
    {
        VLCustomerLocalDBRepository repository;
        fillBox(repository, customers);
        const vlbench::RawReader raw(store.filePath());
        const QByteArray select = vlbench::RawReader::selectAll(store.box(repository.boxName()).table());
        auto floor = [&] {
            if (raw.read(select.constData()).size() != customers.size())
                std::printf("  the raw read lost rows\n");
        };
        const auto [entriesMs, rawMs] = vlbench::bestPairMs(
            kRuns,
            [&] {
                if (store.box(repository.boxName()).entries().size() != customers.size())
                    std::printf("  the box read lost rows\n");
            },
            floor, [] {});
        vlbench::printAgainstFloor("read every entry in one query", entriesMs,
                                   "floor: raw SQLite select parsing the same rows", rawMs, 1.5);
        // The records are what the list opens the box for: they outlive the read, let go of untimed.
        VLLocalList<VLCustomerModel> kept;
        const auto [openMs, raw2Ms] = vlbench::bestPairMs(
            kRuns,
            [&] {
                kept = repository.readAll();
                if (kept.records.size() != customers.size())
                    std::printf("  only %zu of %d records read\n", kept.records.size(), count);
            },
            floor, [&] { kept = {}; });
        vlbench::printAgainstFloor("open: read and decode into records", openMs,
                                   "floor: raw SQLite select parsing the same rows", raw2Ms, 1.5);
    }
    store.close();
}

// Both lists as a sync finds them: most customers on both sides (half equal, a quarter newer on
// each side), one in twenty only in the box (half of them pending inserts) and one in twenty only
// on the server (half of them pending deletes).
VLSyncInput syncInput(const std::vector<VLCustomerModel> &customers)
{
    VLSyncInput input;
    input.server.emplace();
    const int count = int(customers.size());
    const int only = count / 20;
    input.local.reserve(customers.size());
    input.server->reserve(customers.size());
    for (int i = 0; i < count - 2 * only; ++i) {
        const VLCustomerModel &c = customers[std::size_t(i)];
        const int kind = i % 4;
        input.local.push_back({c.uuid, kind == 2 ? c.synchronized_in.addSecs(60) : c.synchronized_in});
        input.server->push_back({c.uuid, kind == 3 ? c.synchronized_in.addSecs(60) : c.synchronized_in});
    }
    for (int i = 0; i < only; ++i) {
        const VLCustomerModel &local = customers[std::size_t(count - 2 * only + i)];
        const VLCustomerModel &server = customers[std::size_t(count - only + i)];
        input.local.push_back({local.uuid, local.synchronized_in});
        input.server->push_back({server.uuid, server.synchronized_in});
        if (i % 2 == 0) {
            input.pendingInserts.insert(local.uuid);
            input.pendingDeletes.insert(server.uuid);
        }
    }
    return input;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("k3y0f7h3b3nchm4rkabcdef012345678");
    VLBuildSettings::setCurrent(settings);

    std::vector<VLCustomerModel> customers;
    customers.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        customers.push_back(vlbench::sampleCustomer(i));

    {
        const std::string text = vlbench::answer("customers", count, [&](int i) { return customers[std::size_t(i)].toHasuraJson(); });
        vlbench::measureDecode<VLCustomerModel>(kRuns, "customers", "customers", count, text, &VLCustomerModel::fromJson, 2.0);
    }

    measureBoxRead(customers);

    std::printf("sync planner, %d customers per side\n", count);
    // The server's order is its own, not the box's key order: neither side walks the other in step.
    VLSyncInput input = syncInput(customers);
    vlbench::shuffleServer(input);
    const auto [planMs, joinMs] = vlbench::measurePlan(input);
    vlbench::printAgainstFloor("plan", planMs, "floor: flat hash join, server list shuffled", joinMs, 2.0);
    return 0;
}
