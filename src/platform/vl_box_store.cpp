#include "platform/vl_box_store.h"

#include "platform/vl_json_text.h"
#include "platform/vl_logging.h"
#include "platform/vl_sqlite_native.h"
#include "platform/vl_worker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The store holds the stored sign-in, personal data and enciphered passwords: only this user
// may reach it.
constexpr QFileDevice::Permissions kFolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The files SQLite keeps for one store, the store file first.
QStringList storeFiles(const QString &path)
{
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

void restrictTo(const QString &path, QFileDevice::Permissions mode)
{
    if (QFileInfo::exists(path) && !QFile::setPermissions(path, mode))
        qCWarning(lcBoxes) << "cannot restrict the permissions of" << path;
}

// SQLite gives the -wal and -shm files it creates the mode of the store file, so the store file
// is made 0600 before SQLite first opens it.
void createPrivately(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFileMode) && !QFileInfo::exists(path))
        throw VLBoxError(("cannot create the box store " + path + ": " + file.errorString()).toStdString());
}

// The prepared statements of one write, made the first time a box needs one and finalized at
// the end.
class Statements {
public:
    explicit Statements(sqlite3 *handle)
        : m_handle(handle)
    {
    }
    ~Statements()
    {
        for (const Entry &entry : m_entries)
            sqlite3_finalize(entry.statement);
    }
    Statements(const Statements &) = delete;
    Statements &operator=(const Statements &) = delete;

    // The upsert (`put`) or the delete of `box`; null when SQLite refuses it.
    sqlite3_stmt *get(const VLBox *box, bool put)
    {
        for (const Entry &entry : m_entries) {
            if (entry.box == box && entry.put == put)
                return entry.statement;
        }
        const QByteArray sql = put ? "INSERT INTO " + box->table().toUtf8()
                                         + " (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value"
                                   : "DELETE FROM " + box->table().toUtf8() + " WHERE key = ?";
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
            return nullptr;
        m_entries.push_back({box, put, statement});
        return statement;
    }

private:
    struct Entry {
        const VLBox *box;
        bool put;
        sqlite3_stmt *statement;
    };
    sqlite3 *m_handle;
    std::vector<Entry> m_entries;
};

// A transaction of a fill is committed after this long: a write of the window's thread waits
// for the one under way (SQLite lets one connection write at a time).
constexpr qint64 kFillTransactionMs = 40;

// A connection of SQLite's own interface, closed at the end of the scope.
struct Connection {
    sqlite3 *handle = nullptr;
    ~Connection() { sqlite3_close(handle); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(handle)); }
};

// A box's table, as a box is opened and as a clear makes it again.
constexpr const char *kBoxColumns = "(key TEXT PRIMARY KEY, value TEXT NOT NULL)";

// The tables a clear set aside are named with this prefix (see VLBoxStore::clear).
constexpr const char *kSetAsidePrefix = "cleared_";

// The names of the tables a clear set aside; false when they cannot be read.
bool listSetAside(sqlite3 *handle, std::vector<std::string> &names)
{
    sqlite3_stmt *listing = nullptr;
    const std::string query = std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, ")
        + std::to_string(std::strlen(kSetAsidePrefix)) + ") = '" + kSetAsidePrefix + "'";
    if (sqlite3_prepare_v2(handle, query.c_str(), -1, &listing, nullptr) != SQLITE_OK)
        return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(listing)) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(listing, 0)));
    sqlite3_finalize(listing);
    return step == SQLITE_DONE;
}

