/*
 * Sets up and tears down a running app window around each customer screen test, and offers helpers
 * that seed data, open pages and drive widgets. The init step gives a test its own temp directory,
 * box store, customers controller and app window, in desktop or phone form, while the backend is
 * shared and only reset. Tests then put rows on the server or in the box, open a route, find the
 * form and act on it through the free functions at the end. Those functions report failure by
 * returning null or false, so callers have to check the result.
 */
#include "vl_customer_screens_fixture.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/customer/vl_customer_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "screens/home/customers/widgets/vl_customer_form.h"
#include "screens/shared/vl_record_load_view.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/dialogs/vl_shell_user_messages.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include "support/vl_box_rows.h"
#include "support/vl_customer_rows.h"
#include "support/vl_shown.h"
#include "support/vl_signed_in_company.h"
#include "support/vl_temp_dir.h"
#include "support/vl_test_list_context.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "support/vl_widget_test_env.h"

#include <QLineEdit>
#include <QtTest>

using nlohmann::ordered_json;

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

// A fixed moment keeps sample rows identical from run to run. The parse result is dereferenced
// unchecked, so the literal must stay in a form that parses.
VLTimestamp past()
{
    return *VLTimestamp::parse(QStringLiteral("2024-03-05T08:09:10.123456"));
}

// What the screens show of a sample: made a month before its last change, billed in Basel.
VLCustomerModel detailed(VLCustomerModel c)
{
    // The LL suffix keeps the product in 64 bits, as 86400 * 1000000 alone overflows a 32-bit int.
    // Thirty days back from 2024-03-05 gives 2024-02-04 at the same time of day.
    c.created_in = past().addMicroseconds(-86400LL * 1000000 * 30);
    // Taking front() requires that the sample already has an address.
    VLCustomerAddressModel &address = c.customer_address.front();
    address.address_type = QStringLiteral("Billing Address");
    address.street_name = QStringLiteral("Lindenweg");
    address.city = QStringLiteral("Basel");
    return c;
}

} // namespace

VLCustomerScreensFixture::VLCustomerScreensFixture() = default;
VLCustomerScreensFixture::~VLCustomerScreensFixture() = default;

const QString &VLCustomerScreensFixture::company()
{
    static const QString uuid = QStringLiteral("company_customer_screens");
    return uuid;
}

// Supplies the global data that init() reads with QFETCH_GLOBAL, so it has to be called from a
// test class's initTestCase_data(). Each test then runs once per row.
void VLCustomerScreensFixture::addForms()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("desktop") << QStringLiteral("desktop");
    QTest::newRow("phone") << QStringLiteral("phone");
}

void VLCustomerScreensFixture::initTestCase()
{
    VLTempDir::useTestStandardPaths();
    // QVERIFY2 returns from this function on failure, so install() is reached only with a started
    // backend.
    QVERIFY2(backend().ensureStarted(), qPrintable(backend().errorString()));
    backend().install();
}

void VLCustomerScreensFixture::init(bool offlineMode, bool online, const BoxMaker &box)
{
    QFETCH_GLOBAL(QString, form);
    // Any value other than "phone" counts as desktop.
    m_desktop = form != QLatin1String("phone");
    // The override is set before any widget is built, so the whole window is created under one
    // platform.
    VLPlatformIdentify::setOverride(m_desktop ? VLPlatformIdentify::Platform::Linux
                                              : VLPlatformIdentify::Platform::Android);
    backend().reset();
    m_dir = std::make_unique<VLTempDir>();
    VLWidgetTestEnv::setUp(m_dir->filePath(QStringLiteral("settings.ini")));
    VLBoxStore::instance().init(m_dir->filePath(QStringLiteral("store")));
    VLBoxStore::instance().openBox(QStringLiteral("customers"));
    VLRegistry &registry = VLRegistry::instance();
    registry.put<VLUserMessages>(std::make_unique<VLShellUserMessages>());
    vlRegisterSignedInCompany(company());
    VLCustomersController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLCustomerHasuraRepository>(VLHasuraRepository::hasuraConnect());
    // A test can pass its own maker to replace the local repository; an empty one selects the
    // ordinary box-backed one.
    parts.localRepository = box ? box() : std::make_unique<VLCustomerLocalDBRepository>();
    parts.context = std::make_unique<VLTestListContext>(offlineMode, online, company());
    // The registry is handed the controller, and m_customers keeps what put() returns for use in
    // load().
    m_customers = registry.put(std::make_unique<VLCustomersController>(std::move(parts)));

    m_app = std::make_unique<MyApp>();
    m_app->resize(m_desktop ? 1280 : 400, m_desktop ? 900 : 860);
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
}

// Undoes init() roughly in reverse: the window goes first, while the store and registry set-up
// still exist, and the store is closed before the directory holding it is released.
void VLCustomerScreensFixture::cleanup()
{
    VLDialog::resetArmedAnswers();
    VLSnackBar::close();
    m_app.reset();
    // Objects passed to deleteLater() are normally destroyed by a running event loop. Flushing
    // them here keeps them from outliving this test's environment.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VLWidgetTestEnv::tearDown();
    VLBoxStore::instance().close();
    m_dir.reset();
    VLPlatformIdentify::setOverride(std::nullopt);
}

