// The search as the user meets it, over 100,000 role names and over 100,000 customers: the real
// search view (field, filter model, grid of tiles) shown in a window, its list replaced as a sync
// replaces it, then queries typed key by key.
//   - the index: made when the list changes, in slices between events; the longest stretch of
//     work the event loop did at once meanwhile (target 50 ms);
//   - the first keystroke once the list has settled, and every keystroke after it, each from the
//     key press to the results painted (target 16 ms, a frame);
//   - for comparison, a plain case-insensitive substring scan of the same texts.
// Times are the window thread's processor time, best of a few rounds.
//   ./bench/bench_search [count]
#include "models/vl_customer_name.h"
#include "screens/shared/vl_record_list_model.h"
#include "screens/shared/vl_record_search_view.h"
#include "screens/shared/vl_search_filter_model.h"
#include "vl_bench.h"
#include "vl_bench_records.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 3;

// A list model as the list pages have it (VLShownListModel): rows read from the list in place,
// reset when the list is replaced.
class ListModel final : public VLRecordListModel {
public:
    explicit ListModel(std::vector<QString> titles)
        : m_titles(std::move(titles))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_titles.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.row() < 0 || index.row() >= int(m_titles.size()))
            return {};
        const QString &title = m_titles[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case TitleRole:
        case SearchTextRole:
            return title;
        case UuidRole:
            return QStringLiteral("uuid_%1").arg(index.row());
        default:
            return {};
        }
    }
    int rowOf(const QString &) const override { return -1; }

    // The list replaced by a new one (the same records again, as a sync with nothing new leaves it).
    void replace()
    {
        beginResetModel();
        endResetModel();
    }

    const std::vector<QString> &titles() const { return m_titles; }

private:
    std::vector<QString> m_titles;
};

// Whether the grid painted since the last look.
class PaintSeen : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
    bool seen = false;
};

// The longest single turn of the event loop, in ms, until `done`.
double longestTurnUntil(const std::function<bool()> &done)
{
    double longest = 0;
    while (!done()) {
        const double start = vlbench::threadCpuMs();
        QCoreApplication::processEvents();
        longest = std::max(longest, vlbench::threadCpuMs() - start);
    }
    return longest;
}

// One key press into the field, and the turns of the event loop until the results are painted.
double keystrokeMs(QLineEdit *field, PaintSeen &paint, Qt::Key key, char text)
{
    paint.seen = false;
    const double start = vlbench::threadCpuMs();
    if (text)
        QTest::keyClick(field, text);
    else
        QTest::keyClick(field, key);
    for (int i = 0; i < 50 && !paint.seen; ++i)
        QCoreApplication::processEvents();
    return vlbench::threadCpuMs() - start;
}

void measure(const char *kind, std::vector<QString> titles, const std::vector<QString> &queries)
{
    std::printf("%s search over %zu records\n", kind, titles.size());
    ListModel source(std::move(titles));
    VLRecordSearchOptions options;
    options.titleKey = QStringLiteral("Search");
    VLRecordSearchView view(&source, options);
    view.resize(1280, 800);
    view.show();
    PaintSeen paint;
    view.grid()->viewport()->installEventFilter(&paint);
    QLineEdit *field = view.field()->lineEdit();
    VLSearchFilterModel *results = view.results();
    longestTurnUntil([&] { return results->isIndexed(); });

    double bestStall = 1e9;
    double bestReplace = 1e9;
    double bestFirst = 1e9;
    double bestSlowest = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        view.clear();
        QCoreApplication::processEvents();
        // The list changes; the index is made while the event loop goes on.
        const double replace = vlbench::bestMs(1, [&] { source.replace(); });
        const double stall = std::max(replace, longestTurnUntil([&] { return results->isIndexed(); }));
        bestReplace = std::min(bestReplace, replace);
        bestStall = std::min(bestStall, stall);
        double first = -1;
        double slowest = 0;
        for (const QString &query : queries) {
            for (const QChar c : query) {
                const double ms = keystrokeMs(field, paint, Qt::Key_unknown, char(c.unicode()));
                if (first < 0)
                    first = ms;
                slowest = std::max(slowest, ms);
            }
            // The hits as typed match a plain scan.
            std::size_t expected = 0;
            for (const QString &title : source.titles())
                expected += title.contains(query, Qt::CaseInsensitive) ? 1 : 0;
            if (std::size_t(results->rowCount()) != expected)
                std::printf("  MISMATCH for \"%s\": %d results, a scan finds %zu\n", qPrintable(query), results->rowCount(), expected);
            for (qsizetype i = 0; i < query.size(); ++i)
                slowest = std::max(slowest, keystrokeMs(field, paint, Qt::Key_Backspace, 0));
        }
        bestFirst = std::min(bestFirst, first);
        bestSlowest = std::min(bestSlowest, slowest);
    }
    const QString &longest = *std::max_element(queries.begin(), queries.end(),
                                               [](const QString &a, const QString &b) { return a.size() < b.size(); });
    const double scan = vlbench::bestMs(5, [&] {
        std::size_t hits = 0;
        for (const QString &title : source.titles())
            hits += title.contains(longest.left(1), Qt::CaseInsensitive) ? 1 : 0;
        if (hits == std::size_t(-1))
            std::printf("\n");
    });
    vlbench::printTime("the list replaced (the reset, and the first slice of the index)", bestReplace);
    vlbench::printRatio("longest stretch on the event loop while the index is made (ms)", bestStall, 50);
    vlbench::printRatio("first keystroke to painted results (ms)", bestFirst, 16);
    vlbench::printRatio("slowest keystroke to painted results (ms)", bestSlowest, 16);
    vlbench::printTime("for comparison: a plain scan of the texts for one letter", scan);
}

const char *const kWords[] = {"Accountant", "Manager", "Team Lead", "Trainee", "ACCOUNTS", "Sales", "Support",
                              "Administrator", "Payroll", "Warehouse"};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    if (only.isEmpty() || only == QLatin1String("roles")) {
        std::vector<QString> roles;
        roles.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            roles.push_back(QStringLiteral("%1 %2").arg(QString::fromLatin1(kWords[i % 10])).arg(i));
        measure("role", std::move(roles), {QStringLiteral("acc"), QStringLiteral("MAN"), QStringLiteral("ead 9"),
                                           QStringLiteral("99999"), QStringLiteral("zzz")});
    }
    if (only.isEmpty() || only == QLatin1String("customers")) {
        std::vector<QString> customers;
        customers.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            customers.push_back(getCustomerName(vlbench::sampleCustomer(i)));
        measure("customer", std::move(customers), {QStringLiteral("acme"), QStringLiteral("MUSTER9"),
                                                   QStringLiteral("gmbh 12"), QStringLiteral("99999"), QStringLiteral("zzz")});
    }
    return 0;
}
