#pragma once

#include "platform/vl_box.h"

#include <QCoroTask>
#include <QFuture>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

// One change of a batch: put `value` under `key` in the box, or remove the key when there is none.
struct VLBoxWrite {
    QString box;
    QString key;
    std::optional<nlohmann::ordered_json> value;
};

// The local box store: one SQLite file in the application support directory, one table per box.
class VLBoxStore {
public:
    static VLBoxStore &instance();

    // Opens (or creates) the store in `directory`: the folder is made 0700 and the store's files
    // 0600, also when they exist. Throws VLBoxError naming the file on failure, VLBoxDamagedError
    // when the file is damaged or no database.
    void init(const QString &directory);
    bool isInitialised() const;
    QString filePath() const { return m_path; }
    static QString fileName() { return QStringLiteral("velmora_boxes.sqlite"); }

    // SQLite's quick check of the whole open store; throws VLBoxDamagedError saying what is
    // wrong, VLBoxError when the check cannot run.
    void check() const;

    // Moves the store file of `directory`, with its -wal and -shm files, aside under a new name
    // beside it ("velmora_boxes.sqlite.damaged-<yyyyMMdd-HHmmss>", "...-wal", "...-shm") and
    // returns the new path of the store file. Nothing is deleted; when a move fails the earlier
    // ones are undone and VLBoxError is thrown. The store must be closed.
    static QString setAside(const QString &directory);

    // Opens a box, creating it when new. Opening an open box returns it again. The window's
    // thread opens boxes.
    VLBox &openBox(const QString &name);
    // A box opened before; throws VLBoxError when it is not open. Any thread may look a box up,
    // also while the window's thread opens another; a box stays where it is until close().
    VLBox &box(const QString &name);
    bool isOpen(const QString &name) const;
    // Names in the order they were opened.
    std::vector<QString> openOrder() const;

    // Rewrites the store without the pages its deletes freed and brings its file up to date
    // with the journal, so neither file keeps a trace of what was deleted (a clear ended
    // before its own compaction, by a crash or a kill). Throws VLBoxError on failure; the store
    // stays as it was and usable.
    void compact();
    // Drops the tables a clear set aside (its compaction failed, or a crash cut it short) and
    // compacts the store when there were any; cheap when there are none. Throws VLBoxError on
    // failure.
    void dropSetAside();

    // Writes changes to several open boxes in one transaction: all land or none (a record and its
    // pending mark, for instance). Throws VLBoxError, having written nothing, on failure;
    // VLBoxWriteEnded when a clear() covers any of the boxes.
    void write(const std::vector<VLBoxWrite> &writes);

    // Adds entries to an open box where it holds none under their keys (the first fill of a box
    // from the server's list), from any thread: a worker writes through a connection of its own.
    // `next` gives the next entry's key and JSON text, false after the last. The entries go in
    // few large transactions, each short enough that a write of the window's thread meanwhile
    // waits only a moment. An entry the box holds already stays as it is; its key is returned.
    // Throws VLBoxError on failure; the transactions committed before stay. A clear() of the box
    // that begins meanwhile ends it before the next entry (VLBoxWriteEnded, the open transaction
    // undone): the clear waits for one entry, not for the rest of a company.
    std::vector<QString> addAbsent(const QString &box, const std::function<bool(QByteArray &key, std::string &text)> &next);

    // Puts `value` under `key` in an open box, from a worker, through a connection of its own, so
    // the window's thread does not wait for the disk; as a fill, it writes nothing while a clear()
    // covers the box. Throws VLBoxError, having written nothing, on failure.
    void putFromWorker(const QString &box, const QString &key, const nlohmann::ordered_json &value);
    // Empties open boxes on a worker, in this order, in one transaction: they are all emptied or,
    // when anything fails (VLBoxError is thrown), all as they were. The store is compacted after,
    // on a worker, once the task has ended.
    // From the call until the task has ended, write() to these boxes is refused (VLBoxWriteEnded)
    // and putFromWorker() writes nothing, so nothing written meanwhile outlives the clear or is
    // taken for stored when it fails; a fill under way is ended at its next entry
    // (VLBoxWriteEnded) before the clear begins, and one started meanwhile writes nothing. A read of these boxes under way ends, and one started meanwhile
    // ends at once, with VLBoxReadEnded.
    QCoro::Task<> clear(std::vector<QString> names);
    // Ends once the compaction that follows a clear() has ended, at once when none runs; when
    // tables a clear set aside are left after it (it failed), once another compaction on a worker
    // has ended, whether it dropped them or failed too. It holds the store's write lock: a write of
    // the window's thread meanwhile would wait for it there.
    QCoro::Task<> compacted();

    // Closes everything (tests, and a restart within one process).
    void close();

private:
    VLBoxStore() = default;
    ~VLBoxStore();

    // Whether a clear() under way covers the box (any thread).
    bool clearing(const QString &box) const;
    void startCompaction();
    // Whether tables a clear set aside are in the store (window's thread).
    bool holdsSetAside() const;

    QString m_connection;
    QString m_path;
    // The boxes a clear() is emptying, and how many clears have begun.
    mutable std::mutex m_clearingLock;
    QSet<QString> m_clearing;
    std::atomic<quint64> m_clearsBegun{0};
    std::atomic<quint64> m_clearsEnded{0};
    // Held by a worker's writes (a fill, a clear), so one does not run into the other.
    std::mutex m_workerWrites;
    // The compaction after the last clear() (window's thread only).
    QFuture<void> m_compaction;
    // Guards the map itself (workers look boxes up while the window's thread opens more).
    mutable std::shared_mutex m_boxesLock;
    std::map<QString, std::unique_ptr<VLBox>> m_boxes;
    std::vector<QString> m_order;
};
