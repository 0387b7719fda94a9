#include "platform/vl_box_store.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_registry.h"
#include "platform/vl_worker.h"
#include "platform/vl_worker_pool.h"
#include "platform/vl_settings_store.h"
#include "repositories/local_db/vl_local_db_global.h"
#include "support/vl_wait.h"
#include "vl_startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

using nlohmann::ordered_json;

namespace {

// A name no other text of the store holds, in each customer the sign-out cut short leaves.
constexpr const char *kLeftCompany = "Quillfeather";

// Signs a company in with its customers, then leaves the store as a sign-out cut off by a kill
// leaves it: the boxes emptied without overwriting what they held ("deleted"), or also rewritten
// without those pages but not yet copied back into the store file ("compacted"), or their tables
// set aside by the clear, not yet dropped ("set-aside"; "set-aside-signed-in": its compaction
// failed and the next company signed in). The process ends there, closing nothing.
int childSignOutCut(const QString &stage, const QString &dir)
{
    try {
        VLStartup::prepare(dir + "/support", dir + "/settings.ini");
        VLBoxStore &store = VLBoxStore::instance();
        store.box("auth").put("auth_1", ordered_json{{"uuid", "auth_1"}, {"email", "ann@example.com"}});
        std::vector<std::pair<QString, ordered_json>> customers;
        for (int i = 0; i < 400; ++i) {
            const std::string uuid = "cus_" + std::to_string(i);
            customers.emplace_back(QString::fromStdString(uuid),
                                   ordered_json{{"uuid", uuid}, {"name", std::string(kLeftCompany) + " " + std::to_string(i)},
                                                {"notes", std::string(300, 'n')}});
        }
        store.box("customers").putAll(customers);
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "cut");
        raw.setDatabaseName(store.filePath());
        if (!raw.open())
            return 3;
        QSqlQuery q(raw);
        if (stage.startsWith(QLatin1String("set-aside"))) {
            // A real sign-out's clear, cut once it has set the tables aside: its compaction starts
            // from the window's thread, which is kept from getting to it.
            QCoro::Task<> clearing = VLLocalDBGlobal().deleteAllDB();
            vlWorkerPool().waitForDone();
            if (stage == "set-aside-signed-in") {
                // Its compaction fails, the store busy for longer than it waits; the next sign-in
                // is stored meanwhile, and the process then ends.
                if (!q.exec("BEGIN IMMEDIATE"))
                    return 4;
                vlWaitFor(std::move(clearing), "the sign-out's clear");
                vlWorkerPool().waitForDone();
                if (!q.exec("ROLLBACK"))
                    return 4;
                store.box("auth").put("auth_2", ordered_json{{"uuid", "auth_2"}, {"email", "bo@example.com"}});
            }
            std::fflush(nullptr);
            std::_Exit(0);
        }
        // As a store of an earlier run: its records in the store file itself.
        QStringList steps{"PRAGMA wal_checkpoint(TRUNCATE)", "PRAGMA secure_delete=OFF", "BEGIN IMMEDIATE",
                          "DELETE FROM \"box_customers\"", "DELETE FROM \"box_auth\"", "COMMIT"};
        if (stage == "compacted")
            steps << "VACUUM";
        for (const QString &step : steps) {
            if (!q.exec(step)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(step), qPrintable(q.lastError().text()));
                return 4;
            }
        }
        std::fflush(nullptr);
        std::_Exit(0);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

// Runs start-up in a folder and writes or reads one value: used by the test in a second process,
// so "written before a restart, read after it" is checked across real process boundaries.
int childMain(const QString &mode, const QString &dir)
{
    if (mode.startsWith(QLatin1String("signout-")))
        return childSignOutCut(mode.mid(8), dir);
    try {
        VLStartup::prepare(dir + "/support", dir + "/settings.ini");
        VLBox &box = VLBoxStore::instance().box("users");
        if (mode == "write") {
            box.put("user_1", ordered_json{{"uuid", "user_1"}, {"name", "Ann"}});
            VLSettingsStore::instance().write("velmora/auth_uuid", "auth_1");
            return 0;
        }
        const auto value = box.get("user_1");
        const QString stored = VLSettingsStore::instance().read("velmora/auth_uuid").toString();
        std::printf("%s|%s\n", value ? value->dump().c_str() : "none", stored.toUtf8().constData());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

constexpr qint64 kPage = 4096; // SQLite's page size

// 50 records of about 700 bytes in the box "users", so the box spans a dozen pages.
void writeFiftyUsers(VLBox &box)
{
    std::vector<std::pair<QString, ordered_json>> entries;
    for (int i = 1; i <= 50; ++i) {
        const std::string uuid = QStringLiteral("user_%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        entries.emplace_back(QString::fromStdString(uuid),
                             ordered_json{{"uuid", uuid}, {"notes", std::string(700, char('a' + i % 26))}});
    }
    box.putAll(entries);
}

// Overwrites one page of the file with garbage: "middle" or "last".
QByteArray damagePage(const QString &path, const QString &which)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() % kPage != 0 || file.size() < 8 * kPage)
        return QByteArray();
    const qint64 pages = file.size() / kPage;
    file.seek((which == QLatin1String("last") ? pages - 1 : pages / 2) * kPage);
    file.write(QByteArray(kPage, '\x5a'));
    file.seek(0);
    return file.readAll();
}

int modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

struct Counted {
    static inline int alive = 0;
    static inline int built = 0;
    int id;
    Counted() : id(++built) { ++alive; }
    ~Counted() { --alive; }
};
struct Other {};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
        VLRegistry::instance().reset();
    }

    void opensTheFiveBoxesInOrder()
    {
        QTemporaryDir dir;
        const VLStartupReport report = VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        QVERIFY(report.setAsideStore.isEmpty());
        const std::vector<QString> expected{"auth", "clients", "users", "roles", "customers"};
        QCOMPARE(VLBoxStore::instance().openOrder(), expected);
        for (const QString &name : expected)
            QVERIFY(VLBoxStore::instance().isOpen(name));
    }

    void boxReadsInAscendingKeyOrderAndWritesReplace()
    {
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        VLBox &box = VLBoxStore::instance().box("roles");
        box.put("role_b", ordered_json{{"n", 2}});
        box.put("role_a", ordered_json{{"n", 1}});
        box.put("role_c", ordered_json{{"n", 3}});
        box.put("role_b", ordered_json{{"n", 22}});
        const auto values = box.values();
        QCOMPARE(values.size(), size_t(3));
        QCOMPARE(values[0]["n"].get<int>(), 1);
        QCOMPARE(values[1]["n"].get<int>(), 22);
        QCOMPARE(values[2]["n"].get<int>(), 3);
        // Keys with quotes and SQL text are plain data.
        const QString odd = "x'); DROP TABLE \"box_roles\"; --";
        box.put(odd, ordered_json{{"n", 4}});
        QCOMPARE(box.get(odd).value()["n"].get<int>(), 4);
        box.putAll({{"role_e", ordered_json{{"n", 5}}}, {"role_a", ordered_json{{"n", 11}}}});
        QCOMPARE(box.get("role_a").value()["n"].get<int>(), 11);
        box.remove("role_a");
        QCOMPARE(box.count(), 4);
        box.clear();
        QCOMPARE(box.count(), 0);
        QVERIFY(VLBoxStore::instance().isOpen("roles"));
    }

    // A batch lands whole, with the very texts and keys it was given and the marks beside their
    // records, or, when any change of it fails, not at all; the store writes on after a failure.
    void batchWritesLandWholeOrNotAtAll()
    {
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        VLBoxStore &store = VLBoxStore::instance();
        VLBox &roles = store.box("roles");
        VLBox &marks = store.openBox("roles_pending");
        const ordered_json odd = {{"name", "Zo\u00eb \"q\" \\ \n\t\x01\x1f\x7f \xf0\x9f\x94\x91"},
                                  {"k\"ey\n", -12},
                                  {"big", 18446744073709551615u},
                                  {"fraction", 1.5},
                                  {"list", ordered_json::array({nullptr, true, false, ordered_json::object(), ordered_json::array()})}};
        store.write({{"roles", "r\u00f6le_1", odd}, {"roles_pending", "r\u00f6le_1", ordered_json("insert")},
                     {"roles", "role_2", ordered_json{{"n", 2}}}});
        QCOMPARE(roles.keys(), (std::vector<QString>{"role_2", "r\u00f6le_1"}));
        QCOMPARE(roles.get("r\u00f6le_1").value(), odd);
        QCOMPARE(marks.get("r\u00f6le_1").value(), ordered_json("insert"));
        // Stored as the compact text the value dumps to, under the key's own text.
        QSqlQuery raw(QSqlDatabase::database("velmora-boxes"));
        QVERIFY(raw.exec("SELECT key, value, typeof(key), typeof(value) FROM \"box_roles\" ORDER BY key DESC LIMIT 1"));
        QVERIFY(raw.next());
        QCOMPARE(raw.value(0).toString(), QString("r\u00f6le_1"));
        QCOMPARE(raw.value(1).toString().toStdString(), odd.dump());
        QCOMPARE(raw.value(2).toString(), QString("text"));
        QCOMPARE(raw.value(3).toString(), QString("text"));

        // A record and its mark leave together.
        store.write({{"roles", "r\u00f6le_1", std::nullopt}, {"roles_pending", "r\u00f6le_1", std::nullopt}});
        QVERIFY(!roles.contains("r\u00f6le_1"));
        QCOMPARE(marks.count(), 0);

        // The last change of a batch fails in SQLite: the ones before it are undone.
        QVERIFY(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"box_roles\" WHEN NEW.key = 'refused' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const std::vector<VLBoxWrite> refused{{"roles", "role_3", ordered_json{{"n", 3}}},
                                              {"roles_pending", "role_3", ordered_json("insert")},
                                              {"roles", "role_2", std::nullopt},
                                              {"roles", "refused", ordered_json{{"n", 0}}}};
        QVERIFY_THROWS_EXCEPTION(VLBoxError, store.write(refused));
        QVERIFY(!roles.contains("role_3"));
        QVERIFY(roles.contains("role_2"));
        QCOMPARE(marks.count(), 0);
        // A box that is not open fails the batch before anything is written.
        QVERIFY_THROWS_EXCEPTION(VLBoxError, store.write({{"roles", "role_4", ordered_json{{"n", 4}}},
                                                          {"nobox", "x", ordered_json{{"n", 0}}}}));
        QVERIFY(!roles.contains("role_4"));

        store.write({{"roles", "role_5", ordered_json{{"n", 5}}}, {"roles", "role_5", ordered_json{{"n", 55}}}});
        QCOMPARE(roles.get("role_5").value(), (ordered_json{{"n", 55}}));
        QCOMPARE(roles.count(), 2);
    }

    // Boxes are emptied off the window's thread; a write to them meanwhile (a list still at work
    // while its company signs out) is refused whole, so nothing takes it for stored, and other
    // boxes take writes as ever.
    void writesWhileBoxesAreClearedGoWithThem()
    {
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        VLBoxStore &store = VLBoxStore::instance();
        store.box("roles").put("role_1", ordered_json{{"n", 1}});
        store.box("users").put("user_1", ordered_json{{"n", 1}});
        QCoro::Task<> clearing = store.clear({"roles", "users"});
        QVERIFY_THROWS_EXCEPTION(VLBoxWriteEnded, store.write({{"roles", "role_2", ordered_json{{"n", 2}}},
                                                               {"customers", "cus_0", ordered_json{{"n", 0}}}}));
        store.write({{"customers", "cus_1", ordered_json{{"n", 3}}}});
        // So does a write from a worker (a sign-in stored while its company signs out).
        store.putFromWorker("users", "user_2", ordered_json{{"n", 2}});
        vlWaitFor(std::move(clearing), "the clear");
        QCOMPARE(store.box("roles").count(), 0);
        QCOMPARE(store.box("users").count(), 0);
        QCOMPARE(store.box("customers").keys(), std::vector<QString>{"cus_1"});
        store.write({{"roles", "role_3", ordered_json{{"n", 3}}}});
        QCOMPARE(store.box("roles").keys(), std::vector<QString>{"role_3"});
        // After the clear a worker's write lands, and replaces what the key held.
        for (int n : {4, 5})
            vlWaitFor(vlOnWorker([&store, n] {
                          store.putFromWorker("roles", "role_3", ordered_json{{"n", n}});
                          return true;
                      }),
                      "the worker's write");
        QCOMPARE(store.box("roles").keys(), std::vector<QString>{"role_3"});
        QCOMPARE(*store.box("roles").get("role_3"), (ordered_json{{"n", 5}}));
        // A box that is not open fails the clear, and the boxes stay as they are.
        QVERIFY_THROWS_EXCEPTION(VLBoxError, vlWaitFor(store.clear({"roles", "nobox"})));
        QCOMPARE(store.box("roles").count(), 1);
    }

    // A read of a box under way when its clear begins ends there, and one begun while the clear
    // runs ends at once: a company's box is seconds of reading on a busy machine, all of it thrown
    // away. Reads of the other boxes are whole.
    void readsOfABoxEndWhenItsClearBegins()
    {
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        VLBoxStore &store = VLBoxStore::instance();
        std::vector<std::pair<QString, ordered_json>> entries;
        for (int i = 0; i < 50; ++i)
            entries.emplace_back(QString("cus_%1").arg(i, 2, 10, QLatin1Char('0')), ordered_json{{"n", i}});
        store.box("customers").putAll(entries);
        store.box("roles").put("role_1", ordered_json{{"n", 1}});
        auto readOnWorker = [&store](const QString &box, std::function<void()> atFirst = {}) {
            return QtConcurrent::run([&store, box, atFirst] {
                int seen = 0;
                try {
                    store.box(box).forEachText([&](QString, std::string_view) {
                        if (++seen == 1 && atFirst)
                            atFirst();
                    });
                } catch (const VLBoxReadEnded &) {
                    return -seen;
                }
                return seen;
            });
        };
        QSemaphore atFirstEntry;
        QSemaphore clearBegun;
        QFuture<int> under = readOnWorker("customers", [&] {
            atFirstEntry.release();
            clearBegun.acquire();
        });
        atFirstEntry.acquire();
        QCoro::Task<> clearing = store.clear({"customers"});
        clearBegun.release();
        // Ended after the one entry it had when the clear began.
        QCOMPARE(under.result(), -1);
        QCOMPARE(readOnWorker("customers").result(), 0);
        QCOMPARE(readOnWorker("roles").result(), 1);
        vlWaitFor(std::move(clearing), "the clear");
        QCOMPARE(readOnWorker("customers").result(), 0);
        QCOMPARE(store.box("customers").count(), 0);
    }

    // A fill of a box under way when its clear begins (a sign-out while a company's first load is
    // written) ends at its next entry, its open transaction undone: the clear does not wait for
    // the rest of the company to be written only to delete it. A fill begun after the clear
    // writes whole.
    void aFillEndsWhenItsClearBegins()
    {
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        VLBoxStore &store = VLBoxStore::instance();
        constexpr int kEntries = 500;
        constexpr int kClearAt = 100;
        auto fillOnWorker = [&store](std::function<void()> atClear = {}) {
            return QtConcurrent::run([&store, atClear] {
                int asked = 0;
                try {
                    store.addAbsent("customers", [&](QByteArray &key, std::string &text) {
                        if (asked == kEntries)
                            return false;
                        if (++asked == kClearAt && atClear)
                            atClear();
                        key = QByteArray("cus_") + QByteArray::number(asked);
                        text = ordered_json{{"n", asked}}.dump();
                        return true;
                    });
                } catch (const VLBoxWriteEnded &) {
                    return -asked;
                }
                return asked;
            });
        };
        QSemaphore atClearEntry;
        QSemaphore clearBegun;
        QFuture<int> under = fillOnWorker([&] {
            atClearEntry.release();
            clearBegun.acquire();
        });
        atClearEntry.acquire();
        QCoro::Task<> clearing = store.clear({"customers"});
        clearBegun.release();
        vlWaitFor(std::move(clearing), "the clear");
        // Ended at the entry it was handed as the clear began, none asked for after it.
        QCOMPARE(under.result(), -kClearAt);
        QCOMPARE(store.box("customers").count(), 0);
        vlWaitFor(store.compacted(), "the compaction");
        // The compaction took the box's old table with it.
        QSqlQuery tables(QSqlDatabase::database("velmora-boxes"));
        QVERIFY(tables.exec("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'box\\_%' ESCAPE '\\'") && tables.next());
        QCOMPARE(tables.value(0).toInt(), 0);
        tables.finish();
        QCOMPARE(fillOnWorker().result(), kEntries);
        QCOMPARE(store.box("customers").count(), kEntries);
    }

    // A clear that fails part way leaves every box as it was: no sign-in outlives its company's
    // records, no mark outlives its record.
    void aClearThatFailsLeavesEveryBoxAsItWas_data()
    {
        QTest::addColumn<QString>("refusing");
        QTest::newRow("the sign-in, in the middle") << "auth";
        QTest::newRow("the last marks") << "roles_pending";
    }
    void aClearThatFailsLeavesEveryBoxAsItWas()
    {
        QFETCH(QString, refusing);
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        VLBoxStore &store = VLBoxStore::instance();
        store.openBox("customers_pending");
        store.openBox("roles_pending");
        store.write({{"customers", "cus_1", ordered_json{{"n", 1}}}, {"customers_pending", "cus_1", ordered_json("insert")},
                     {"clients", "cli_1", ordered_json{{"n", 2}}}, {"roles", "role_1", ordered_json{{"n", 3}}},
                     {"roles_pending", "role_1", ordered_json("delete")}, {"users", "user_1", ordered_json{{"n", 4}}},
                     {"auth", "auth_1", ordered_json{{"n", 5}}}});
        QSqlQuery raw(QSqlDatabase::database("velmora-boxes"));
        // A trigger the store cannot resolve: SQLite refuses to change that table's name.
        QVERIFY(raw.exec(QString("CREATE TRIGGER refuse AFTER INSERT ON \"box_%1\" BEGIN INSERT INTO nowhere VALUES (1); END")
                             .arg(refusing)));
        VLLocalDBGlobal global;
        QVERIFY_THROWS_EXCEPTION(VLBoxError, vlWaitFor(global.deleteAllDB(), "the sign-out's clear"));
        for (const QString &name : store.openOrder())
            QVERIFY2(store.box(name).count() == 1, qPrintable(name + " is not as it was"));
        // Once the store takes it, the same clear empties them all.
        QVERIFY(raw.exec("DROP TRIGGER refuse"));
        vlWaitFor(global.deleteAllDB(), "the sign-out's clear");
        for (const QString &name : store.openOrder())
            QVERIFY2(store.box(name).count() == 0, qPrintable(name + " is not emptied"));
    }

    // A sign-out that was killed before its compaction ended left the company's rows in the
    // tables its clear set aside, the store's freed pages or its journal: the next start leaves
    // neither file holding them.
    void aStartAfterACutSignOutLeavesNoTraceOfTheCompany_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::newRow("killed after the delete") << "deleted";
        QTest::newRow("killed before the compaction reached the file") << "compacted";
        QTest::newRow("killed before the tables set aside were dropped") << "set-aside";
        QTest::newRow("its compaction failed, the next company signed in") << "set-aside-signed-in";
    }
    void aStartAfterACutSignOutLeavesNoTraceOfTheCompany()
    {
        QFETCH(QString, stage);
        const int signedIn = stage == "set-aside-signed-in" ? 1 : 0;
        QTemporaryDir dir;
        QCOMPARE(QProcess::execute(QCoreApplication::applicationFilePath(), {"--child", "signout-" + stage, dir.path()}), 0);
        const QString path = dir.filePath("support/") + VLBoxStore::fileName();
        auto holdsTheCompany = [&path] {
            for (const QString &file : {path, path + "-wal"}) {
                QFile f(file);
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(kLeftCompany))
                    return true;
            }
            return false;
        };
        QVERIFY(holdsTheCompany());

        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        QVERIFY(!holdsTheCompany());
        VLBoxStore &store = VLBoxStore::instance();
        QCOMPARE(store.box("customers").count(), 0);
        QCOMPARE(store.box("auth").count(), signedIn);
        // The store takes the next company as ever.
        store.box("customers").put("cus_1", ordered_json{{"n", 1}});
        QCOMPARE(store.box("customers").count(), 1);
    }

    // Workers look boxes up (a list's read) while the window's thread opens more (a list's
    // marks): every open box is found, none is taken for closed.
    void boxesAreFoundFromWorkersWhileOthersOpen()
    {
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        VLBoxStore &store = VLBoxStore::instance();
        std::atomic<bool> opening{true};
        std::atomic<int> lookups{0};
        std::atomic<int> missed{0};
        auto lookUp = [&] {
            while (opening) {
                for (const QString &name : VLStartup::boxNames()) {
                    try {
                        if (store.box(name).name() != name)
                            ++missed;
                    } catch (const VLBoxError &) {
                        ++missed;
                    }
                    ++lookups;
                }
            }
        };
        QFuture<void> first = QtConcurrent::run(lookUp);
        QFuture<void> second = QtConcurrent::run(lookUp);
        for (int i = 0; i < 400; ++i)
            store.openBox(QString("list_%1_pending").arg(i, 3, 10, QLatin1Char('0')));
        opening = false;
        first.waitForFinished();
        second.waitForFinished();
        QVERIFY(lookups > 0);
        QCOMPARE(missed.load(), 0);
        QCOMPARE(store.openOrder().size(), std::size_t(405));
    }

    void valueSurvivesARestart()
    {
        QTemporaryDir dir;
        const QString self = QCoreApplication::applicationFilePath();
        QCOMPARE(QProcess::execute(self, {"--child", "write", dir.path()}), 0);
        QProcess reader;
        reader.start(self, {"--child", "read", dir.path()});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(),
                 QString(R"({"uuid":"user_1","name":"Ann"}|auth_1)"));
    }

    // Every route's binding stores the look and the language again: a value the file already
    // holds is not written again, a changed one still is.
    void aStoredValueIsNotWrittenAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        VLSettingsStore &store = VLSettingsStore::instance();
        store.init(path);
        store.write("velmora/lang_code", "de_DE");
        // The file set apart: only a write makes it again.
        QVERIFY(QFile::rename(path, path + ".kept"));
        store.write("velmora/lang_code", "de_DE");
        QVERIFY(!QFile::exists(path));
        store.write("velmora/lang_code", "en_US");
        QVERIFY(QFile::exists(path));
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("velmora/lang_code").toString(), QString("en_US"));
    }

    void damagedSettingsStopStartUpNamingTheFile()
    {
        QTemporaryDir dir;
        const QString support = dir.filePath("support");
        const QString settingsFile = dir.filePath("settings.ini");
        {
            QFile f(settingsFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[general\n\x01\x02=\xff\xfe\n");
            f.close();
            f.setPermissions(QFileDevice::Permissions());
        }
        bool threw = false;
        try {
            VLStartup::prepare(support, settingsFile);
        } catch (const std::exception &e) {
            threw = true;
            QVERIFY2(QString::fromUtf8(e.what()).contains(settingsFile), e.what());
        }
        if (!threw && QFileInfo(settingsFile).isReadable())
            QSKIP("running as a user that reads files without permission (root)");
        QVERIFY(threw);
        QVERIFY(!VLBoxStore::instance().isOpen("customers"));
    }

    // A read that meets a damaged page fails whole with a clear error; it never hands back the
    // rows before the page as if they were all. Reads that do not touch the page stay complete.
    void damagedPagesFailTheRead_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("page in the middle") << "middle";
        QTest::newRow("last page") << "last";
    }
    void damagedPagesFailTheRead()
    {
        QFETCH(QString, page);
        QTemporaryDir dir;
        const QString support = dir.filePath("support");
        VLBoxStore &store = VLBoxStore::instance();
        store.init(support);
        writeFiftyUsers(store.openBox("users"));
        const std::vector<ordered_json> written = store.box("users").values();
        QCOMPARE(written.size(), size_t(50));
        store.close();
        QVERIFY(!damagePage(support + "/velmora_boxes.sqlite", page).isEmpty());

        store.init(support);
        VLBox &box = store.openBox("users");
        QVERIFY_THROWS_EXCEPTION(VLBoxDamagedError, box.values());
        try {
            QCOMPARE(box.keys().size(), size_t(50));
        } catch (const VLBoxDamagedError &) {
        }
        int failedGets = 0;
        for (const ordered_json &record : written) {
            const QString key = QString::fromStdString(record["uuid"].get<std::string>());
            try {
                const std::optional<ordered_json> got = box.get(key);
                QVERIFY2(got && *got == record, qPrintable(key));
                QVERIFY(box.contains(key));
            } catch (const VLBoxDamagedError &e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains("read box users"), e.what());
                ++failedGets;
            }
        }
        QVERIFY(failedGets > 0);
        // So does a batch write that touches the damaged page.
        std::vector<VLBoxWrite> writes;
        for (const ordered_json &record : written)
            writes.push_back({"users", QString::fromStdString(record["uuid"].get<std::string>()), ordered_json{{"n", 1}}});
        QVERIFY_THROWS_EXCEPTION(VLBoxDamagedError, store.write(writes));
    }

    // Start-up checks the store; a damaged one (or a file that is no database) is moved aside
    // beside it, byte for byte, and start-up goes on with a fresh store.
    void startUpSetsADamagedStoreAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("page in the middle") << "middle";
        QTest::newRow("last page") << "last";
        QTest::newRow("no database at all") << "garbage";
        // SQLite would take it for a new store: the records and marks it held would be gone unsaid.
        QTest::newRow("cut to zero bytes") << "empty";
    }
    void startUpSetsADamagedStoreAside()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString support = dir.filePath("support");
        const QString settingsFile = dir.filePath("settings.ini");
        const QString storeFile = support + "/velmora_boxes.sqlite";
        QByteArray damaged;
        if (damage == "garbage") {
            QDir().mkpath(support);
            damaged = QByteArray(4096, '\x5a');
            QFile f(storeFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        } else if (damage == "empty") {
            QVERIFY(VLStartup::prepare(support, settingsFile).setAsideStore.isEmpty());
            writeFiftyUsers(VLBoxStore::instance().box("users"));
            VLBoxStore::instance().close();
            VLSettingsStore::instance().close();
            QVERIFY(QFile::resize(storeFile, 0));
        } else {
            QVERIFY(VLStartup::prepare(support, settingsFile).setAsideStore.isEmpty());
            writeFiftyUsers(VLBoxStore::instance().box("users"));
            VLBoxStore::instance().close();
            VLSettingsStore::instance().close();
            damaged = damagePage(storeFile, damage);
            QVERIFY(!damaged.isEmpty());
        }

        const VLStartupReport report = VLStartup::prepare(support, settingsFile);
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(storeFile) + R"(\.damaged-\d{8}-\d{6}$)")
                     .match(report.setAsideStore)
                     .hasMatch(),
                 qPrintable(report.setAsideStore));
        QVERIFY(!report.setAsideReason.isEmpty());
        QFile kept(report.setAsideStore);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        QCOMPARE(modeOf(report.setAsideStore), 0600);

        // The fresh store is whole and empty; the next start finds nothing to set aside.
        const std::vector<QString> expected{"auth", "clients", "users", "roles", "customers"};
        QCOMPARE(VLBoxStore::instance().openOrder(), expected);
        QCOMPARE(VLBoxStore::instance().box("users").count(), 0);
        VLBoxStore::instance().box("users").put("user_1", ordered_json{{"uuid", "user_1"}});
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
        QVERIFY(VLStartup::prepare(support, settingsFile).setAsideStore.isEmpty());
        QVERIFY(VLBoxStore::instance().box("users").contains("user_1"));
    }

    // Setting aside moves the -wal and -shm files with the store, so a fresh store never takes an
    // old log for its own; a second store set aside in the same second gets a name of its own.
    void settingAsideMovesTheStoreWithItsLogs()
    {
        QTemporaryDir dir;
        const QString storeFile = dir.filePath("velmora_boxes.sqlite");
        const QStringList suffixes{"", "-wal", "-shm"};
        QStringList first;
        for (int round = 0; round < 2; ++round) {
            for (const QString &suffix : suffixes) {
                QFile f(storeFile + suffix);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QByteArray::number(round) + suffix.toUtf8());
            }
            const QString target = VLBoxStore::setAside(dir.path());
            QVERIFY(!first.contains(target));
            first << target;
            for (const QString &suffix : suffixes) {
                QVERIFY(!QFile::exists(storeFile + suffix));
                QFile kept(target + suffix);
                QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(target + suffix));
                QCOMPARE(kept.readAll(), QByteArray::number(round) + suffix.toUtf8());
            }
        }
    }

    // The store holds the stored sign-in and personal data, the settings file the signed-in
    // account's uuid: the store's folder is 0700 and these files 0600 whatever the umask, and an
    // older store's or settings file's wider modes are narrowed when it is opened.
    void storeFilesAreTheUsersAlone()
    {
        QTemporaryDir dir;
        const QString support = dir.filePath("support");
        const QString storeFile = support + "/velmora_boxes.sqlite";
        const QString settingsFile = dir.filePath("settings.ini");
        const QStringList files{storeFile, storeFile + "-wal", storeFile + "-shm"};
        const mode_t oldMask = ::umask(022);
        VLStartup::prepare(support, settingsFile);
        VLBoxStore::instance().box("auth").put("auth_1", ordered_json{{"uuid", "auth_1"}});
        VLSettingsStore::instance().write("velmora/auth_uuid", "auth_1");
        QCOMPARE(modeOf(support), 0700);
        for (const QString &file : files + QStringList{settingsFile})
            QCOMPARE(modeOf(file), 0600);
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
        QVERIFY(::chmod(QFile::encodeName(settingsFile).constData(), 0644) == 0);
        VLSettingsStore::instance().init(settingsFile);
        VLSettingsStore::instance().write("velmora/auth_uuid", "auth_2");
        QCOMPARE(modeOf(settingsFile), 0600);
        QCOMPARE(VLSettingsStore::instance().read("velmora/auth_uuid").toString(), QStringLiteral("auth_2"));

        QVERIFY(::chmod(QFile::encodeName(support).constData(), 0755) == 0);
        for (const QString &file : files) {
            QFile f(file);
            if (!f.exists())
                QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
        }
        VLBoxStore::instance().init(support);
        ::umask(oldMask);
        QCOMPARE(modeOf(support), 0700);
        for (const QString &file : files)
            QCOMPARE(modeOf(file), 0600);
        QVERIFY(VLBoxStore::instance().openBox("auth").contains("auth_1"));
    }

    void registryKeepsTheFirstPermanentInstance()
    {
        VLRegistry &r = VLRegistry::instance();
        Counted::alive = 0;
        auto *first = r.put(std::make_unique<Counted>());
        auto *second = r.put(std::make_unique<Counted>());
        QCOMPARE(first, second);
        QCOMPARE(Counted::alive, 1);
        r.routeRemoved(QString()); // never drops a permanent one
        QCOMPARE(r.find<Counted>(), first);
    }

    void lazyInstancesBelongToTheirRoute()
    {
        VLRegistry &r = VLRegistry::instance();
        QString top = "/dashboard#1";
        r.setRouteProvider([&top] { return top; });
        Counted::alive = 0;
        Counted::built = 0;
        r.lazyPut<Counted>([] { return std::make_unique<Counted>(); });
        QCOMPARE(Counted::built, 0);
        Counted *a = r.find<Counted>();
        top = "/users_management#2";
        r.lazyPut<Counted>([] { return std::make_unique<Counted>(); }); // owner still on the stack: no change
        QCOMPARE(r.find<Counted>(), a);
        r.routeRemoved("/users_management#2");
        QCOMPARE(r.find<Counted>(), a);
        r.routeRemoved("/dashboard#1");
        QCOMPARE(Counted::alive, 0);
        top = "/dashboard#3";
        Counted *b = r.find<Counted>();
        QCOMPARE(b->id, 2);
        QCOMPARE(Counted::alive, 1);
    }

    void lookingUpAnUnregisteredTypeNamesIt()
    {
        try {
            VLRegistry::instance().find<Other>();
            QFAIL("no error");
        } catch (const std::logic_error &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains("Other"));
        }
    }

    void buildSettingsComeFromDefaultsFileAndEnvironment()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("velmora.conf");
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue("graphql/endpoint", "http://example.invalid/v1/graphql");
            file.setValue("graphql/admin_secret", "from-file");
            file.setValue("storage/port", "2200");
        }
        qputenv("VELMORA_HASURA_SECRET", "from-env");
        const VLBuildSettings s = VLBuildSettings::load(path);
        qunsetenv("VELMORA_HASURA_SECRET");
        QCOMPARE(s.graphqlEndpoint, QString("http://example.invalid/v1/graphql"));
        QCOMPARE(s.hasuraSecret, QString("from-env"));
        QCOMPARE(s.storagePort, 2200);
        QCOMPARE(s.localVersion, QString("0.1"));
        QCOMPARE(s.graphqlTimeoutMs, 30000);

        // Without $VELMORA_CONFIG the file is velmora/velmora.conf in the user's configuration
        // folder, whatever the application is called.
        qputenv("VELMORA_CONFIG", path.toUtf8());
        QCOMPARE(VLBuildSettings::defaultConfigPath(), path);
        qunsetenv("VELMORA_CONFIG");
        QCOMPARE(VLBuildSettings::defaultConfigPath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velmora/velmora.conf");
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return childMain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QStandardPaths::setTestModeEnabled(true);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
