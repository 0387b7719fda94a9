// How long a company-sized box takes to write and to read back in one query, the read against the
// floor of a raw SQLite select of the same rows that parses each value.
#include "platform/vl_box_store.h"
#include "vl_bench_floors.h"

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
    QTemporaryDir dir;
    VLBoxStore &store = VLBoxStore::instance();
    store.init(dir.path());
    VLBox &box = store.openBox(QStringLiteral("customers"));

    std::printf("box store, %d entries\n", count);
    std::vector<std::pair<QString, ordered_json>> entries;
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("cus_%1").arg(i, 8, 10, QLatin1Char('0'));
        entries.emplace_back(key, ordered_json{{"uuid", key.toStdString()}, {"name", "Customer"}, {"synchronized_in", "2024-03-05T08:09:10.123456"}});
    }
    // Writes wait for the disk: their wall time is what counts.
    vlbench::printTime("put all in one transaction (wall time)", vlbench::wallMs([&] { box.putAll(entries); }));
    vlbench::printTime("put 200 entries one by one (wall time)", vlbench::wallMs([&] {
        for (int i = 0; i < 200; ++i)
            box.put(QStringLiteral("single_%1").arg(i), ordered_json{{"n", i}});
    }));

    const std::size_t expected = std::size_t(count) + 200;
    const QByteArray select = vlbench::RawReader::selectAll(box.table());
    const vlbench::RawReader raw(store.filePath());
    const auto [boxMs, rawMs] = vlbench::bestPairMs(
        kRuns,
        [&] {
            if (box.values().size() != expected)
                std::printf("  the box read lost rows\n");
        },
        [&] {
            if (raw.read(select.constData()).size() != expected)
                std::printf("  the raw read lost rows\n");
        },
        [] {});
    vlbench::printAgainstFloor("read all in one query", boxMs, "floor: raw SQLite select parsing the same rows", rawMs, 1.5);
    store.close();
    return 0;
}
