/*
 * Gathers the actions and values that the customer pages share, all as static functions without
 * state of their own. Navigation and deletion are coroutines; the functions that return void start
 * them detached so that plain button handlers can call them. The editor's result travels as JSON
 * text in a QVariant from openEditor() to savedCustomer(), which turns it back into a record.
 * Deletion by uuid first finds the listed record and then joins the path used for a record already
 * held.
 */
#include "screens/home/customers/vl_customer_screens.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "models/vl_customer_name.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/customers/desktop_dialogs/vl_dialog_create_customer.h"
#include "screens/home/customers/desktop_dialogs/vl_dialog_customer_search_screen.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_shown_list_model.h"
#include "screens/shared/vl_write_messages.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QPointer>

#include <exception>

namespace {

// Holds the customer by value because the caller's reference may be gone while the coroutine
// waits. The controller is held by a guarded pointer; without one the deletion ends quietly.
QCoro::Task<> confirmAndDelete(QPointer<VLCustomersController> customers, VLCustomerModel customer)
{
    if (!customers)
        co_return;
    co_await VLWriteMessages::deleted(customers->deleteCustomer(std::move(customer)));
}

} // namespace

VLCustomersController *VLCustomerScreens::controller()
{
    return VLRegistry::instance().find<VLCustomersController>();
}

VLCustomerScreens::Model *VLCustomerScreens::newModel(VLCustomersController *controller, QObject *parent)
{
    Model::Fields fields;
    // Names are stored data: never translated.
    fields.title = [](const VLCustomerModel &c) { return getCustomerName(c); };
    fields.subtitle = [](const VLCustomerModel &c) { return VLFormatUUID::formatCustomerUUID(c.uuid); };
    return new Model(controller, std::move(fields), parent);
}

// Unlike newModel() it sets no subtitle, and the title comes straight from the name fields. A
// missing name gives an empty title.
VLCustomerScreens::Model *VLCustomerScreens::newPickerModel(VLCustomersController *controller, QObject *parent)
{
    Model::Fields fields;
    // The type is compared exactly with the stored word "Company"; any other value, even
    // "company", takes the first name.
    fields.title = [](const VLCustomerModel &c) {
        if (c.customer_type == QLatin1String("Company"))
            return c.company_name.value_or(QString());
        return c.personal_first_name.value_or(QString());
    };
    auto *model = new Model(controller, std::move(fields), parent);
    // The picker's type-ahead looks through every customer for a letter that starts no name.
    model->indexTitles();
    return model;
}

void VLCustomerScreens::openProfile(const QString &uuid)
{
    // The uuid is passed as a parameter and not captured. Parameters are copied into the coroutine
    // and survive its waits, while captures would die with the temporary lambda at the end of this
    // statement.
    vlStartDetached(
        [](QString id) -> QCoro::Task<> {
            co_await VLNavigator::instance().toNamed(QStringLiteral("/customers_management/profile"),
                                                     {{QStringLiteral("uuid"), id}});
        }(uuid),
        QStringLiteral("customer profile"));
}

// Fills in both the dialog and the route with its parameters; VLFormOpener::open picks between
// them. Both carry the same uuid, so the dialog and the page edit the same customer.
QCoro::Task<QVariant> VLCustomerScreens::openEditor(std::optional<QString> uuid)
{
    VLFormTarget target;
    // Captures a copy of the uuid, as the dialog is built only when this function is called.
    target.dialog = [uuid] { return new VLDialogCreateCustomer(uuid); };
    target.route = QStringLiteral("/customers_management/create_new_customer");
    if (uuid)
        target.params = {{QStringLiteral("type"), QStringLiteral("edited")}, {QStringLiteral("customer_uuid"), *uuid}};
    else
        target.params = {{QStringLiteral("type"), QStringLiteral("create")}};
    co_return co_await VLFormOpener::open(std::move(target));
}

// For callers that do not need the saved customer: the editor's result is dropped. The id is again
// a parameter, so that it outlives the temporary lambda.
void VLCustomerScreens::startEditor(std::optional<QString> uuid)
{
    vlStartDetached(
        [](std::optional<QString> id) -> QCoro::Task<> { co_await openEditor(std::move(id)); }(std::move(uuid)),
        QStringLiteral("customer editor"));
}

void VLCustomerScreens::openSearch()
{
    VLFormOpener::start({[] { return new VLDialogCustomerSearch; }, QStringLiteral("/customer/search")});
}

// Looks only among the customers the controller finds as shown. If the row's customer has left the
// list since it was drawn, the request is logged and dropped.
void VLCustomerScreens::deleteCustomer(const QString &uuid)
{
    VLCustomersController *customers = controller();
    const std::optional<VLCustomerModel> customer = customers ? customers->findShown(uuid) : std::nullopt;
    if (!customer) {
        qCWarning(lcUi).noquote() << "delete of customer" << uuid << "skipped: no longer listed";
        return;
    }
    deleteCustomer(*customer);
}

void VLCustomerScreens::deleteCustomer(const VLCustomerModel &customer)
{
    vlStartDetached(confirmAndDelete(controller(), customer), QStringLiteral("customer delete"));
}

// An invalid QVariant means that the editor closed without a customer and is not logged. Text that
// fails to parse or to convert is logged and gives none as well, so callers have one case to test.
std::optional<VLCustomerModel> VLCustomerScreens::savedCustomer(const QVariant &editorResult)
{
    if (!editorResult.isValid())
        return std::nullopt;
    try {
        return VLCustomerModel::fromJson(nlohmann::ordered_json::parse(editorResult.toString().toStdString()));
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "the customer editor's result could not be read:" << e.what();
        return std::nullopt;
    }
}

// Looks at the first entry alone: if that one has no number, the result is empty even when a
// second entry has one. firstEmail() works the same way.
QString VLCustomerScreens::firstPhone(const VLCustomerModel &customer)
{
    return customer.customer_phone.empty() ? QString() : customer.customer_phone.front().phone.value_or(QString());
}

QString VLCustomerScreens::firstEmail(const VLCustomerModel &customer)
{
    return customer.customer_email.empty() ? QString() : customer.customer_email.front().email.value_or(QString());
}

// These are stored values, not just labels: newPickerModel() compares with "Company", so changing
// the word here alone would list companies by first name.
QStringList VLCustomerScreens::customerTypes()
{
    return {QStringLiteral("Company"), QStringLiteral("Person")};
}

QStringList VLCustomerScreens::relationships()
{
    return {QStringLiteral("Customer"), QStringLiteral("Deliverer"), QStringLiteral("Customer and Deliverer")};
}

QStringList VLCustomerScreens::addressTypes()
{
    return {QStringLiteral("Shipping Address"), QStringLiteral("Billing Address")};
}

QStringList VLCustomerScreens::contactTypes()
{
    return {QStringLiteral("Private"), QStringLiteral("Business")};
}

// The match is exact: with customerTypes() as options "Company" is translated, while "company"
// comes back unchanged.
QString VLCustomerScreens::shownOption(const QString &stored, const QStringList &options)
{
    return options.contains(stored) ? VLKitTheme::text(stored) : stored;
}
