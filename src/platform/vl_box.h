#pragma once

#include "platform/vl_box_error.h"

#include <QString>
#include <QSqlDatabase>

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QThread;

// One named box of the local store: record id -> the record's local JSON. Every write is
// committed before it returns; reads come in ascending key order. Failures throw VLBoxError: a
// read that meets an SQL error part way fails whole, it never hands back the rows before it.
class VLBox {
public:
    VLBox(QSqlDatabase db, QString name);

    const QString &name() const { return m_name; }

    std::vector<nlohmann::ordered_json> values() const;
    std::vector<QString> keys() const;
    // Every entry in ascending key order, read in one pass; an entry whose stored text is not
    // JSON comes with no value instead of failing the whole read.
    std::vector<std::pair<QString, std::optional<nlohmann::ordered_json>>> entries() const;
    // The same entries handed to `visit` one by one as they are read, so a caller that turns them
    // into records never holds the whole box as JSON at once. A read that fails part way throws
    // after the entries before it were handed over. May run on a worker thread (while the store
    // stays open), for a box too large to read on the window's thread.
    void forEachEntry(const std::function<void(QString key, std::optional<nlohmann::ordered_json> value)> &visit) const;
    // The same entries as their stored texts, unparsed, for a caller that parses them elsewhere;
    // a text lives until `visit` returns.
    // Any of these reads that runs while a clear of the box is under way, or meets one, ends
    // with VLBoxReadEnded.
    void forEachText(const std::function<void(QString key, std::string_view text)> &visit) const;
    std::optional<nlohmann::ordered_json> get(const QString &key) const;
    bool contains(const QString &key) const;
    int count() const;

    void put(const QString &key, const nlohmann::ordered_json &value);
    // Many entries in one transaction: all are written or none.
    void putAll(const std::vector<std::pair<QString, nlohmann::ordered_json>> &entries);
    void remove(const QString &key);
    void clear();

    // The quoted SQL table that holds this box.
    QString table() const;

    // The store's clear of this box begins and has ended (any thread).
    void clearBegins() { m_clearsBegun.fetch_add(1, std::memory_order_acq_rel); }
    void clearEnded() { m_clearsEnded.fetch_add(1, std::memory_order_acq_rel); }

private:
    void readEntries(const QSqlDatabase &db, const std::function<void(QString key, std::string_view text)> &visit) const;

    QSqlDatabase m_db;
    QString m_name;
    // The thread whose connection `m_db` is.
    QThread *m_thread;
    std::atomic<quint64> m_clearsBegun{0};
    std::atomic<quint64> m_clearsEnded{0};
};
