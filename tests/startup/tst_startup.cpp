#include "platform/vl_box_store.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "vl_startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using nlohmann::ordered_json;

namespace {

// Runs start-up in a folder and writes or reads one value: used by the test in a second process,
// so "written before a restart, read after it" is checked across real process boundaries.
int childMain(const QString &mode, const QString &dir)
{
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
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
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

    void damagedFilesStopStartUpNamingTheFile_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("box store") << "box";
        QTest::newRow("settings") << "settings";
    }

    void damagedFilesStopStartUpNamingTheFile()
    {
        QFETCH(QString, which);
        QTemporaryDir dir;
        const QString support = dir.filePath("support");
        const QString settingsFile = dir.filePath("settings.ini");
        QDir().mkpath(support);
        QString damaged;
        if (which == "box") {
            damaged = support + "/velmora_boxes.sqlite";
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\x5a'));
        } else {
            damaged = settingsFile;
            QFile f(damaged);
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
            QVERIFY2(QString::fromUtf8(e.what()).contains(damaged), e.what());
        }
        if (which == "settings" && !threw && QFileInfo(damaged).isReadable())
            QSKIP("running as a user that reads files without permission (root)");
        QVERIFY(threw);
        QVERIFY(!VLBoxStore::instance().isOpen("customers"));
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
