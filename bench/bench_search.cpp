// The search as the user meets it, over 100,000 role names and over 100,000 customers: the real
// search view (field, filter model, grid of tiles) in the frame it has in the application (the
// desktop dialog over the list page; the phone page's scrolling column), its list replaced as a
// sync replaces it, then queries typed key by key.
//   - the index: made when the list changes, in slices between events; the longest stretch of
//     work the event loop did at once meanwhile (target 50 ms);
//   - the first keystroke once the list has settled, and every keystroke after it, each from the
//     key press until the window has nothing left to do: the results filtered, the tiles in sight
//     made, the frame sized for them, everything painted (target 16 ms, a frame);
//   - for comparison, a plain case-insensitive substring scan of the same texts.
// The customer search of the application is also measured as it is: the drop-down of every
// customer, open, with names typed into it (the list jumps to the first that starts with them),
// over records decoded from JSON as a sync leaves them.
// Times are the window thread's processor time, best of a few rounds (each keystroke of the typed
// sequence at its best).
//   ./bench/bench_search [roles|customers] [count]
#include "models/vl_customer_name.h"
#include "screens/home/roles/widgets/vl_role_search_content.h"
#include "screens/shared/vl_form_dialog.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_grid.h"
#include "screens/shared/vl_record_list_model.h"
#include "screens/shared/vl_record_search_view.h"
#include "screens/shared/vl_search_filter_model.h"
#include "theme/vl_platform_identify.h"
#include "vl_bench.h"
#include "vl_bench_records.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 5;

// A list model as the list pages have it (VLShownListModel): rows read from the list in place,
// reset when the list is replaced.
class ListModel final : public VLRecordListModel {
public:
    ListModel(std::vector<QString> titles, QString subtitle)
        : m_titles(std::move(titles))
        , m_subtitle(std::move(subtitle))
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
        case SubtitleRole:
            return m_subtitle;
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
    QString m_subtitle;
};

// The customers as the picker's model has them (VLShownListModel): each row read from the whole
// record where the list keeps it, its title made by the kind's rule when a view asks.
class CustomerModel final : public VLRecordListModel {
public:
    explicit CustomerModel(std::vector<VLCustomerModel> customers)
        : m_customers(std::move(customers))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_customers.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.row() < 0 || index.row() >= int(m_customers.size()))
            return {};
        const VLCustomerModel &customer = m_customers[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case TitleRole:
        case SearchTextRole:
            return m_title(customer);
        case UuidRole:
            return customer.uuid;
        default:
            return {};
        }
    }
    int rowOf(const QString &) const override { return -1; }

    QString titleAt(int row) const { return m_title(m_customers[std::size_t(row)]); }

    // The list replaced by a new one (the same records again, as a sync with nothing new leaves it).
    void replace()
    {
        beginResetModel();
        endResetModel();
    }

private:
    std::vector<VLCustomerModel> m_customers;
    // The picker shows a company by its name and a person by the first name.
    std::function<QString(const VLCustomerModel &)> m_title = [](const VLCustomerModel &c) {
        if (c.customer_type == QLatin1String("Company"))
            return c.company_name.value_or(QString());
        return c.personal_first_name.value_or(QString());
    };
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

// Turns of the event loop until it has nothing left to do. Views dropped meanwhile go as the
// running application's loop lets them go, between two turns.
void settle()
{
    QAbstractEventDispatcher *loop = QCoreApplication::eventDispatcher();
    for (int i = 0; i < 500; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!loop->processEvents(QEventLoop::AllEvents))
            return;
    }
}

// One key press into the field and everything it sets off, up to the results painted.
double keystrokeMs(QWidget *field, Qt::Key key, char text)
{
    const double start = vlbench::threadCpuMs();
    if (text)
        QTest::keyClick(field, text);
    else
        QTest::keyClick(field, key);
    settle();
    return vlbench::threadCpuMs() - start;
}

// Where the search view sits, as the application shows it on each form.
struct Frame {
    const char *name;
    bool desktop;
};

