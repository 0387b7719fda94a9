// The role search over a whole company's roles: 100,000 names, through the filter model the search
// pages use (its index made once per change of the list), against the floor of a plain
// case-insensitive substring scan of the same names.
//   ./bench/bench_role_search [count]
#include "screens/shared/vl_search_filter_model.h"
#include "screens/shared/vl_search_index.h"

#include "vl_bench.h"

#include <QCoreApplication>
#include <QStringListModel>

#include <vector>

namespace {

const char *const kWords[] = {"Accountant", "Manager", "Team Lead", "Trainee", "ACCOUNTS", "Sales", "Support",
                              "Administrator", "Payroll", "Warehouse"};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1 %2").arg(QString::fromLatin1(kWords[i % 10])).arg(i);
    const std::vector<QString> texts(names.cbegin(), names.cend());

    QStringListModel source(names);
    VLSearchFilterModel filter;
    filter.setSearchRole(Qt::DisplayRole);
    filter.setSourceModel(&source);

    vlbench::printHeading(qPrintable(QStringLiteral("role search over %1 names").arg(count)));
    const int runs = 15;
    for (const QString &query : {QStringLiteral("acc"), QStringLiteral("MAN"), QStringLiteral("ead 9"),
                                 QStringLiteral("99999"), QStringLiteral("zzz")}) {
        std::size_t scanHits = 0;
        const auto [filtered, scan] = vlbench::bestPairMs(
            runs,
            [&] {
                // A new query, as typed into the search field.
                filter.setQuery(query);
            },
            [&] {
                std::vector<int> hits;
                for (int i = 0; i < int(texts.size()); ++i) {
                    if (texts[std::size_t(i)].contains(query, Qt::CaseInsensitive))
                        hits.push_back(i);
                }
                scanHits = hits.size();
            },
            [&] { filter.setQuery(QString()); });
        filter.setQuery(query);
        if (std::size_t(filter.rowCount()) != scanHits) {
            std::printf("MISMATCH for \"%s\": scan %zu, filter %d\n", qPrintable(query), scanHits, filter.rowCount());
            return 1;
        }
        const QString what = QStringLiteral("search \"%1\" (%2 hits)").arg(query).arg(scanHits);
        vlbench::printAgainstFloor(qPrintable(what), filtered, "plain substring scan", scan, 2.0);
    }

    // After a change of the list the filter makes its index anew once (for information).
    const double afterChange = vlbench::bestMs(5, [&] {
        filter.setQuery(QString());
        source.setStringList(names);
        filter.setQuery(QStringLiteral("acc"));
    });
    vlbench::printTime("first search after the list changed (index made anew)", afterChange);
    VLSearchIndex index;
    vlbench::printTime("index of the names alone", vlbench::bestMs(5, [&] { index.rebuild(texts); }));
    return 0;
}
