// Long lists on the window's thread, over 100,000 customers, as the list page shows them:
//   - the customer picker (the type-ahead list of the customer search): a click on the closed
//     field until the open list is painted; floor: a plain list view of one-line rows of the same
//     height over the same rows, shown (Qt lays out every row of a list it shows, which over
//     100,000 rows is most of the cost, and no picker over them can do less; target: at most 3
//     times the floor);
//   - the list page in the desktop form (grid, table) and the phone form (grid, one-line list)
//     with the real cards: the page's scroll bar set to its end, and the scroll bar's handle
//     dragged from the top to the end in 40 moves, each move until the window is idle and
//     painted (the whole drag's time, and its longest move printed); floor: one page further
//     down on a page of 1,000 customers, a screenful of new cards, for the end; and for the
//     drag, 40 such page downs one after the other, as each of its moves brings a screenful of
//     new cards: a single page down of the phone's list takes under a millisecond, where one
//     busy moment of the machine moved the drag's longest move over it by half its target
//     (target: at most 3 times the floor).
//   - the online save of one customer, an edit and an add, and the delete of one, with the
//     customers controller over that page in the desktop grid: from the save until the window is
//     idle and painted again (target: longest stall 50 ms).
//   - the same saves in offline mode, the box holding the company and the server failing every
//     request: in wall time from the save until the window is idle and painted with the saved
//     record in the list and the refresh the save started has ended; floor: the online save of
//     the same kind measured the same way, plus a raw SQLite write of the record in one
//     transaction to the same store (target: at most 3 times the floor; longest stall 50 ms).
// Every figure also prints the longest stall in ms (target 50 ms). Times are the window thread's
// processor time, best of a few rounds.
//   ./bench/bench_lists [count] [saves: only the online and offline saves]
#include "controllers/customers/vl_costumers_controller.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/customer/vl_i_customer_hasura_repository_interface.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/shared/vl_record_list_model.h"
#include "screens/shared/vl_shown_list_model.h"
#include "screens/shared/vl_record_list_page.h"
#include "theme/vl_platform_identify.h"
#include "vl_bench.h"
#include "vl_bench_loop.h"
#include "vl_bench_floors.h"
#include "vl_bench_records.h"
#include "widgets/cards/customers/vl_customer_grid_card_widget.h"
#include "widgets/cards/customers/vl_customer_horizontal_card_widget.h"
#include "widgets/charts/table_cards/vl_table_customer_card_widget.h"
#include "widgets/charts/table_cards/vl_table_row_card.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/input_fields/vl_dropdown_widget.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 3;

// The customers as the list page's model has them: each row read from the record in place.
class CustomerModel final : public VLRecordListModel {
public:
    explicit CustomerModel(int count)
    {
        m_customers.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            m_customers.push_back(vlbench::sampleCustomer(i));
            // No server here: the cards show initials instead of asking for pictures.
            m_customers.back().image.reset();
        }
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
            return customer.personal_first_name.value_or(customer.company_name.value_or(QString()));
        case UuidRole:
            return customer.uuid;
        default:
            return {};
        }
    }
    int rowOf(const QString &) const override { return -1; }
    const VLCustomerModel &at(int row) const { return m_customers[std::size_t(row)]; }

private:
    std::vector<VLCustomerModel> m_customers;
};

using vlbench::settle;

// Turns of the event loop, waiting for events, while work started and not awaited (the refresh
// after a save) runs; then until idle. The longest turn in ms.
double settleAll()
{
    QAbstractEventDispatcher *loop = QCoreApplication::eventDispatcher();
    double longest = 0;
    while (vlDetachedRunning() > 0) {
        const double start = vlbench::threadCpuMs();
        loop->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        longest = std::max(longest, vlbench::threadCpuMs() - start);
    }
    return std::max(longest, settle());
}

// Something done to the window and everything it sets off until it is idle and painted: the
// longest single stretch on the window's thread, in ms.
template<typename Act>
double stallOf(Act &&act)
{
    const double start = vlbench::threadCpuMs();
    act();
    const double acted = vlbench::threadCpuMs() - start;
    return std::max(acted, settle());
}

