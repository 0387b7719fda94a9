// The role search over a whole company's roles: 100,000 names, the shared search (its index, and
// the filter model the search pages use) against a plain case-insensitive substring scan of the
// same names. Prints the time per query and the ratio to the scan (target: at most 2).
//   ./bench/bench_role_search [count]
#include "screens/shared/vl_search_filter_model.h"
#include "screens/shared/vl_search_index.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringListModel>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const char *const kWords[] = {"Accountant", "Manager", "Team Lead", "Trainee", "ACCOUNTS", "Sales", "Support",
                              "Administrator", "Payroll", "Warehouse"};

// Median time of `runs` runs, in microseconds.
double medianMicros(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);

    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1 %2").arg(QString::fromLatin1(kWords[i % 10])).arg(i);
    const std::vector<QString> texts(names.cbegin(), names.cend());

    QElapsedTimer timer;
    timer.start();
    VLSearchIndex index;
    index.rebuild(texts);
    out << "index of " << count << " names made (once per change of the list): " << timer.elapsed() << " ms\n";

    QStringListModel source(names);
    VLSearchFilterModel filter;
    filter.setSearchRole(Qt::DisplayRole);
    filter.setSourceModel(&source);
    filter.setQuery(QStringLiteral("x")); // makes the filter's own index

    const int runs = 21;
    double worst = 0.0;
    for (const QString &query : {QStringLiteral("acc"), QStringLiteral("MAN"), QStringLiteral("ead 9"),
                                QStringLiteral("99999"), QStringLiteral("zzz")}) {
        std::size_t scanHits = 0;
        const double scan = medianMicros(runs, [&] {
            std::vector<int> hits;
            for (int i = 0; i < int(texts.size()); ++i) {
                if (texts[std::size_t(i)].contains(query, Qt::CaseInsensitive))
                    hits.push_back(i);
            }
            scanHits = hits.size();
        });
        std::size_t indexHits = 0;
        const double indexed = medianMicros(runs, [&] { indexHits = index.find(query).size(); });
        // The filter model as the search pages use it: a new query each time.
        const double filtered = medianMicros(runs, [&] {
            filter.setQuery(QString());
            filter.setQuery(query);
        });
        if (indexHits != scanHits || std::size_t(filter.rowCount()) != scanHits) {
            out << "MISMATCH for \"" << query << "\": scan " << scanHits << ", index " << indexHits << ", filter "
                << filter.rowCount() << "\n";
            return 1;
        }
        const double ratio = filtered / scan;
        worst = std::max(worst, ratio);
        out << "\"" << query << "\" (" << scanHits << " hits): scan " << qRound(scan) << " us, index "
            << qRound(indexed) << " us, filter model " << qRound(filtered) << " us; ratio filter/scan "
            << QString::number(ratio, 'f', 2) << ", index/scan " << QString::number(indexed / scan, 'f', 2) << "\n";
    }
    // After a change of the list the filter makes its index anew once, then scans it.
    const double afterChange = medianMicros(5, [&] {
        source.setStringList(names);
        filter.setQuery(QString());
        filter.setQuery(QStringLiteral("acc"));
    });
    out << "first query after a change of the list (index made anew, list model reset included): "
        << qRound(afterChange / 1000.0) << " ms\n";
    out << "worst ratio filter/scan: " << QString::number(worst, 'f', 2) << " (target <= 2) "
        << (worst <= 2.0 ? "OK" : "ABOVE TARGET") << "\n";
    return 0;
}