void VLCustomerScreensFixture::putOnServer(const std::vector<VLCustomerModel> &customers)
{
    vl_customer_rows::putOnServer(customers);
}

std::map<QString, ordered_json> VLCustomerScreensFixture::serverRows() const
{
    return vl_customer_rows::serverRows();
}

// Reads the server rows afresh on each call, so it reflects what has been saved so far. An unknown
// uuid gives nullopt.
std::optional<VLCustomerModel> VLCustomerScreensFixture::stored(const QString &uuid) const
{
    const std::map<QString, ordered_json> rows = serverRows();
    const auto it = rows.find(uuid);
    if (it == rows.end())
        return std::nullopt;
    return VLCustomerModel::fromJson(it->second);
}

void VLCustomerScreensFixture::load()
{
    vlWaitFor(m_customers->getData());
    // The sync can outlast the future from getData(), so it is awaited separately. On timeout the
    // macro fails the test and returns from load() only.
    QTRY_VERIFY(!m_customers->isSyncing());
}

void VLCustomerScreensFixture::putInBox(const std::vector<VLCustomerModel> &customers)
{
    vl_box_rows::putInBox<VLCustomerLocalDBRepository>(customers);
}

void VLCustomerScreensFixture::openPage(const QString &route, const QMap<QString, QString> &params)
{
    VLRouteParams routeParams;
    for (auto it = params.begin(); it != params.end(); ++it)
        routeParams.insert(it.key(), it.value());
    VLNavigator::instance().offAllNamed(route, routeParams);
    QCoreApplication::processEvents();
}

// An open dialog takes precedence over the page beneath it.
QWidget *VLCustomerScreensFixture::top() const
{
    if (QWidget *dialog = VLDialog::topContent())
        return dialog;
    return VLNavigator::instance().currentPage();
}

VLCustomerForm *VLCustomerScreensFixture::openForm() const
{
    QWidget *shown = top();
    if (!shown)
        return nullptr;
    // findChild() searches descendants only, so the case where the shown widget is itself the form
    // needs its own check.
    if (auto *form = qobject_cast<VLCustomerForm *>(shown))
        return form;
    return shown->findChild<VLCustomerForm *>();
}

// Looks the form up again on every poll, since it may appear late or be replaced. A form still
// loading at the timeout yields null, just like a missing one.
VLCustomerForm *VLCustomerScreensFixture::waitForForm() const
{
    VLCustomerForm *form = nullptr;
    const bool ready = QTest::qWaitFor([&] {
        form = openForm();
        return form && form->loadView()->state() != VLRecordLoadView::State::Loading;
    });
    return ready ? form : nullptr;
}

VLCustomerModel VLCustomerScreensFixture::person(const QString &uuid, const QString &first, const QString &last)
{
    return detailed(vl_customer_rows::person(uuid, company(), first, last, past()));
}

VLCustomerModel VLCustomerScreensFixture::company(const QString &uuid, const QString &name)
{
    VLCustomerModel c = detailed(vl_customer_rows::company(uuid, company(), name, past()));
    c.customer_bank.front().iban = QStringLiteral("CH9300762011623852957");
    c.customer_contact.front().first_name = QStringLiteral("Mara");
    return c;
}

// Several children may share a name, so hidden ones are skipped. The inner loop doesn't stop at a
// match: if the first and third of three are visible, the third is returned. Null comes back after
// about a second without one.
QWidget *vlShownChild(QWidget *root, const QString &name)
{
    QWidget *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *child : root->findChildren<QWidget *>(name)) {
            if (child->isVisible())
                found = child;
        }
        return found != nullptr;
    }, 1000);
    return found;
}

bool vlClick(QWidget *widget)
{
    // Widgets added to a shown page appear with the next turn of the event loop.
    const QPointer<QWidget> target(widget);
    // The QPointer turns null if the widget is destroyed during the wait, which ends the wait
    // early and makes the next check return false. A null argument fails at once.
    if (!target || !QTest::qWaitFor([&] { return !target || (target->isVisible() && target->isEnabled()); }, 1000)
        || !target || !vlWaitForShown(target))
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    return true;
}

// Text is added after the existing value, not in place of it: typing "a" into a field holding
// "Ann" gives "Anna". A widget of another type, or null, returns false.
bool vlType(QWidget *textField, const QString &text)
{
    auto *field = qobject_cast<VLTextFieldWidget *>(textField);
    if (!field || !field->isEnabled() || !vlWaitForShown(field))
        return false;
    // A field shows its value from the start while it is not being edited.
    QTest::keyClick(field->lineEdit(), Qt::Key_End);
    QTest::keyClicks(field->lineEdit(), text);
    return true;
}

bool vlChoose(QWidget *dropDown, const QVariant &value)
{
    auto *choice = qobject_cast<VLDropDownWidget *>(dropDown);
    if (!choice || !choice->isEnabled())
        return false;
    for (int i = 0; i < choice->count(); ++i) {
        if (choice->valueAt(i) == value) {
            choice->setCurrentIndex(i);
            // In Qt's combo box, setting the index from code does not emit activated(), which
            // stands for a user's choice, so it is emitted by hand to reach handlers listening for
            // it.
            emit choice->activated(i);
            return true;
        }
    }
    return false;
}
