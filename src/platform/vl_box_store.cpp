#include "platform/vl_box_store.h"

#include "platform/vl_logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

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
    m_path = QDir(directory).filePath(QStringLiteral("velmora_boxes.sqlite"));
    m_connection = QStringLiteral("velmora-boxes");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (!db.open())
        throw VLBoxError(("cannot open the box store " + m_path + ": " + db.lastError().text()).toStdString());
    QSqlQuery q(db);
    // WAL with full sync: a write that returned survives a crash right after it.
    for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        if (!q.exec(QLatin1String(pragma)))
            throw VLBoxError(("the box store " + m_path + " is not usable: " + q.lastError().text()).toStdString());
    }
    // A damaged file opens fine and fails here, at the first real read.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master LIMIT 1")))
        throw VLBoxError(("the box store " + m_path + " is damaged: " + q.lastError().text()).toStdString());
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
        throw VLBoxError(("cannot open the box \"" + name + "\" in " + m_path + ": " + q.lastError().text()).toStdString());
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
            const QString error = q.lastError().text();
            db.rollback();
            throw VLBoxError(("write box " + w.box + ": " + error).toStdString());
        }
    }
    if (!db.commit()) {
        db.rollback();
        throw VLBoxError(("write boxes: the commit failed in " + m_path).toStdString());
    }
}
