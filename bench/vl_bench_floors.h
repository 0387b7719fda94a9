#pragma once

// The floors the benchmarks measure against, and the measures that more than one benchmark takes:
// a GraphQL answer read into records against a plain parse of the same bytes, a raw SQLite
// select that parses each value, and a flat hash join of two lists by uuid.

#include "controllers/sync/vl_sync_planner.h"
#include "repositories/api/hasura/vl_json_row_splitter.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "vl_bench.h"

#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vlbench {

// {"data":{"<list>":[rows]}} as the server sends it; `row(i)` gives the i-th row's JSON.
template<typename Row>
std::string answer(const char *list, int count, Row row)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(row(i));
    nlohmann::ordered_json body;
    body["data"][list] = std::move(rows);
    return body.dump();
}

// Reads `text` as the application reads a company's list (cut into the pieces a connection
// delivers, each row parsed and decoded into a record as soon as it is complete) against the floor
// of a plain parse of the same text; prints both and their ratio (target `target`).
template<typename R, typename Decode>
void measureDecode(int runs, const char *kind, const char *list, int count, const std::string &text, Decode decode,
                   double target)
{
    using nlohmann::ordered_json;
    constexpr std::size_t kPiece = 64 * 1024;
    std::printf("decode %d %s (%.1f MB answer)\n", count, kind, double(text.size()) / 1e6);
    // The records are what the decoding is for: they outlive it, and are let go of untimed.
    VLServerList<R> kept;
    const auto [decodeMs, parseMs] = bestPairMs(
        runs,
        [&] {
            VLJsonRowSplitter rows(list, [&](std::string_view row) {
                vlDecodeServerRow(kept, ordered_json::parse(row), decode, kind);
            });
            for (std::size_t at = 0; at < text.size(); at += kPiece)
                rows.feed(std::string_view(text).substr(at, kPiece));
            (void)rows.takeRest();
            if (kept.records.size() != std::size_t(count))
                std::printf("  only %zu of %d rows decoded\n", kept.records.size(), count);
        },
        [&] {
            const ordered_json parsed = ordered_json::parse(text);
            if (parsed["data"][list].size() != std::size_t(count))
                std::printf("  the plain parse lost rows\n");
        },
        [&] { kept = {}; });
    printAgainstFloor("read row by row and decode into records", decodeMs, "floor: plain parse of the same answer", parseMs,
                      target);
}

// The floor of a box read: a select through SQLite's own interface on a connection of its own
// (opened once, as the store's is), each value parsed as JSON.
class RawReader {
public:
    explicit RawReader(const QString &file) { sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr); }
    ~RawReader() { sqlite3_close(m_db); }
    RawReader(const RawReader &) = delete;
    RawReader &operator=(const RawReader &) = delete;

    // The rows of "SELECT key, value ..." with their values parsed.
    std::vector<nlohmann::ordered_json> read(const char *select) const
    {
        std::vector<nlohmann::ordered_json> out;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, select, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 1));
                out.push_back(nlohmann::ordered_json::parse(text, text + sqlite3_column_bytes(statement, 1)));
            }
        }
        sqlite3_finalize(statement);
        return out;
    }

    // Every row of a box's table, in key order.
    static QByteArray selectAll(const QString &table) { return "SELECT key, value FROM " + table.toUtf8() + " ORDER BY key ASC"; }

private:
    sqlite3 *m_db = nullptr;
};

// The floor of a write: SQLite's own interface on a connection of its own to the same file, set
// up as the store's (WAL, full sync), one statement prepared once, the texts bound as they are.
class RawWriter {
public:
    explicit RawWriter(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("CREATE TABLE IF NOT EXISTS floor (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    }
    ~RawWriter() { sqlite3_close(m_db); }
    RawWriter(const RawWriter &) = delete;
    RawWriter &operator=(const RawWriter &) = delete;

    void write(const std::vector<std::pair<std::string, std::string>> &rows)
    {
        exec("BEGIN");
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO floor (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &statement, nullptr);
        for (const auto &[key, value] : rows) {
            sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(statement, 2, value.data(), int(value.size()), SQLITE_STATIC);
            if (sqlite3_step(statement) != SQLITE_DONE)
                std::printf("  the raw insert failed: %s\n", sqlite3_errmsg(m_db));
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        exec("COMMIT");
    }

    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::printf("  %s failed: %s\n", sql, sqlite3_errmsg(m_db));
    }

private:
    sqlite3 *m_db = nullptr;
};

// The floor of the sync planner: what any merge by uuid has to do at least (index one side in a
// flat hash table, look up the other, compare stamps). The table is one array of (hash, position)
// slots probed in a line, the cheapest index a plain program would write.
inline std::size_t hashJoin(const VLSyncInput &input)
{
    struct Slot {
        std::size_t hash;
        int position;
    };
    std::size_t size = 16;
    while (size < input.local.size() * 2)
        size *= 2;
    std::vector<Slot> table(size, Slot{0, -1});
    for (int i = 0; i < int(input.local.size()); ++i) {
        const std::size_t hash = qHash(input.local[std::size_t(i)].uuid);
        std::size_t slot = hash & (size - 1);
        while (table[slot].position >= 0)
            slot = (slot + 1) & (size - 1);
        table[slot] = {hash, i};
    }
    std::vector<std::pair<int, int>> newer;
    newer.reserve(input.server->size());
    for (int si = 0; si < int(input.server->size()); ++si) {
        const VLSyncEntry &server = (*input.server)[std::size_t(si)];
        const std::size_t hash = qHash(server.uuid);
        int li = -1;
        for (std::size_t slot = hash & (size - 1); table[slot].position >= 0; slot = (slot + 1) & (size - 1)) {
            if (table[slot].hash == hash && input.local[std::size_t(table[slot].position)].uuid == server.uuid) {
                li = table[slot].position;
                break;
            }
        }
        if (li < 0 || input.local[std::size_t(li)].stamp <= server.stamp)
            newer.emplace_back(li, si);
    }
    return newer.size();
}

// The server's list in an order of its own: a server answers in its order, not the box's, so
// neither the planner nor its floor walks the two lists in step. The same seed every run.
inline void shuffleServer(VLSyncInput &input)
{
    std::mt19937 random(20240305);
    std::shuffle(input.server->begin(), input.server->end(), random);
}

// Pushes the lists out of the processor's caches. The planner runs once per sync, on lists that
// were made a while before; run over and over, 10,000 records would sit in the caches and
// 100,000 would not, and the growth from one to the other would measure the caches' size rather
// than the planner.
inline void coolCaches()
{
    static std::vector<char> spill(std::size_t(256) << 20);
    for (std::size_t i = 0; i < spill.size(); i += 64)
        spill[i] = char(spill[i] + 1);
}

// {plan, hash join} of `input` in milliseconds, the medians of rounds from cool caches. A plan of
// 10,000 records takes a millisecond or two, so the rounds grow as the lists shrink (two per
// million records, from five to fifty: cooling the caches takes longer than a small plan).
inline std::pair<double, double> measurePlan(const VLSyncInput &input)
{
    const int runs = std::clamp(int(2'000'000 / std::max<std::size_t>(1, input.local.size())), 5, 50);
    std::size_t sink = 0;
    const auto times = medianPairMs(
        runs, [&] { sink += VLSyncPlanner::plan(input).size(); }, [&] { sink += hashJoin(input); }, coolCaches);
    if (sink == 0)
        std::printf("  nothing was planned\n");
    return times;
}

} // namespace vlbench