// Drops the tables a clear set aside, in one transaction; false when that failed (nothing is
// dropped then). `dropped` tells whether there were any.
bool dropSetAside(sqlite3 *handle, bool *dropped = nullptr)
{
    std::vector<std::string> names;
    if (!listSetAside(handle, names))
        return false;
    if (dropped)
        *dropped = !names.empty();
    if (names.empty())
        return true;
    if (sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    for (const std::string &name : names) {
        // Our own names, made of the prefix and digits.
        const std::string sql = "DROP TABLE \"" + name + "\"";
        if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Drops the tables a clear set aside, rewrites the store without the pages its deletes freed,
// then copies the journal into the store file and empties it: the freed pages held the deleted
// rows as they were, and until the copy the store file still holds every page the rewrite
// replaced.
bool compactThrough(sqlite3 *handle, bool vacuum)
{
    bool dropped = false;
    return dropSetAside(handle, &dropped)
        && (!(vacuum || dropped) || sqlite3_exec(handle, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK)
        && sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

// A worker's own connection to the store at `path`, set up as the store's own connection: a
// commit that returned survives a crash. `fail` throws.
void openForWorker(Connection &db, const QString &path, const std::function<void(sqlite3 *)> &fail)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db.handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(db.handle);
    sqlite3_busy_timeout(db.handle, 5000);
    if (sqlite3_exec(db.handle, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db.handle);
}

} // namespace

VLBoxStore &VLBoxStore::instance()
{
    static VLBoxStore store;
    return store;
}

VLBoxStore::~VLBoxStore()
{
    // Nothing to do: every write was committed when it returned, and at this point (static
    // destruction, e.g. after the display connection broke and the platform called exit()) the
    // SQL driver may already be gone. A normal exit closes the store in a post routine.
    for (auto &entry : m_boxes)
        (void)entry.second.release();
}

void VLBoxStore::init(const QString &directory)
{
    close();
    if (!QDir().mkpath(directory))
        throw VLBoxError(("cannot create the folder " + directory).toStdString());
    restrictTo(directory, kFolderMode);
    m_path = QDir(directory).filePath(fileName());
    try {
        // SQLite would take an empty file for a new store and the records and marks it held
        // would be gone without a word. A store this start makes gets its first page before
        // init returns, so an empty one found here was cut short.
        const QFileInfo found(m_path);
        if (found.exists() && found.size() == 0)
            throw VLBoxDamagedError(("the box store " + m_path + " is empty (0 bytes)").toStdString());
        createPrivately(m_path);
        for (const QString &file : storeFiles(m_path))
            restrictTo(file, kFileMode);
        m_connection = QStringLiteral("velmora-boxes");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_path);
        if (!db.open())
            VLBoxError::raise("cannot open the box store " + m_path, db.lastError());
        QSqlQuery q(db);
        // WAL with full sync: a write that returned survives a crash right after it.
        for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
            if (!q.exec(QLatin1String(pragma)))
                VLBoxError::raise("the box store " + m_path + " is not usable", q.lastError());
        }
        // A damaged file opens fine and fails here, at the first real read.
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master LIMIT 1")))
            VLBoxError::raise("the box store " + m_path + " cannot be read", q.lastError());
        // -wal and -shm exist now; older ones may have been left with a wider mode.
        for (const QString &file : storeFiles(m_path))
            restrictTo(file, kFileMode);
    } catch (const VLBoxError &) {
        close();
        throw;
    }
    qCDebug(lcBoxes) << "box store at" << m_path;
    // Close before the application object goes, while the SQL driver is still there.
    static bool routineAdded = false;
    if (!routineAdded && QCoreApplication::instance()) {
        routineAdded = true;
        qAddPostRoutine([] { VLBoxStore::instance().close(); });
    }
}

bool VLBoxStore::isInitialised() const
{
    return !m_connection.isEmpty();
}

void VLBoxStore::check() const
{
    if (!isInitialised())
        throw VLBoxError("the box store is not initialised");
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    const QString what = "the box store " + m_path + " is damaged";
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        VLBoxError::raise(what, q.lastError());
    // One row "ok", or one row per problem found.
    QStringList problems;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QLatin1String("ok") && problems.size() < 3)
            problems << line;
    }
    if (q.lastError().isValid())
        VLBoxError::raise(what, q.lastError());
    if (!problems.isEmpty())
        throw VLBoxDamagedError((what + ": " + problems.join(QStringLiteral("; "))).toStdString());
}

QString VLBoxStore::setAside(const QString &directory)
{
    const QString path = QDir(directory).filePath(fileName());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral("-wal")); ++n)
        target = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);

    // The -wal file belongs to the damaged store: left behind, a fresh store could take it for its own.
    const QStringList from = storeFiles(path);
    const QStringList to = storeFiles(target);
    QList<qsizetype> moved;
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (!QFileInfo::exists(from[i]))
            continue;
        if (!QFile::rename(from[i], to[i])) {
            for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                QFile::rename(to[*it], from[*it]);
            throw VLBoxError(("cannot set the damaged box store " + path + " aside as " + to[i]).toStdString());
        }
        restrictTo(to[i], kFileMode);
        moved << i;
    }
    return target;
}

