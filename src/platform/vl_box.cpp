#include "platform/vl_box.h"

#include "platform/vl_sqlite_native.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <memory>

namespace {

// SQLite's primary result codes for a damaged file and for a file that is no database.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

[[noreturn]] void fail(const QString &what, const QSqlQuery &q)
{
    VLBoxError::raise(what, q.lastError());
}

// next() answers false both at the end of the rows and when a row cannot be read (a damaged
// page): only the error tells them apart.
void requireAllRead(const QString &what, const QSqlQuery &q)
{
    if (q.lastError().isValid())
        fail(what, q);
}

[[noreturn]] void notJson(const QString &box, const QString &key)
{
    throw VLBoxError(("box \"" + box + "\": the entry \"" + key + "\" is not JSON").toStdString());
}

nlohmann::ordered_json parseValue(const QString &box, const QString &key, const QByteArray &text)
{
    try {
        return nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size());
    } catch (const nlohmann::json::exception &) {
        notJson(box, key);
    }
}

} // namespace

void VLBoxError::raise(const QString &what, const QSqlError &error)
{
    const std::string message = (what + ": " + error.text()).toStdString();
    // Extended codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    if (code == kSqliteCorrupt || code == kSqliteNotADatabase)
        throw VLBoxDamagedError(message);
    throw VLBoxError(message);
}

VLBox::VLBox(QSqlDatabase db, QString name)
    : m_db(std::move(db))
    , m_name(std::move(name))
    , m_thread(QThread::currentThread())
{
}

QString VLBox::table() const
{
    // Box names are our own fixed words; quoting keeps any of them a plain identifier.
    QString escaped = m_name;
    escaped.replace('"', QStringLiteral("\"\""));
    return QStringLiteral("\"box_%1\"").arg(escaped);
}

std::vector<nlohmann::ordered_json> VLBox::values() const
{
    std::vector<nlohmann::ordered_json> out;
    forEachEntry([&](const QString &key, std::optional<nlohmann::ordered_json> value) {
        if (!value)
            notJson(m_name, key);
        out.push_back(std::move(*value));
    });
    return out;
}

std::vector<QString> VLBox::keys() const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT key FROM %1 ORDER BY key ASC").arg(table())))
        fail("read box " + m_name, q);
    std::vector<QString> out;
    while (q.next())
        out.push_back(q.value(0).toString());
    requireAllRead("read box " + m_name, q);
    return out;
}

std::vector<std::pair<QString, std::optional<nlohmann::ordered_json>>> VLBox::entries() const
{
    std::vector<std::pair<QString, std::optional<nlohmann::ordered_json>>> out;
    forEachEntry([&out](QString key, std::optional<nlohmann::ordered_json> value) {
        out.emplace_back(std::move(key), std::move(value));
    });
    return out;
}

void VLBox::forEachEntry(const std::function<void(QString, std::optional<nlohmann::ordered_json>)> &visit) const
{
    forEachText([&visit](QString key, std::string_view text) {
        std::optional<nlohmann::ordered_json> value;
        try {
            if (!text.empty())
                value = nlohmann::ordered_json::parse(text.begin(), text.end());
        } catch (const nlohmann::json::exception &) {
        }
        visit(std::move(key), std::move(value));
    });
}

void VLBox::forEachText(const std::function<void(QString, std::string_view)> &visit) const
{
    if (QThread::currentThread() == m_thread) {
        readEntries(m_db, visit);
        return;
    }
    // A connection belongs to the thread that opened it: a worker reads through one of its own,
    // opened for this read. The store's journal lets it read beside the window thread's writes,
    // as of the last commit.
    static std::atomic<int> readers{0};
    const QString name = m_db.connectionName() + QStringLiteral("-reader-") + QString::number(++readers);
    struct Removal {
        QString name;
        ~Removal() { QSqlDatabase::removeDatabase(name); }
    } removal{name};
    QSqlDatabase reader = QSqlDatabase::cloneDatabase(m_db, name);
    if (!reader.open())
        VLBoxError::raise("read box " + m_name, reader.lastError());
    readEntries(reader, visit);
}

