// The box store with a company's records as the lists keep them (customers, every part filled):
// the store's write of 100,000 of them in one transaction against a raw SQLite insert of the same
// rows, and the read of the box back against a raw SQLite select that parses each value; then the
// box read as an offline start reads it, into the customers' records (in wall time: the read may
// spread its work over the workers), against the same raw select in wall time.
//   ./bench/bench_box_store [count]
#include "platform/vl_box_store.h"
#include "platform/vl_build_settings.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "vl_bench_floors.h"
#include "vl_bench_records.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using nlohmann::ordered_json;

namespace {

constexpr int kRuns = 5;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("k3y0f7h3b3nchm4rkabcdef012345678");
    VLBuildSettings::setCurrent(settings);
    QTemporaryDir dir;
    VLBoxStore &store = VLBoxStore::instance();
    store.init(dir.path());
    VLBox &box = store.openBox(QStringLiteral("customers"));

    // The changes as a list hands them to the store, and the same rows as bare texts.
    std::vector<VLBoxWrite> writes;
    std::vector<std::pair<std::string, std::string>> rows;
    writes.reserve(std::size_t(count));
    rows.reserve(std::size_t(count));
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const VLCustomerModel customer = vlbench::sampleCustomer(i);
        ordered_json json = customer.toJson();
        rows.emplace_back(customer.uuid.toStdString(), json.dump());
        bytes += rows.back().second.size();
        writes.push_back({box.name(), customer.uuid, std::move(json)});
    }
    std::printf("box store, %d customers as stored (%.1f MB of JSON)\n", count, double(bytes) / 1e6);

    vlbench::RawWriter raw(store.filePath());
    const auto [writeMs, insertMs] = vlbench::bestPairMs(
        kRuns, [&] { store.write(writes); }, [&] { raw.write(rows); },
        [&] {
            // Each round writes into empty tables, as a first load does.
            box.clear();
            raw.exec("DELETE FROM floor");
        });
    vlbench::printAgainstFloor("write all in one transaction (VLBoxStore::write)", writeMs,
                               "floor: raw SQLite insert of the same rows", insertMs, 1.5);
    if (box.count() != count)
        std::printf("  the box holds %d entries, not %d\n", box.count(), count);
    writes = {};
    rows = {};
    raw.exec("DELETE FROM floor");

    const QByteArray select = vlbench::RawReader::selectAll(box.table());
    const vlbench::RawReader reader(store.filePath());
    const auto [boxMs, rawMs] = vlbench::bestPairMs(
        kRuns,
        [&] {
            if (box.values().size() != std::size_t(count))
                std::printf("  the box read lost rows\n");
        },
        [&] {
            if (reader.read(select.constData()).size() != std::size_t(count))
                std::printf("  the raw read lost rows\n");
        },
        [] {});
    vlbench::printAgainstFloor("read all in one query", boxMs, "floor: raw SQLite select parsing the same rows", rawMs, 1.5);

    // The records are what the read is for: they outlive it, and are let go of untimed.
    const VLCustomerLocalDBRepository repository;
    double recordsMs = 1e300;
    double rawWallMs = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        rawWallMs = std::min(rawWallMs, vlbench::wallMs([&] { (void)reader.read(select.constData()); }));
        VLLocalList<VLCustomerModel> read;
        recordsMs = std::min(recordsMs, vlbench::wallMs([&] { read = repository.readAll(); }));
        if (read.records.size() != std::size_t(count))
            std::printf("  the read into records lost rows\n");
    }
    vlbench::printAgainstFloor("read into records, as an offline start (wall time)", recordsMs,
                               "floor: raw SQLite select parsing the same rows (wall time)", rawWallMs, 1.5);
    store.close();
    return 0;
}