// The same, all its turns: the window thread's whole processor time until idle and painted, in ms.
template<typename Act>
double workOf(Act &&act)
{
    const double start = vlbench::threadCpuMs();
    act();
    settle();
    return vlbench::threadCpuMs() - start;
}

double pickerOpenMs(int count)
{
    CustomerModel source(count);
    source.indexTitles();
    QWidget window;
    window.resize(600, 700);
    auto *column = new QVBoxLayout(&window);
    auto *picker = new VLDropDownWidget({}, QStringLiteral("Anna Berg"), QVariant());
    picker->setSourceModel(&source, VLRecordListModel::UuidRole);
    column->addWidget(picker);
    column->addStretch(1);
    window.show();
    while (!source.titlesIndexed())
        settle();
    settle();
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        best = std::min(best, stallOf([&] { QTest::mouseClick(picker, Qt::LeftButton); }));
        if (!picker->view()->isVisible())
            std::printf("  MISMATCH: the list did not open\n");
        picker->hidePopup();
        settle();
    }
    return best;
}

// The list page of the customers with their real cards and rows, in a window of the size given.
class ListWindow {
public:
    using RecordAt = std::function<const VLCustomerModel &(int row)>;

    ListWindow(int count, bool desktop, bool listMode, QSize size)
        : ListWindow(new CustomerModel(count), desktop, listMode, size)
    {
    }
    ListWindow(CustomerModel *rows, bool desktop, bool listMode, QSize size)
        : ListWindow(rows, [rows](int row) -> const VLCustomerModel & { return rows->at(row); }, desktop, listMode, size)
    {
    }
    // Over any model of customers; `at` gives the record of a row.
    ListWindow(VLRecordListModel *rows, RecordAt at, bool desktop, bool listMode, QSize size)
    {
        VLPlatformIdentify::setOverride(desktop ? VLPlatformIdentify::Platform::Linux
                                                : VLPlatformIdentify::Platform::Android);
        VLRecordListPageOptions options;
        options.model = rows;
        options.title = QStringLiteral("Manage Customers");
        options.listMode = [listMode] { return listMode; };
        for (const char *title : {"ID", "Name", "Contact", "E-Mail", "Balance", "Last Login"})
            options.table.columns << VLRecordTableColumn{QString::fromLatin1(title)};
        options.table.columns << VLRecordTableColumn{QStringLiteral("Action"), VLOptionFilterTable::Alignment::end};
        options.table.rowHeight = VLTableRowCard::rowHeight;
        options.tableRow = [at](const QModelIndex &row, const QList<QWidget *> &buttons) -> QWidget * {
            return new VLTabletCustomerCardWidget(at(row.row()), buttons);
        };
        options.list.mobileColumns = 1;
        options.list.aspectRatio =
            double(VLCustomerHorizontalCardWidget::cardWidth) / VLCustomerHorizontalCardWidget::cardHeight;
        options.list.spacing = 15;
        options.list.tileBuilder = [at](const QModelIndex &row) -> QWidget * {
            return new VLCustomerHorizontalCardWidget(at(row.row()), {});
        };
        options.grid.aspectRatio = 275.0 / 267.0;
        options.grid.mobileAspectRatio = 170.0 / 205.0;
        options.grid.spacing = 15;
        options.grid.tileBuilder = [at, desktop](const QModelIndex &row) -> QWidget * {
            if (desktop)
                return new VLCustomerGridCardWidget(at(row.row()), 275, 267, 45, {});
            return new VLCustomerGridCardWidget(at(row.row()), 170, 205, 30, {});
        };
        options.frame = [](QWidget *body) { return body; };
        page = new VLRecordListPage(options);
        window.resize(size);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page);
        window.show();
        settle();
        settle();
    }
    ~ListWindow() { VLPlatformIdentify::setOverride(std::nullopt); }

    // The scroll bar that moves the list: the shown one with the longest range.
    QScrollBar *bar() const
    {
        QScrollBar *found = nullptr;
        for (QScrollBar *bar : page->findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Vertical && bar->isVisible() && (!found || bar->maximum() > found->maximum()))
                found = bar;
        }
        return found;
    }

    // Whether the last customer's card or row is built and lies inside the window.
    bool showsLast() const
    {
        VLVirtualItemView *rows = page->view();
        if (!rows)
            return false;
        QWidget *last = rows->itemWidget(rows->itemCount() - 1);
        return last && last->isVisible()
               && window.rect().contains(QRect(last->mapTo(&window, QPoint(0, 0)), last->size()));
    }

    QWidget window;
    VLRecordListPage *page = nullptr;
};

