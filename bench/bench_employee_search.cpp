// The employee searches on the window's thread over a whole company's users (20,003 by default),
// with the real users controller, the real search views and the real dialog:
//   - the employee search dialog opened over a window: from building it until it has grown open
//     and the window is idle and painted;
//   - its drop-down (the type-ahead list) opened: a click on the closed field until the open list
//     is painted; then a name typed into the open list key by key (the list moves to the first
//     employee whose name starts with it), each key until the window is idle and painted;
//   - the same drop-down of the set-salary search, opened and typed into.
// Each is measured against the same over twelve users, what the open list shows at once (target:
// at most 3 times the floor), and prints its longest stall (target 50 ms). Times are the window
// thread's processor time, best of a few rounds.
//   ./bench/bench_employee_search [count]
#include "controllers/sync/vl_list_context.h"
#include "controllers/users/vl_users_controller.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "repositories/api/hasura/user/vl_user_hasura_repository_interface.h"
#include "repositories/document/vl_document_repository_interface.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "screens/home/employees/edit_employees_dialogs/vl_employee_search_dialog.h"
#include "screens/home/employees/widgets/vl_employee_search_view.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_search_view.h"
#include "screens/shared/vl_record_list_model.h"
#include "theme/vl_platform_identify.h"
#include "vl_bench.h"
#include "vl_bench_loop.h"
#include "vl_bench_records.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/input_fields/vl_dropdown_widget.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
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

using vlbench::settle;

// Something done to the window and everything it sets off until it is idle and painted: the
// longest single stretch on the window's thread, in ms.
template<typename Act>
double stallOf(Act &&act)
{
    const double start = vlbench::threadCpuMs();
    act();
    return std::max(vlbench::threadCpuMs() - start, settle());
}

// The server's side: the company's users, every write refused (nothing is saved here).
class Server final : public VLIUserHasuraRepositoryInterface {
public:
    explicit Server(int count)
        : m_count(count)
    {
    }
    QCoro::Task<VLServerListRead<VLUserModel>> getAllUsers(QString, VLKnownRecords<VLUserModel>) override
    {
        VLServerList<VLUserModel> list;
        list.records.handles().reserve(std::size_t(m_count));
        for (int i = 0; i < m_count; ++i) {
            VLUserModel user = vlbench::sampleUser(i);
            user.image.reset();
            list.records.handles().push_back(std::make_shared<const VLUserModel>(std::move(user)));
        }
        co_return list;
    }
    QCoro::Task<VLServerRecord<VLUserModel>> getUser(QString) override { co_return {}; }
    QCoro::Task<VLServerRecord<VLUserModel>> addUser(VLUserModel, VLEmailInUse) override { co_return VLServerRecord<VLUserModel>::failed(); }
    QCoro::Task<VLServerRecord<VLUserModel>> editUser(VLUserModel, VLUserModel, VLEmailInUse) override { co_return VLServerRecord<VLUserModel>::failed(); }
    QCoro::Task<VLServerDelete> deleteUser(VLUserModel) override { co_return VLServerDelete::NoAnswer; }
    bool takeEmailTaken(const QString &) override { return false; }
    void sendWelcomeMail(VLUserModel) override {}
    void deletedUnanswered(VLUserModel) override {}
    void deletedElsewhere(VLUserModel) override {}

private:
    int m_count;
};

class OnlineContext final : public VLListContext {
public:
    bool offlineMode() const override { return false; }
    bool connected() const override { return true; }
    QString companyUuid() const override { return QStringLiteral("company_9"); }
};

// The users controller the search views find, its shown list read from the server stand-in.
std::unique_ptr<VLUsersController> loadedUsers(int count)
{
    VLUsersController::Parts parts;
    parts.hasuraRepository = std::make_unique<Server>(count);
    parts.localRepository = std::make_unique<VLUserLocalDBRepository>();
    parts.context = std::make_unique<OnlineContext>();
    auto users = std::make_unique<VLUsersController>(std::move(parts));
    QCoro::waitFor(users->getData());
    if (int(users->users().size()) != count)
        std::printf("  MISMATCH: %zu users shown, not %d\n", users->users().size(), count);
    return users;
}

// A desktop window of the application's size.
class Window {
public:
    Window()
    {
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
        window.resize(1280, 800);
        window.show();
        settle();
    }
    ~Window() { VLPlatformIdentify::setOverride(std::nullopt); }

