/*
 * Sets up and drives the payroll screens for the tests against the local test backend.
 * Constructing a Stage fixes the platform, fills the registry, signs in and shows a window whose
 * stacked area is handed to the navigator; the destructor undoes this in an order that lets
 * pending tasks finish. Opening an item list starts a detached coroutine, then polls the event
 * loop until the wanted widget is on top. The static screen helpers go through process-wide
 * singletons, so they need a living Stage.
 */
#include "payroll_stage.h"

#include "controllers/payroll/vl_payroll_items_controller.h"
#include "controllers/vl_theme_controller.h"
#include "models/vl_json_codec.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "routes/app_routes/vl_app_pages.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_payroll_items_view.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_form_dialog.h"
#include "screens/shared/vl_item_list_view.h"
#include "support/vl_click.h"
#include "widgets/cards/vl_card_with_buttons_widget.h"
#include "support/vl_test_backend.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"

#include <QStackedWidget>
#include <QtTest>

namespace payroll_test {

namespace {

QString demoUser(const char *email)
{
    const Json tables = VLTestBackend::instance().tables();
    for (const Json &row : tables["user"]) {
        if (row["email"] == email)
            return QString::fromStdString(row["uuid"].get<std::string>());
    }
    // An unknown address gives a null string, which anna() and jonas() pass on unchecked.
    return {};
}

} // namespace

bool cardsShown(VLPayrollItemsView *view)
{
    // Cards added to a shown list show one turn of the event loop later (also while a page above
    // hides the list).
    VLItemListView *list = view->list();
    const QList<VLCardWithButtonsWidget *> cards = list->cards();
    // An empty list gives true, so a user without items counts as shown.
    return std::all_of(cards.begin(), cards.end(), [list](QWidget *card) { return card->isVisibleTo(list); });
}

Stage::Stage(const Account &account, Form form)
{
    // The member world is already constructed here; sign-in and the pages come after the override.
    VLPlatformIdentify::setOverride(form == Form::Desktop ? VLPlatformIdentify::Platform::Linux
                                                          : VLPlatformIdentify::Platform::Android);
    VLRegistry &registry = VLRegistry::instance();
    registry.put(std::make_unique<VLCachedDB>());
    registry.put(std::make_unique<VLThemeController>());
    world.signIn(account);

    window = std::make_unique<QWidget>();
    window->resize(form == Form::Desktop ? QSize(1920, 1080) : QSize(420, 860));
    auto *area = new QStackedWidget(window.get());
    // No layout ties the area to the window, so this must follow resize(): for a phone it becomes
    // 420 by 860.
    area->setGeometry(window->rect());
    VLNavigator &nav = VLNavigator::instance();
    nav.setRoutes(VLAppPages::pages());
    nav.attach(window.get(), area);
    nav.offAllNamed(QStringLiteral("/settings"));
    window->show();
}

Stage::~Stage()
{
    VLDialog::resetArmedAnswers();
    VLNavigator::instance().detach(window.get());
    // Reset by hand: members are destroyed only after this body, too late for the wait below.
    window.reset();
    // Let the tasks that waited for closed pages and dialogs end before the controllers go.
    if (!QTest::qWaitFor([] { return vlDetachedRunning() == 0; }, 5000))
        qWarning("background tasks still running after the stage closed");
    // qWaitFor() returns at once when nothing is running, without turning the event loop, so
    // deleteLater() objects are deleted here while world still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VLPlatformIdentify::setOverride(std::nullopt);
}

QString Stage::anna()
{
    return demoUser("anna.berger@velmora.test");
}

QString Stage::jonas()
{
    return demoUser("jonas.keller@velmora.test");
}

void Stage::seedItems(const QString &userUuid, const QString &key, const Json &items)
{
    // Starts from the stored row so the user's other columns keep their values; the list goes in
    // as JSON text, not as a nested array.
    Json row = users_test::serverRow("user", userUuid);
    row[key.toStdString()] = VLJsonCodec::compact(items);
    VLTestBackend::instance().loadFixture({{"user", Json::array({row})}});
}

Json Stage::serverItems(const QString &userUuid, const QString &key)
{
    const Json row = users_test::serverRow("user", userUuid);
    const Json &text = row[key.toStdString()];
    // The text "[]" gives an empty array, a column without text gives null; the two compare
    // unequal.
    return text.is_string() ? Json::parse(text.get<std::string>()) : Json();
}

QWidget *Stage::top()
{
    VLNavigator &nav = VLNavigator::instance();
    const QStringList names = nav.stackNames();
    if (!names.isEmpty() && names.last() == QLatin1String("dialog"))
        return VLDialog::topContent();
    return nav.currentPage();
}

VLPayrollItemsView *Stage::openItems(const VLPayrollKind &kind, const QString &userUuid)
{
    // The detached task holds only the address of kind, so kind must outlive it.
    vlStartDetached(VLSetSalaryScreens::openItems(&kind, userUuid), QStringLiteral("test: open items"));
    VLPayrollItemsView *view = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        QWidget *shownTop = top();
        view = shownTop ? shownTop->findChild<VLPayrollItemsView *>() : nullptr;
        return view && view->list() && cardsShown(view);
    }, 10000);
    // qFail() records the failure but does not leave the test function, so callers must check for
    // null.
    if (!shown)
        QTest::qFail("the item list did not show its user", __FILE__, __LINE__);
    return shown ? view : nullptr;
}

// Unlike openItems(), records no failure: after ten seconds the caller just gets null.
VLDescriptorEditor *Stage::editor()
{
    VLDescriptorEditor *found = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        QWidget *shownTop = top();
        found = shownTop ? shownTop->findChild<VLDescriptorEditor *>() : nullptr;
        return found != nullptr;
    }, 10000);
    return shown ? found : nullptr;
}

void Stage::dismiss()
{
    if (auto *frame = qobject_cast<VLFormDialog *>(top())) {
        QVERIFY(vlClick(frame, QStringLiteral("vlCloseDialogButton")));
        return;
    }
    VLNavigator::instance().back();
}

void Stage::push(const QString &route, const QMap<QString, QString> &params)
{
    // The lambda object dies with this statement, so the coroutine captures nothing and keeps its
    // own copies of both arguments.
    vlStartDetached(
        [](QString r, QMap<QString, QString> p) -> QCoro::Task<> { co_await VLNavigator::instance().toNamed(r, p); }(
            route, params),
        QStringLiteral("test: push"));
}

CycleWatch::CycleWatch(VLPayrollItemsView *view)
    : m_view(view)
    , m_counter(std::make_unique<QObject>())
{
    // With m_counter as context, the connection ends with the watch, so the captured this never
    // dangles.
    QObject::connect(view->controller(), &VLPayrollItemsController::busyChanged, m_counter.get(), [this](bool busy) {
        if (!busy)
            ++m_ended;
    });
}

CycleWatch::~CycleWatch() = default;

bool CycleWatch::wait(int count)
{
    // The count is a running total: after wait(1), the next cycle needs wait(2). Once the view is
    // destroyed, only the count matters.
    return QTest::qWaitFor([this, count] { return m_ended >= count && (!m_view || cardsShown(m_view)); }, 15000);
}

int CycleWatch::ended() const
{
    return m_ended;
}

} // namespace payroll_test