// The moves of a drag, and the page downs of its floor.
constexpr int kSteps = 40;

struct Scrolled {
    double toEnd = 1e9;
    // The drag's longest move, and all its moves.
    double drag = 1e9;
    double dragTotal = 1e9;
};

Scrolled scrollAndDrag(int count, bool desktop, bool listMode, QSize size)
{
    Scrolled best;
    for (int round = 0; round < kRounds; ++round) {
        ListWindow shown(count, desktop, listMode, size);
        QScrollBar *bar = shown.bar();
        if (!bar) {
            std::printf("  MISMATCH: no scroll bar\n");
            return best;
        }
        best.toEnd = std::min(best.toEnd, stallOf([&] { bar->setValue(bar->maximum()); }));
        // A fitted page finds its end again once it has been laid out at it.
        for (int i = 0; i < 5 && bar->value() != bar->maximum(); ++i)
            stallOf([&] { bar->setValue(bar->maximum()); });
        if (!shown.showsLast())
            std::printf("  MISMATCH: the end shows no last record\n");
        bar->setValue(0);
        settle();
        // The handle pressed and drawn to the end of the bar in 40 moves.
        const QPoint from = vlbench::handleCentre(bar);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
        double longest = 0;
        double total = 0;
        for (int step = 1; step <= kSteps; ++step) {
            const QPoint to(from.x(), from.y() + (bar->height() - from.y()) * step / kSteps);
            double stall = 0;
            total += workOf([&] { stall = stallOf([&] { QTest::mouseMove(bar, to); }); });
            longest = std::max(longest, stall);
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(from.x(), bar->height() - 1));
        settle();
        if (bar->value() == 0)
            std::printf("  MISMATCH: the drag did not move the list\n");
        best.drag = std::min(best.drag, longest);
        best.dragTotal = std::min(best.dragTotal, total);
    }
    return best;
}

// A screenful of new cards at a time: 40 pages further down a page of 1,000 customers, each
// until the window is idle and painted, back at the top (untimed) when the end is reached; the
// time of all 40, best of a few rounds.
struct PageDowns {
    // The longest turn of one, at its best.
    double stall = 1e9;
    // All 40.
    double total = 1e9;
};

PageDowns pageDownsFloor(bool desktop, bool listMode, QSize size)
{
    PageDowns best;
    for (int round = 0; round < kRounds; ++round) {
        ListWindow shown(1000, desktop, listMode, size);
        QScrollBar *bar = shown.bar();
        if (!bar)
            return best;
        double total = 0;
        for (int step = 0; step < kSteps; ++step) {
            if (bar->value() == bar->maximum()) {
                bar->setValue(0);
                settle();
            }
            double stall = 0;
            total += workOf([&] { stall = stallOf([&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }); });
            best.stall = std::min(best.stall, stall);
        }
        best.total = std::min(best.total, total);
    }
    return best;
}


// The server's side of a save: the company's list, and every write accepted at once with the
// record sent; or, failing, every request answered with an error.
class Server final : public VLICustomerHasuraRepositoryInterface {
public:
    explicit Server(int count, bool failing = false)
        : m_count(count)
        , m_failing(failing)
    {
    }
    QCoro::Task<VLServerRecord<VLCustomerModel>> getCustomer(QString) override
    {
        co_return m_failing ? VLServerRecord<VLCustomerModel>::failed() : VLServerRecord<VLCustomerModel>{};
    }
    QCoro::Task<VLServerListRead<VLCustomerModel>> getAllCustomers(QString, VLKnownRecords<VLCustomerModel>) override
    {
        if (m_failing)
            co_return VLServerListRead<VLCustomerModel>(VLLoadFailure::ErrorAnswer);
        VLServerList<VLCustomerModel> list;
        list.records.handles().reserve(std::size_t(m_count));
        for (int i = 0; i < m_count; ++i) {
            VLCustomerModel customer = vlbench::sampleCustomer(i);
            customer.image.reset();
            list.records.handles().push_back(std::make_shared<const VLCustomerModel>(std::move(customer)));
        }
        co_return list;
    }
    QCoro::Task<VLServerRecord<VLCustomerModel>> addCustomer(VLCustomerModel customer) override
    {
        co_return m_failing ? VLServerRecord<VLCustomerModel>::failed(VLLoadFailure::ErrorAnswer) : VLServerRecord<VLCustomerModel>{std::move(customer)};
    }
    QCoro::Task<VLServerRecord<VLCustomerModel>> editCustomer(VLCustomerModel edited, VLCustomerModel) override
    {
        co_return m_failing ? VLServerRecord<VLCustomerModel>::failed(VLLoadFailure::ErrorAnswer) : VLServerRecord<VLCustomerModel>{std::move(edited)};
    }
    QCoro::Task<VLServerDelete> deleteCustomer(VLCustomerModel) override
    {
        co_return m_failing ? VLServerDelete::ErrorAnswer : VLServerDelete::Deleted;
    }

private:
    int m_count;
    bool m_failing;
};