VLBox &VLBoxStore::openBox(const QString &name)
{
    if (!isInitialised())
        throw VLBoxError("the box store is not initialised");
    {
        const std::shared_lock<std::shared_mutex> lock(m_boxesLock);
        auto it = m_boxes.find(name);
        if (it != m_boxes.end())
            return *it->second;
    }
    auto box = std::make_unique<VLBox>(QSqlDatabase::database(m_connection), name);
    QSqlQuery q(QSqlDatabase::database(m_connection));
    QString escaped = name;
    escaped.replace('"', QStringLiteral("\"\""));
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"box_%1\" %2").arg(escaped, QLatin1String(kBoxColumns))))
        VLBoxError::raise("cannot open the box \"" + name + "\" in " + m_path, q.lastError());
    // Read once so a damaged table is reported now, not at the first use.
    box->count();
    VLBox &ref = *box;
    const std::unique_lock<std::shared_mutex> lock(m_boxesLock);
    m_boxes.emplace(name, std::move(box));
    m_order.push_back(name);
    return ref;
}

VLBox &VLBoxStore::box(const QString &name)
{
    const std::shared_lock<std::shared_mutex> lock(m_boxesLock);
    auto it = m_boxes.find(name);
    if (it == m_boxes.end())
        throw VLBoxError(("the box \"" + name + "\" is not open").toStdString());
    return *it->second;
}

bool VLBoxStore::isOpen(const QString &name) const
{
    const std::shared_lock<std::shared_mutex> lock(m_boxesLock);
    return m_boxes.count(name) > 0;
}

std::vector<QString> VLBoxStore::openOrder() const
{
    const std::shared_lock<std::shared_mutex> lock(m_boxesLock);
    return m_order;
}

void VLBoxStore::close()
{
    {
        const std::unique_lock<std::shared_mutex> lock(m_boxesLock);
        m_boxes.clear();
        m_order.clear();
    }
    if (!m_connection.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
    }
}

void VLBoxStore::compact()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    sqlite3 *handle = vlSqliteHandle(db);
    if (!handle)
        throw VLBoxError("compact: the box store is not open");
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA freelist_count")) || !q.next())
        VLBoxError::raise("compact the box store " + m_path, q.lastError());
    // Tables a sign-out set aside, which the process did not outlive, are dropped and compacted
    // away there too.
    const bool freed = q.value(0).toLongLong() > 0;
    q.finish();
    if (!compactThrough(handle, freed))
        VLBoxError::raise("compact the box store " + m_path, vlSqliteError(handle));
}

void VLBoxStore::dropSetAside()
{
    sqlite3 *handle = vlSqliteHandle(QSqlDatabase::database(m_connection, false));
    if (!handle)
        throw VLBoxError("drop the tables set aside: the box store is not open");
    if (!compactThrough(handle, false))
        VLBoxError::raise("drop the tables set aside in the box store " + m_path, vlSqliteError(handle));
}

bool VLBoxStore::holdsSetAside() const
{
    std::vector<std::string> names;
    sqlite3 *handle = vlSqliteHandle(QSqlDatabase::database(m_connection, false));
    // Unreadable counts as held: the compaction that follows tells what is wrong.
    return !handle || !listSetAside(handle, names) || !names.empty();
}

bool VLBoxStore::clearing(const QString &box) const
{
    const std::lock_guard<std::mutex> lock(m_clearingLock);
    return m_clearing.contains(box);
}

void VLBoxStore::write(const std::vector<VLBoxWrite> &writes)
{
    // Resolve every box first, so an unopened box fails before anything is written.
    for (const VLBoxWrite &w : writes)
        box(w.box);
    // A write into a box a clear is emptying would be gone with it, or outlive it: it is refused
    // whole, so the caller does not take it for stored.
    if (m_clearsBegun != m_clearsEnded) {
        for (const VLBoxWrite &w : writes) {
            if (clearing(w.box))
                throw VLBoxWriteEnded();
        }
    }
    if (writes.empty())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    std::vector<const VLBox *> boxes;
    boxes.reserve(writes.size());
    for (const VLBoxWrite &w : writes)
        boxes.push_back(&box(w.box));
    sqlite3 *handle = vlSqliteHandle(db);
    if (!handle)
        throw VLBoxError(("write boxes: the box store " + m_path + " is not open").toStdString());
    if (!db.transaction())
        throw VLBoxError(("write boxes: cannot start a transaction in " + m_path).toStdString());
    // Whatever fails below leaves nothing written (the statements are let go of on the way out).
    auto failWith = [&](const QString &what, sqlite3_stmt *statement) {
        const QSqlError error = vlSqliteError(handle);
        if (statement)
            sqlite3_reset(statement);
        db.rollback();
        VLBoxError::raise(what, error);
    };
    {
        // One statement per box and kind of change for the whole transaction; keys and values go
        // to SQLite as the UTF-8 bytes they already are.
        Statements statements(handle);
        QByteArray key;
        std::string value;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            const VLBoxWrite &w = writes[i];
            sqlite3_stmt *statement = statements.get(boxes[i], w.value.has_value());
            if (!statement)
                failWith("write box " + w.box, nullptr);
            key = w.key.toUtf8();
            sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            if (w.value) {
                value.clear();
                try {
                    VLJsonText::append(value, *w.value);
                } catch (const nlohmann::json::exception &e) {
                    db.rollback();
                    throw VLBoxError(("write box " + w.box + ": the value of \"" + w.key + "\" is not JSON text: ").toStdString() + e.what());
                }
                sqlite3_bind_text(statement, 2, value.data(), int(value.size()), SQLITE_STATIC);
            }
            if (sqlite3_step(statement) != SQLITE_DONE)
                failWith("write box " + w.box, statement);
            sqlite3_reset(statement);
        }
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        VLBoxError::raise("write boxes: the commit failed in " + m_path, error);
    }
}

