/*
 * Connects the generic list engine to customers. Reads and writes enter through the engine's
 * record calls, and the overridden hooks carry out the server side on m_hasura, which this class
 * owns itself. Deletion is the one write with a step of its own here: it asks the person first and
 * then hands the uuid to removeRecord.
 */
#include "controllers/customers/vl_costumers_controller.h"

#include "controllers/sync/vl_device_picture.h"
#include "models/vl_customer_name.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/customer/vl_customer_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"

namespace {

VLCustomersController::Parts realCustomersParts()
{
    VLCustomersController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLCustomerHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
    parts.context = VLListContext::fromAuthController();
    return parts;
}

} // namespace

VLCustomersController::VLCustomersController(QObject *parent)
    : VLCustomersController(realCustomersParts(), parent)
{
}

VLCustomersController::VLCustomersController(Parts parts, QObject *parent)
    : VLListController(std::move(parts.localRepository), std::move(parts.context), parent)
    , m_hasura(std::move(parts.hasuraRepository))
{
}

// Defined here because the header only forward-declares the repository type, and destroying the
// unique_ptr needs the complete type.
VLCustomersController::~VLCustomersController() = default;

QString VLCustomersController::nameOf(const VLCustomerModel &customer) const
{
    return getCustomerName(customer);
}

void VLCustomersController::setListView(bool listView)
{
    if (m_listView != listView) {
        m_listView = listView;
        emit listViewChanged(listView);
    }
}

QCoro::Task<std::optional<VLCustomerModel>> VLCustomersController::getCustomer(std::optional<QString> uuid)
{
    // A null uuid ends here without a lookup, so callers can pass an optional link to a customer
    // as it is.
    if (!uuid)
        co_return std::nullopt;
    co_return co_await getRecord(*uuid);
}

QCoro::Task<VLWriteOutcome> VLCustomersController::deleteCustomer(VLCustomerModel customer)
{
    // The dialog can stay open longer than this controller lives, for instance across a sign-out,
    // so no member may be touched after the wait until this guard is checked.
    const QPointer<VLListControllerBase> alive(this);
    const std::optional<bool> confirmed = co_await VLUserMessages::current().confirm(
        QStringLiteral("Delete Customer"), QStringLiteral("Are you sure you want to delete @name from the customer list?"),
        {{QStringLiteral("name"), getCustomerName(customer)}}, QStringLiteral("Delete"), QStringLiteral("Cancel"));
    // An absent answer counts as "no", so only an explicit true deletes. Tested before the guard:
    // a declined dialog gives Cancelled even when the controller is gone, and Failed means a
    // confirmed delete that could not start.
    if (!confirmed.value_or(false))
        co_return VLWriteOutcome::Cancelled;
    if (!alive)
        co_return VLWriteOutcome::Failed;
    co_return co_await removeRecord(customer.uuid);
}

QCoro::Task<VLServerListRead<VLCustomerModel>> VLCustomersController::fetchServerList(QString companyUuid, VLKnownRecords<VLCustomerModel> known)
{
    return m_hasura->getAllCustomers(std::move(companyUuid), std::move(known));
}

QCoro::Task<VLServerRecord<VLCustomerModel>> VLCustomersController::fetchServerRecord(QString uuid)
{
    return m_hasura->getCustomer(std::move(uuid));
}

QCoro::Task<VLServerRecord<VLCustomerModel>> VLCustomersController::insertOnServer(VLCustomerModel record)
{
    return m_hasura->addCustomer(std::move(record));
}

QCoro::Task<VLServerRecord<VLCustomerModel>> VLCustomersController::updateOnServer(VLCustomerModel stored,
                                                                                 VLCustomerModel edited)
{
    // The argument order turns round here: the hook has stored then edited, the repository edited
    // then stored.
    return m_hasura->editCustomer(std::move(edited), std::move(stored));
}

QCoro::Task<VLServerDelete> VLCustomersController::deleteOnServer(VLCustomerModel record)
{
    return m_hasura->deleteCustomer(std::move(record));
}

VLCustomerModel VLCustomersController::forBox(const VLCustomerModel &serverCopy,
                                              const std::optional<VLCustomerModel> &boxCopy) const
{
    return vlKeepDevicePicture(serverCopy, boxCopy);
}
