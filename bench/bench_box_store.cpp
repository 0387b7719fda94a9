// How long a company-sized box takes to write and to read back in one query.
#include "platform/vl_box_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using nlohmann::ordered_json;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    VLBoxStore &store = VLBoxStore::instance();
    store.init(dir.path());
    VLBox &box = store.openBox(QStringLiteral("customers"));
    QTextStream out(stdout);

    QElapsedTimer timer;
    timer.start();
    std::vector<std::pair<QString, ordered_json>> entries;
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("cus_%1").arg(i, 8, 10, QLatin1Char('0'));
        entries.emplace_back(key, ordered_json{{"uuid", key.toStdString()}, {"name", "Customer"}, {"synchronized_in", "2024-03-05T08:09:10.123456"}});
    }
    box.putAll(entries);
    out << "put " << count << " entries in one transaction: " << timer.elapsed() << " ms\n";

    timer.restart();
    for (int i = 0; i < 200; ++i)
        box.put(QStringLiteral("single_%1").arg(i), ordered_json{{"n", i}});
    out << "put 200 entries one by one: " << timer.elapsed() << " ms\n";

    timer.restart();
    const auto values = box.values();
    out << "read " << values.size() << " entries in one query: " << timer.elapsed() << " ms\n";
    store.close();
    return 0;
}