std::vector<QString> VLBoxStore::addAbsent(const QString &name, const std::function<bool(QByteArray &, std::string &)> &next)
{
    const QString table = box(name).table();
    const QString what = "fill box " + name + " in " + m_path;
    // A fill that meets a clear writes nothing: what it brings belongs to the company leaving.
    const quint64 clearsBefore = m_clearsBegun;
    if (clearing(name))
        return {};
    const std::lock_guard<std::mutex> writing(m_workerWrites);
    if (m_clearsBegun != clearsBefore)
        return {};
    auto fail = [&](sqlite3 *handle) -> void {
        throw VLBoxError((what + ": " + QString::fromUtf8(sqlite3_errmsg(handle))).toStdString());
    };
    Connection db;
    openForWorker(db, m_path, fail);
    const QByteArray sql = "INSERT INTO " + table.toUtf8() + " (key, value) VALUES (?, ?) ON CONFLICT(key) DO NOTHING";
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(db.handle, sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK)
        fail(db.handle);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, &sqlite3_finalize);
    std::vector<QString> present;
    QByteArray key;
    std::string text;
    bool open = false;
    QElapsedTimer transaction;
    auto end = [&](const char *how) {
        if (open && sqlite3_exec(db.handle, how, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(db.handle);
        open = false;
    };
    // Read before each entry: a sign-out's clear waits on m_workerWrites for this fill.
    auto clearBegan = [&] { return m_clearsBegun.load(std::memory_order_acquire) != clearsBefore; };
    try {
        while (next(key, text)) {
            if (clearBegan())
                throw VLBoxWriteEnded();
            if (!open) {
                // Takes the write lock at once, so no other write comes between the statements.
                if (sqlite3_exec(db.handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                    fail(db.handle);
                open = true;
                transaction.start();
            }
            sqlite3_bind_text(prepared, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(prepared, 2, text.data(), int(text.size()), SQLITE_STATIC);
            if (sqlite3_step(prepared) != SQLITE_DONE)
                fail(db.handle);
            if (sqlite3_changes(db.handle) == 0)
                present.push_back(QString::fromUtf8(key));
            sqlite3_reset(prepared);
            if (transaction.elapsed() >= kFillTransactionMs)
                end("COMMIT");
        }
        if (clearBegan())
            throw VLBoxWriteEnded();
        end("COMMIT");
    } catch (...) {
        sqlite3_reset(prepared);
        if (open)
            sqlite3_exec(db.handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return present;
}

void VLBoxStore::putFromWorker(const QString &name, const QString &key, const nlohmann::ordered_json &value)
{
    const QString table = box(name).table();
    const QString what = "write box " + name + " in " + m_path;
    const quint64 clearsBefore = m_clearsBegun;
    if (clearing(name))
        return;
    const std::lock_guard<std::mutex> writing(m_workerWrites);
    if (m_clearsBegun != clearsBefore)
        return;
    auto fail = [&](sqlite3 *handle) -> void {
        throw VLBoxError((what + ": " + QString::fromUtf8(sqlite3_errmsg(handle))).toStdString());
    };
    Connection db;
    openForWorker(db, m_path, fail);
    const QByteArray sql = "INSERT INTO " + table.toUtf8()
                           + " (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(db.handle, sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK)
        fail(db.handle);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, &sqlite3_finalize);
    const QByteArray keyText = key.toUtf8();
    const std::string text = value.dump();
    sqlite3_bind_text(prepared, 1, keyText.constData(), int(keyText.size()), SQLITE_STATIC);
    sqlite3_bind_text(prepared, 2, text.data(), int(text.size()), SQLITE_STATIC);
    if (sqlite3_step(prepared) != SQLITE_DONE)
        fail(db.handle);
}

QCoro::Task<> VLBoxStore::clear(std::vector<QString> names)
{
    std::vector<QString> tables;
    for (const QString &name : names)
        tables.push_back(box(name).table());
    {
        const std::lock_guard<std::mutex> lock(m_clearingLock);
        for (const QString &name : names)
            m_clearing.insert(name);
    }
    const quint64 begun = ++m_clearsBegun;
    for (const QString &name : names)
        box(name).clearBegins();
    // A large box takes a moment to empty: the window's thread goes on meanwhile.
    std::exception_ptr failed;
    bool cleared = false;
    try {
        cleared = co_await vlOnWorker([this, names, tables, begun] {
            const std::lock_guard<std::mutex> writing(m_workerWrites);
            Connection db;
            auto fail = [&](const QString &name) {
                throw VLBoxError(("clear box " + name + " in " + m_path + ": " + db.error()).toStdString());
            };
            if (sqlite3_open_v2(m_path.toUtf8().constData(), &db.handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                fail(names.front());
            sqlite3_busy_timeout(db.handle, 5000);
            if (sqlite3_exec(db.handle, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
                fail(names.front());
            // One transaction: a store cut off in the middle (a kill, a full disk) would keep the
            // sign-in with some of its company's boxes emptied and marks without their records.
            if (sqlite3_exec(db.handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                fail(names.front());
            auto undo = [&](const QString &name) {
                const QString error = db.error();
                sqlite3_exec(db.handle, "ROLLBACK", nullptr, nullptr, nullptr);
                throw VLBoxError(("clear box " + name + " in " + m_path + ": " + error).toStdString());
            };
            // Each box's table is set aside under a name of its own and made again, empty: a
            // change of the schema's few pages. Deleting a company's rows walked every page its
            // boxes held and kept the login page away for a fifth of a second on a busy machine.
            // The tables set aside are dropped by the compaction that follows on a worker, after
            // the login page has shown, so the store's file keeps none of their pages; one left
            // by a crash goes at the next start's compaction.
            const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('_') + QString::number(begun);
            for (std::size_t i = 0; i < names.size(); ++i) {
                const QByteArray aside = QStringLiteral("\"%1%2_%3\"").arg(QLatin1String(kSetAsidePrefix), stamp).arg(i).toUtf8();
                const QByteArray setAside = "ALTER TABLE " + tables[i].toUtf8() + " RENAME TO " + aside;
                const QByteArray remade = "CREATE TABLE " + tables[i].toUtf8() + " " + kBoxColumns;
                if (sqlite3_exec(db.handle, setAside.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
                    || sqlite3_exec(db.handle, remade.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    undo(names[i]);
            }
            if (sqlite3_exec(db.handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                undo(names.back());
            return true;
        });
    } catch (...) {
        failed = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock(m_clearingLock);
        for (const QString &name : names)
            m_clearing.remove(name);
    }
    for (const QString &name : names) {
        if (isOpen(name))
            box(name).clearEnded();
    }
    ++m_clearsEnded;
    if (cleared)
        startCompaction();
    if (failed)
        std::rethrow_exception(failed);
}

// The boxes are empty whatever follows, and the login page need not wait for the compaction (a
// second for a company's store): it follows on a worker, before any later write of a worker. A
// store left with freed pages is compacted at the next start. The compaction passes the store's
// pages through memory: it is a give-back of its own, so what it took goes back to the system once
// it and the lists are gone.
void VLBoxStore::startCompaction()
{
    vlGiveBacksUnderWay.fetch_add(1, std::memory_order_acq_rel);
    m_compaction = QtConcurrent::run(&vlWorkerPool(), [this, path = m_path] {
        {
            const std::lock_guard<std::mutex> compacting(m_workerWrites);
            Connection store;
            if (sqlite3_open_v2(path.toUtf8().constData(), &store.handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
                || sqlite3_busy_timeout(store.handle, 5000) != SQLITE_OK || !compactThrough(store.handle, true))
                qCWarning(lcBoxes).noquote() << "the emptied box store" << path << "is not compacted:" << store.error();
        }
        vlGiveBackEnded();
    });
}

QCoro::Task<> VLBoxStore::compacted()
{
    const QFuture<void> running = m_compaction;
    if (running.isValid() && !running.isFinished())
        co_await running;
    // The compaction failed (the store busy for longer than it waits): the tables it was to drop
    // still hold the signed-out company's rows, and the next company must not find them there.
    if (!isInitialised() || !holdsSetAside())
        co_return;
    startCompaction();
    const QFuture<void> again = m_compaction;
    co_await again;
}