// The window with the search: the desktop dialog (a quarter of the window wide, as high as its
// content) over the list page it was opened from, whose grid shows through the dialog's barrier;
// or the phone page's column. The pointer rests on the search field, where the person clicked.
class SearchWindow {
public:
    SearchWindow(const Frame &frame, QAbstractItemModel *source, bool upperCaseTitles)
    {
        VLPlatformIdentify::setOverride(frame.desktop ? VLPlatformIdentify::Platform::Linux
                                                      : VLPlatformIdentify::Platform::Android);
        VLRecordSearchOptions options = VLRoleSearchContent::options(frame.desktop ? 2 : 4, 2);
        options.showBack = !frame.desktop;
        options.grid.tile.upperCaseTitle = upperCaseTitles;
        view = new VLRecordSearchView(source, options);
        window.resize(1280, 800);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        if (frame.desktop) {
            VLRecordGridOptions page = options.grid;
            page.desktopColumns = 6;
            column->addWidget(new VLPageColumn(VLRecordGrid::create(source, page, {})));
            overlay = new VLDialogOverlay(new VLFormDialog(view, 0.25), &window);
            overlay->setGeometry(window.rect());
        } else {
            column->addWidget(new VLPageColumn(view));
        }
        window.show();
        // The dialog has opened.
        longestTurnUntil([this] { return !overlay || !overlay->isOpening(); });
        settle();
        QTest::mouseClick(view->field()->lineEdit(), Qt::LeftButton);
        settle();
    }
    ~SearchWindow() { VLPlatformIdentify::setOverride(std::nullopt); }

    QWidget window;
    VLDialogOverlay *overlay = nullptr;
    VLRecordSearchView *view = nullptr;
};

void measure(const char *kind, const Frame &frame, const std::vector<QString> &titles, const QString &subtitle,
             bool upperCaseTitles, const std::vector<QString> &queries)
{
    std::printf("%s search over %zu records, %s\n", kind, titles.size(), frame.name);
    ListModel source(titles, subtitle);
    SearchWindow shown(frame, &source, upperCaseTitles);
    VLRecordSearchView &view = *shown.view;
    QLineEdit *field = view.field()->lineEdit();
    VLSearchFilterModel *results = view.results();
    longestTurnUntil([&] { return results->isIndexed(); });

    double bestStall = 1e9;
    double bestReplace = 1e9;
    // Each keystroke of the sequence at its best over the rounds: the same keys are typed in every
    // round, so a moment when the machine was busy elsewhere does not decide the slowest one.
    std::vector<double> best;
    const auto keep = [&best](std::size_t at, double ms) {
        if (at >= best.size())
            best.resize(at + 1, 1e9);
        best[at] = std::min(best[at], ms);
    };
    for (int round = 0; round < kRounds; ++round) {
        view.clear();
        settle();
        // The list changes; the index is made while the event loop goes on.
        const double replace = vlbench::bestMs(1, [&] { source.replace(); });
        const double stall = std::max(replace, longestTurnUntil([&] { return results->isIndexed(); }));
        settle();
        bestReplace = std::min(bestReplace, replace);
        bestStall = std::min(bestStall, stall);
        std::size_t at = 0;
        for (const QString &query : queries) {
            for (const QChar c : query)
                keep(at++, keystrokeMs(field, Qt::Key_unknown, char(c.unicode())));
            // The hits as typed match a plain scan, and the first tile shows the first of them.
            std::vector<int> expected;
            for (std::size_t i = 0; i < source.titles().size(); ++i) {
                if (source.titles()[i].contains(query, Qt::CaseInsensitive))
                    expected.push_back(int(i));
            }
            if (std::size_t(results->rowCount()) != expected.size())
                std::printf("  MISMATCH for \"%s\": %d results, a scan finds %zu\n", qPrintable(query),
                            results->rowCount(), expected.size());
            if (!expected.empty()) {
                const VLRecordTileWidget *tile = VLRecordGrid::tileAt(view.grid(), 0);
                const QString title = source.titles()[std::size_t(expected.front())];
                if (!tile || tile->shownTitle() != (upperCaseTitles ? title.toUpper() : title))
                    std::printf("  MISMATCH for \"%s\": the first tile does not show \"%s\"\n", qPrintable(query),
                                qPrintable(title));
            }
            for (qsizetype i = 0; i < query.size(); ++i)
                keep(at++, keystrokeMs(field, Qt::Key_Backspace, 0));
        }
    }
    const double bestFirst = best.front();
    const double bestSlowest = *std::max_element(best.begin(), best.end());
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

// The customer search as the application has it: the drop-down of every customer, by the name
// it shows for each, in the desktop dialog over the customers page. The list is open and names are
// typed into it, each from the top of the list: it moves to the first entry that starts with what
// was typed so far, or stays where it is when none does (the whole list looked through).
void measurePicker(std::vector<VLCustomerModel> customers, const std::vector<QString> &queries)
{
    std::printf("customer picker over %zu records, desktop dialog\n", customers.size());
    VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
    CustomerModel source(std::move(customers));
    QWidget window;
    window.resize(1280, 800);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    VLRecordGridOptions page;
    column->addWidget(new VLPageColumn(VLRecordGrid::create(&source, page, {})));
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(10, 10, 10, 10);
    // As the customer search gives it to its picker.
    source.indexTitles();
    auto *picker = new VLDropDownWidget({}, QStringLiteral("Anna Berg"), QVariant());
    picker->setSourceModel(&source, VLRecordListModel::UuidRole);
    rows->addWidget(picker);
    rows->addStretch(1);
    auto *overlay = new VLDialogOverlay(new VLFormDialog(content, 0.25), &window);
    overlay->setGeometry(window.rect());
    window.show();
    longestTurnUntil([overlay, &source] { return !overlay->isOpening() && source.titlesIndexed(); });
    settle();
    QTest::mouseClick(picker, Qt::LeftButton);
    settle();
    QAbstractItemView *list = picker->view();
    if (!list->isVisible())
        std::printf("  MISMATCH: the list did not open\n");

    std::vector<double> best;
    double bestStall = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        // The list changes while the list is open; its texts are kept again between events.
        const double replace = vlbench::bestMs(1, [&] { source.replace(); });
        bestStall = std::min(bestStall, std::max(replace, longestTurnUntil([&] { return source.titlesIndexed(); })));
        settle();
        std::size_t at = 0;
        for (const QString &query : queries) {
            // A new search from the top of the list.
            list->keyboardSearch(QString());
            list->setCurrentIndex(source.index(0));
            settle();
            for (const QChar c : query) {
                const double ms = keystrokeMs(list, Qt::Key_unknown, char(c.unicode()));
                if (at >= best.size())
                    best.resize(at + 1, 1e9);
                best[at] = std::min(best[at], ms);
                ++at;
            }
            // The list stands on the first name that starts with the query, as a scan finds it.
            int expected = 0;
            for (int i = 0; i < source.rowCount(); ++i) {
                if (source.titleAt(i).startsWith(query, Qt::CaseInsensitive)) {
                    expected = i;
                    break;
                }
            }
            if (list->currentIndex().row() != expected)
                std::printf("  MISMATCH for \"%s\": the list stands on row %d, a scan finds %d\n", qPrintable(query),
                            list->currentIndex().row(), expected);
        }
    }
    picker->hidePopup();
    VLPlatformIdentify::setOverride(std::nullopt);
    vlbench::printRatio("longest stretch on the event loop while its texts are kept (ms)", bestStall, 50);
    vlbench::printRatio("first keystroke to painted list (ms)", best.front(), 16);
    vlbench::printRatio("slowest keystroke to painted list (ms)", *std::max_element(best.begin(), best.end()), 16);
}

