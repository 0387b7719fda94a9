#include "platform/vl_box_store.h"

#include "platform/vl_logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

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
    auto it = m_boxes.find(name);
    if (it != m_boxes.end())
        return *it->second;
    auto box = std::make_unique<VLBox>(QSqlDatabase::database(m_connection), name);
    QSqlQuery q(QSqlDatabase::database(m_connection));
    QString escaped = name;
    escaped.replace('"', QStringLiteral("\"\""));
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"box_%1\" (key TEXT PRIMARY KEY, value TEXT NOT NULL)").arg(escaped)))
        VLBoxError::raise("cannot open the box \"" + name + "\" in " + m_path, q.lastError());
    // Read once so a damaged table is reported now, not at the first use.
    box->count();
    VLBox &ref = *box;
    m_boxes.emplace(name, std::move(box));
    m_order.push_back(name);
    return ref;
}

VLBox &VLBoxStore::box(const QString &name)
{
    auto it = m_boxes.find(name);
    if (it == m_boxes.end())
        throw VLBoxError(("the box \"" + name + "\" is not open").toStdString());
    return *it->second;
}

bool VLBoxStore::isOpen(const QString &name) const
{
    return m_boxes.count(name) > 0;
}

void VLBoxStore::close()
{
    m_boxes.clear();
    m_order.clear();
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

void VLBoxStore::write(const std::vector<VLBoxWrite> &writes)
{
    if (writes.empty())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Resolve every box first, so an unopened box fails before anything is written.
    std::vector<const VLBox *> boxes;
    boxes.reserve(writes.size());
    for (const VLBoxWrite &w : writes)
        boxes.push_back(&box(w.box));
    if (!db.transaction())
        throw VLBoxError(("write boxes: cannot start a transaction in " + m_path).toStdString());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const VLBoxWrite &w = writes[i];
        QSqlQuery q(db);
        if (w.value) {
            q.prepare(QStringLiteral("INSERT INTO %1 (key, value) VALUES (?, ?) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value").arg(boxes[i]->table()));
            q.addBindValue(w.key);
            q.addBindValue(QString::fromStdString(w.value->dump()));
        } else {
            q.prepare(QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(boxes[i]->table()));
            q.addBindValue(w.key);
        }
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            db.rollback();
            VLBoxError::raise("write box " + w.box, error);
        }
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        VLBoxError::raise("write boxes: the commit failed in " + m_path, error);
    }
}