    QWidget window;
};

// The employee search dialog built and grown open over the window.
double dialogOpenMs()
{
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        Window shown;
        VLDialogOverlay *overlay = nullptr;
        double stall = stallOf([&] {
            overlay = new VLDialogOverlay(new VLEmployeeSearchDialog, &shown.window);
            overlay->setGeometry(shown.window.rect());
            overlay->show();
        });
        while (overlay->isOpening())
            stall = std::max(stall, settle());
        best = std::min(best, std::max(stall, settle()));
    }
    return best;
}

struct Typed {
    double open = 1e9;
    double slowestKey = 1e9;
};

// A drop-down of a search view in a window: a click opens its list, then `name` is typed into the
// open list from its top; the list ends on `expectedRow`.
template<typename View>
Typed openAndType(const std::function<VLDropDownWidget *(View *)> &field, const QString &name, int expectedRow)
{
    Typed best;
    std::vector<double> keys(std::size_t(name.size()), 1e9);
    for (int round = 0; round < kRounds; ++round) {
        Window shown;
        auto *column = new QVBoxLayout(&shown.window);
        auto *view = new View(false);
        column->addWidget(view);
        VLDropDownWidget *dropDown = field(view);
        auto *titles = qobject_cast<VLRecordListModel *>(dropDown->sourceModel());
        // The names are kept between events once the list is there, long before a person clicks.
        while (titles && !titles->titlesIndexed())
            settle();
        settle();
        best.open = std::min(best.open, stallOf([&] { QTest::mouseClick(dropDown, Qt::LeftButton); }));
        QAbstractItemView *list = dropDown->view();
        if (!list->isVisible())
            std::printf("  MISMATCH: the list did not open\n");
        list->keyboardSearch(QString());
        list->setCurrentIndex(list->model()->index(0, 0));
        settle();
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char key = char(name.at(i).unicode());
            keys[std::size_t(i)] = std::min(keys[std::size_t(i)], stallOf([&] { QTest::keyClick(list, key); }));
        }
        if (list->currentIndex().row() != expectedRow)
            std::printf("  MISMATCH: typing \"%s\" stands on row %d, not %d\n", qPrintable(name),
                        list->currentIndex().row(), expectedRow);
        dropDown->hidePopup();
        settle();
    }
    best.slowestKey = *std::max_element(keys.begin(), keys.end());
    return best;
}

struct Figures {
    double dialog = 0;
    Typed employee;
    Typed salary;
};

Figures measure(int count)
{
    QTemporaryDir dir;
    VLBoxStore::instance().init(dir.path());
    VLBoxStore::instance().openBox(QStringLiteral("users"));
    std::unique_ptr<VLUsersController> owned = loadedUsers(count);
    VLUsersController *users = VLRegistry::instance().put(std::move(owned));
    Figures figures;
    figures.dialog = dialogOpenMs();
    // The last employee: every name before it also starts with "Ann Müller 1".
    const int last = count - 1;
    const QString name = users->users()[std::size_t(last)].name;
    figures.employee = openAndType<VLEmployeeSearchView>([](VLEmployeeSearchView *v) { return v->dropDown(); },
                                                         name, last);
    figures.salary = openAndType<VLSetSalarySearchView>([](VLSetSalarySearchView *v) { return v->choice(); }, name,
                                                        last);
    VLRegistry::instance().reset();
    VLBoxStore::instance().close();
    return figures;
}

void print(const char *what, double ms, double floorMs)
{
    std::printf("  %s\n", what);
    vlbench::printTime("over the company (longest stall)", ms);
    vlbench::printTime("floor: the same over twelve users", floorMs);
    vlbench::printRatio("over the floor", ms / std::max(0.01, floorMs), 3);
    vlbench::printRatio("longest stall (ms)", ms, 50);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20003;
    std::printf("employee searches over %d users, desktop\n", count);
    const Figures company = measure(count);
    const Figures floor = measure(12);
    print("employee search dialog opened", company.dialog, floor.dialog);
    print("employee search: its list opened", company.employee.open, floor.employee.open);
    print("employee search: slowest key typed into the open list", company.employee.slowestKey,
          floor.employee.slowestKey);
    print("set-salary search: its list opened", company.salary.open, floor.salary.open);
    print("set-salary search: slowest key typed into the open list", company.salary.slowestKey,
          floor.salary.slowestKey);
    return 0;
}