const char *const kWords[] = {"Accountant", "Manager", "Team Lead", "Trainee", "ACCOUNTS", "Sales", "Support",
                              "Administrator", "Payroll", "Warehouse"};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const Frame frames[] = {{"desktop dialog", true}, {"phone page", false}};

    if (only.isEmpty() || only == QLatin1String("roles")) {
        std::vector<QString> roles;
        roles.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            roles.push_back(QStringLiteral("%1 %2").arg(QString::fromLatin1(kWords[i % 10])).arg(i));
        for (const Frame &frame : frames)
            measure("role", frame, roles, QStringLiteral("5 Permissions"), true,
                    {QStringLiteral("acc"), QStringLiteral("MAN"), QStringLiteral("ead 9"), QStringLiteral("99999"),
                     QStringLiteral("zzz")});
    }
    if (only.isEmpty() || only == QLatin1String("customers")) {
        std::vector<QString> customers;
        customers.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            customers.push_back(getCustomerName(vlbench::sampleCustomer(i)));
        for (const Frame &frame : frames)
            measure("customer", frame, customers, QString(), false,
                    {QStringLiteral("acme"), QStringLiteral("MUSTER9"), QStringLiteral("gmbh 12"),
                     QStringLiteral("99999"), QStringLiteral("zzz")});
        std::vector<VLCustomerModel> records;
        records.reserve(std::size_t(count));
        // Read from their JSON as a load or sync gives them: each record's texts where the decoding
        // put them, not side by side.
        for (int i = 0; i < count; ++i)
            records.push_back(VLCustomerModel::fromJson(vlbench::sampleCustomer(i).toJson()));
        measurePicker(std::move(records), {QStringLiteral("acme gmbh 9"), QStringLiteral("max"), QStringLiteral("q"),
                                   QStringLiteral("zz"), QStringLiteral("acme gmbh 99999")});
    }
    return 0;
}