class Context final : public VLListContext {
public:
    explicit Context(bool offline)
        : m_offline(offline)
    {
    }
    bool offlineMode() const override { return m_offline; }
    bool connected() const override { return true; }
    QString companyUuid() const override { return QStringLiteral("company_9"); }

private:
    bool m_offline;
};

// The person's answer to the delete's question: yes, at once.
class Confirming final : public VLUserMessages {
public:
    void showMessage(const QString &, const QString &, const VLTranslationParams &) override {}
    QCoro::Task<> message(QString, QString, VLTranslationParams) override { co_return; }
    QCoro::Task<std::optional<bool>> confirm(QString, QString, VLTranslationParams, QString, QString) override
    {
        co_return true;
    }
    void showNotPermission() override {}
};

struct Saves {
    double edit = 1e9;
    double add = 1e9;
    double remove = 1e9;
    // Wall time from the save until the window is idle and painted and the refresh it started
    // has ended.
    double editMs = 1e9;
    double addMs = 1e9;
};

// An online save of one customer as its form makes it, with the customers page in the desktop
// grid over the controller's list: the longest stretch from the save until the window is idle and
// painted again, best of a few rounds.
Saves onlineSaves(int count)
{
    // The box stays empty online; the controller's repository only needs it open.
    QTemporaryDir dir;
    VLBoxStore::instance().init(dir.path());
    VLBoxStore::instance().openBox(QStringLiteral("customers"));
    VLCustomersController::Parts parts;
    parts.hasuraRepository = std::make_unique<Server>(count);
    parts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
    parts.context = std::make_unique<Context>(false);
    VLCustomersController customers(std::move(parts));
    QCoro::waitFor(customers.getData());
    VLRegistry::instance().put<VLUserMessages>(std::make_unique<Confirming>());
    VLCustomerScreens::Model *rows = VLCustomerScreens::newModel(&customers, nullptr);
    ListWindow shown(
        rows, [rows](int row) -> const VLCustomerModel & { return *rows->recordAt(row); }, true, false, {1400, 900});
    // The form hands the saved copy back as its JSON.
    auto save = [&customers](VLCustomerModel record, bool editing) {
        const QString uuid = record.uuid;
        const VLWriteOutcome outcome = QCoro::waitFor(editing ? customers.editCustomer(std::move(record))
                                                              : customers.addCustomer(std::move(record)));
        const std::optional<VLCustomerModel> saved = customers.findShown(uuid);
        if (outcome != VLWriteOutcome::Done || !saved)
            std::printf("  MISMATCH: the save did not land\n");
        (void)QString::fromStdString(saved ? saved->toJson().dump() : std::string());
    };
    Saves best;
    for (int round = 0; round < kRounds; ++round) {
        // One from the middle of the list, as one picked on a page is.
        VLCustomerModel edited = customers.shown()[std::size_t(count / 2 + round)];
        edited.personal_last_name = vlbench::n("Saved ", round);
        double stall = 0;
        best.editMs = std::min(best.editMs, vlbench::wallMs([&] {
            stall = std::max(stallOf([&] { save(std::move(edited), true); }), settleAll());
        }));
        best.edit = std::min(best.edit, stall);
        VLCustomerModel added = vlbench::sampleCustomer(count + round);
        added.uuid = vlbench::n("added_", round);
        added.image.reset();
        best.addMs = std::min(best.addMs, vlbench::wallMs([&] {
            stall = std::max(stallOf([&] { save(std::move(added), false); }), settleAll());
        }));
        best.add = std::min(best.add, stall);
        // One deleted from the middle of the list, as its card's menu deletes it once confirmed.
        VLCustomerModel deleted = customers.shown()[std::size_t(count / 3 + round)];
        const QString gone = deleted.uuid;
        stall = std::max(stallOf([&] {
                             if (QCoro::waitFor(customers.deleteCustomer(std::move(deleted))) != VLWriteOutcome::Done
                                 || customers.findShown(gone))
                                 std::printf("  MISMATCH: the delete did not land\n");
                         }),
                         settleAll());
        best.remove = std::min(best.remove, stall);
    }
    VLRegistry::instance().reset();
    VLBoxStore::instance().close();
    return best;
}