void VLBox::readEntries(const QSqlDatabase &db, const std::function<void(QString, std::string_view)> &visit) const
{
    // Through SQLite's own interface: the SQL module's copy of each row into a variant and then
    // a byte array was a sizeable part of opening a large box.
    const QString what = "read box " + m_name;
    sqlite3 *handle = vlSqliteHandle(db);
    if (!handle)
        throw VLBoxError((what + ": the box store is not open").toStdString());
    const quint64 clears = m_clearsBegun.load(std::memory_order_acquire);
    if (clears != m_clearsEnded.load(std::memory_order_acquire))
        throw VLBoxReadEnded();
    const QByteArray sql = "SELECT key, value FROM " + table().toUtf8() + " ORDER BY key ASC";
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK)
        VLBoxError::raise(what, vlSqliteError(handle));
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, &sqlite3_finalize);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (m_clearsBegun.load(std::memory_order_relaxed) != clears)
            throw VLBoxReadEnded();
        // Key and value as their stored bytes: read as text they would go to UTF-16 and back.
        const auto *keyBytes = static_cast<const char *>(sqlite3_column_blob(prepared, 0));
        QString key = QString::fromUtf8(keyBytes, sqlite3_column_bytes(prepared, 0));
        const auto *text = static_cast<const char *>(sqlite3_column_blob(prepared, 1));
        visit(std::move(key), text ? std::string_view(text, std::size_t(sqlite3_column_bytes(prepared, 1))) : std::string_view());
    }
    // A row that cannot be read (a damaged page) ends the steps as the last row does: only the
    // result tells them apart.
    if (step != SQLITE_DONE)
        VLBoxError::raise(what, vlSqliteError(handle));
}

std::optional<nlohmann::ordered_json> VLBox::get(const QString &key) const
{
    QSqlQuery q(m_db);
    // The stored bytes, as the whole-box reads take them: read as text, bytes that are no UTF-8
    // would be mended into a replacement character and the entry would read here but not there.
    q.prepare(QStringLiteral("SELECT CAST(value AS BLOB) FROM %1 WHERE key = ?").arg(table()));
    q.addBindValue(key);
    if (!q.exec())
        fail("read box " + m_name, q);
    if (!q.next()) {
        requireAllRead("read box " + m_name, q);
        return std::nullopt;
    }
    return parseValue(m_name, key, q.value(0).toByteArray());
}

bool VLBox::contains(const QString &key) const
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE key = ?").arg(table()));
    q.addBindValue(key);
    if (!q.exec())
        fail("read box " + m_name, q);
    if (q.next())
        return true;
    requireAllRead("read box " + m_name, q);
    return false;
}

int VLBox::count() const
{
    QSqlQuery q(m_db);
    // The count is worked out before its one row comes: an error shows in exec() or next().
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table())) || !q.next())
        fail("count box " + m_name, q);
    return q.value(0).toInt();
}

void VLBox::put(const QString &key, const nlohmann::ordered_json &value)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("INSERT INTO %1 (key, value) VALUES (?, ?) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value").arg(table()));
    q.addBindValue(key);
    q.addBindValue(QString::fromStdString(value.dump()));
    if (!q.exec())
        fail("write box " + m_name, q);
}

void VLBox::putAll(const std::vector<std::pair<QString, nlohmann::ordered_json>> &entries)
{
    if (!m_db.transaction())
        throw VLBoxError(("write box " + m_name + ": cannot start a transaction").toStdString());
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("INSERT INTO %1 (key, value) VALUES (?, ?) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value").arg(table()));
    for (const auto &[key, value] : entries) {
        q.bindValue(0, key);
        q.bindValue(1, QString::fromStdString(value.dump()));
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            m_db.rollback();
            VLBoxError::raise("write box " + m_name, error);
        }
    }
    if (!m_db.commit()) {
        const QSqlError error = m_db.lastError();
        m_db.rollback();
        VLBoxError::raise("write box " + m_name + ": the commit failed", error);
    }
}

void VLBox::remove(const QString &key)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(table()));
    q.addBindValue(key);
    if (!q.exec())
        fail("write box " + m_name, q);
}

void VLBox::clear()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("DELETE FROM %1").arg(table())))
        fail("clear box " + m_name, q);
}
