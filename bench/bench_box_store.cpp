// How long a company-sized box takes to write and to read back in one query, the read against the
// floor of a raw SQLite select of the same rows that parses each value.
#include "platform/vl_box_store.h"
#include "vl_bench.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using nlohmann::ordered_json;

namespace {

constexpr int kRuns = 5;

// The floor: the same select through SQLite's own interface, each value parsed as JSON.
std::size_t rawRead(const QString &file, const char *select)
{
    sqlite3 *db = nullptr;
    std::vector<ordered_json> out;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, select, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 1));
                out.push_back(ordered_json::parse(text, text + sqlite3_column_bytes(statement, 1)));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out.size();
}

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
    vlbench::printTime("put all in one transaction", vlbench::bestMs(1, [&] { box.putAll(entries); }));
    vlbench::printTime("put 200 entries one by one", vlbench::bestMs(1, [&] {
        for (int i = 0; i < 200; ++i)
            box.put(QStringLiteral("single_%1").arg(i), ordered_json{{"n", i}});
    }));

    const std::size_t expected = std::size_t(count) + 200;
    const QByteArray select = "SELECT key, value FROM " + box.table().toUtf8() + " ORDER BY key ASC";
    const double rawMs = vlbench::bestMs(kRuns, [&] {
        if (rawRead(store.filePath(), select.constData()) != expected)
            std::printf("  the raw read lost rows\n");
    });
    const double boxMs = vlbench::bestMs(kRuns, [&] {
        if (box.values().size() != expected)
            std::printf("  the box read lost rows\n");
    });
    vlbench::printAgainstFloor("read all in one query", boxMs, "floor: raw SQLite select parsing the same rows", rawMs, 1.5);
    store.close();
    return 0;
}