struct OfflineSaves {
    double editMs = 1e9;
    double addMs = 1e9;
    double stall = 0;
    // The record written raw into a table of the same store, in one transaction.
    double writeMs = 1e9;
};

// An offline save of one customer as its form makes it, the box holding `count` customers and the
// server failing, with the customers page in the desktop grid over the controller's list: the wall
// time from the save until the window is idle and painted with the saved record in the list.
OfflineSaves offlineSaves(int count)
{
    QTemporaryDir dir;
    VLBoxStore::instance().init(dir.path());
    VLBoxStore::instance().openBox(QStringLiteral("customers"));
    {
        VLCustomerLocalDBRepository box;
        VLRecordList<VLCustomerModel>::Handles records;
        records.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            VLCustomerModel customer = vlbench::sampleCustomer(i);
            customer.image.reset();
            records.push_back(std::make_shared<const VLCustomerModel>(std::move(customer)));
        }
        box.addAbsent(std::move(records));
    }
    VLCustomersController::Parts parts;
    parts.hasuraRepository = std::make_unique<Server>(count, true);
    parts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
    parts.context = std::make_unique<Context>(true);
    VLCustomersController customers(std::move(parts));
    QCoro::waitFor(customers.getData());
    VLCustomerScreens::Model *rows = VLCustomerScreens::newModel(&customers, nullptr);
    ListWindow shown(
        rows, [rows](int row) -> const VLCustomerModel & { return *rows->recordAt(row); }, true, false, {1400, 900});
    if (customers.shown().size() != std::size_t(count))
        std::printf("  MISMATCH: %zu customers shown\n", customers.shown().size());
    auto save = [&customers](VLCustomerModel record, bool editing) {
        const QString uuid = record.uuid;
        const VLTimestamp before = VLTimestamp::now();
        const VLWriteOutcome outcome = QCoro::waitFor(editing ? customers.editCustomer(std::move(record))
                                                              : customers.addCustomer(std::move(record)));
        const std::optional<VLCustomerModel> saved = customers.findShown(uuid);
        if (outcome != VLWriteOutcome::Done || !saved || saved->synchronized_in < before)
            std::printf("  MISMATCH: the save is not in the list\n");
        (void)QString::fromStdString(saved ? saved->toJson().dump() : std::string());
    };
    OfflineSaves best;
    vlbench::RawWriter raw(VLBoxStore::instance().filePath());
    for (int round = 0; round < kRounds; ++round) {
        VLCustomerModel edited = customers.shown()[std::size_t(count / 2 + round)];
        edited.personal_last_name = vlbench::n("Saved ", round);
        const std::vector<std::pair<std::string, std::string>> row{{edited.uuid.toStdString(), edited.toJson().dump()}};
        best.writeMs = std::min(best.writeMs, vlbench::wallMs([&] { raw.write(row); }));
        double stall = 0;
        // Until the refresh the save started has ended, too.
        auto saved = [&](VLCustomerModel record, bool editing) {
            stall = std::max(stallOf([&] { save(std::move(record), editing); }), settleAll());
        };
        best.editMs = std::min(best.editMs, vlbench::wallMs([&] { saved(std::move(edited), true); }));
        best.stall = std::max(best.stall, stall);
        VLCustomerModel added = vlbench::sampleCustomer(count + round);
        added.uuid = vlbench::n("added_", round);
        added.image.reset();
        best.addMs = std::min(best.addMs, vlbench::wallMs([&] { saved(std::move(added), false); }));
        best.stall = std::max(best.stall, stall);
    }
    raw.exec("DROP TABLE floor");
    VLBoxStore::instance().close();
    return best;
}

// Qt's own list view over the same rows, one line each of the same height, shown in a window
// of the open list's size: what laying out and painting those rows costs at the least.
double plainListShownMs(int count)
{
    CustomerModel source(count);
    source.indexTitles();
    while (!source.titlesIndexed())
        settle();
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        QListView list;
        list.setUniformItemSizes(true);
        list.setModel(&source);
        list.resize(560, 400);
        best = std::min(best, stallOf([&] { list.show(); }));
    }
    return best;
}

// The picker opened, and each form of the page scrolled.
void pickerAndPages(int count)
{
    std::printf("customer picker over %d records\n", count);
    const double open = pickerOpenMs(count);
    const double openFloor = plainListShownMs(count);
    vlbench::printTime("the open list painted (longest stall)", open);
    vlbench::printTime("floor: a plain list view over the same rows shown", openFloor);
    vlbench::printRatio("opening over the floor", open / std::max(0.01, openFloor), 3);
    vlbench::printRatio("longest stall opening (ms)", open, 50);

    struct Form {
        const char *name;
        bool desktop;
        bool listMode;
        QSize size;
    };
    const Form forms[] = {{"desktop grid", true, false, {1400, 900}},
                          {"desktop table", true, true, {1400, 900}},
                          {"phone grid, 1400 wide", false, false, {1400, 900}},
                          {"phone one-line list, 1400 wide", false, true, {1400, 900}}};
    for (const Form &form : forms) {
        std::printf("customers page over %d records, %s\n", count, form.name);
        const Scrolled scrolled = scrollAndDrag(count, form.desktop, form.listMode, form.size);
        const PageDowns floor = pageDownsFloor(form.desktop, form.listMode, form.size);
        vlbench::printTime("floor: a page down over 1,000 records (longest stall)", floor.stall);
        vlbench::printTime("floor: 40 page downs over 1,000 records", floor.total);
        vlbench::printTime("scroll bar set to the end (longest stall)", scrolled.toEnd);
        vlbench::printTime("scroll bar dragged to the end in 40 moves", scrolled.dragTotal);
        vlbench::printTime("the drag's longest move", scrolled.drag);
        vlbench::printRatio("to the end over a page down", scrolled.toEnd / std::max(0.01, floor.stall), 3);
        vlbench::printRatio("the drag over the 40 page downs", scrolled.dragTotal / std::max(0.01, floor.total), 3);
        vlbench::printRatio("longest stall scrolling (ms)", std::max(scrolled.toEnd, scrolled.drag), 50);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (!(argc > 2 && QByteArray(argv[2]) == "saves"))
        pickerAndPages(count);

    std::printf("online save of one customer over %d records, desktop grid\n", count);
    const Saves saves = onlineSaves(count);
    vlbench::printRatio("an edit saved (longest stall, ms)", saves.edit, 50);
    vlbench::printRatio("an add saved (longest stall, ms)", saves.add, 50);
    vlbench::printRatio("a delete (longest stall, ms)", saves.remove, 50);

    std::printf("offline save of one customer over %d records, the server failing, desktop grid\n", count);
    const OfflineSaves offline = offlineSaves(count);
    vlbench::printTime("the online edit saved and shown (wall time)", saves.editMs);
    vlbench::printTime("the online add saved and shown (wall time)", saves.addMs);
    vlbench::printTime("a raw SQLite write of the record in one transaction", offline.writeMs);
    vlbench::printAgainstFloor("an edit saved and shown (wall time)", offline.editMs,
                               "floor: the online edit and the raw write", saves.editMs + offline.writeMs, 3);
    vlbench::printAgainstFloor("an add saved and shown (wall time)", offline.addMs,
                               "floor: the online add and the raw write", saves.addMs + offline.writeMs, 3);
    vlbench::printRatio("longest stall of the offline saves (ms)", offline.stall, 50);
    return 0;
}
