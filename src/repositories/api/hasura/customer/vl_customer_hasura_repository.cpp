/*
 * Reads, writes and deletes customer rows through fixed GraphQL documents and keeps the picture
 * files in step with the rows. Reads send their variables and decode the answer; add and edit
 * share sendWithPicture, which keeps the stored picture, uploads the new one, sends the row and,
 * if the row was not stored, puts the old picture back. Delete works the other way round, the row
 * first and the picture after it. Exceptions from a request are logged and turned into result
 * values that carry the kind of failure. The connection is borrowed, while the picture repository
 * is shared with calls still running.
 */
#include "repositories/api/hasura/customer/vl_customer_hasura_repository.h"

#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_read_server_list.h"
#include "repositories/api/upload_archives/customers/vl_archives_customers_repository.h"
#include "repositories/api/upload_archives/vl_unsent_picture.h"

#include <exception>

namespace {

using Json = nlohmann::ordered_json;

// Selects the 24 columns that the list query and both writes' `returning` also select, so a row
// can be decoded alike wherever it comes from. A new column has to be added to all four documents.
const char *const kGetCustomerDocument =
    "query getCustomer($uuid: String!) {\n"
    "  customer(where: {uuid: {_eq: $uuid}}) {\n"
    "    bundle_customer\n"
    "    company_name\n"
    "    company_uuid\n"
    "    created_in\n"
    "    customer_address\n"
    "    customer_bank\n"
    "    customer_condition\n"
    "    customer_contact\n"
    "    customer_email\n"
    "    customer_note\n"
    "    customer_phone\n"
    "    customer_social_media\n"
    "    customer_tax\n"
    "    customer_xbill\n"
    "    customer_type\n"
    "    synchronized_in\n"
    "    uuid\n"
    "    synchronized\n"
    "    relationship\n"
    "    personal_title\n"
    "    personal_last_name\n"
    "    personal_first_name\n"
    "    image_synchronized_in\n"
    "    image\n"
    "  }\n"
    "}\n";

// Filters on the company instead of the row's uuid; the columns are those of kGetCustomerDocument
// in another order.
const char *const kGetAllCustomersDocument =
    "query getAllCustomers($company_uuid: String!) {\n"
    "  customer(where: {company_uuid: {_eq: $company_uuid}}) {\n"
    "    uuid\n"
    "    synchronized_in\n"
    "    synchronized\n"
    "    relationship\n"
    "    personal_title\n"
    "    personal_last_name\n"
    "    personal_first_name\n"
    "    image_synchronized_in\n"
    "    image\n"
    "    customer_xbill\n"
    "    customer_type\n"
    "    customer_tax\n"
    "    customer_social_media\n"
    "    customer_phone\n"
    "    customer_note\n"
    "    customer_email\n"
    "    customer_contact\n"
    "    customer_condition\n"
    "    customer_bank\n"
    "    customer_address\n"
    "    created_in\n"
    "    company_uuid\n"
    "    company_name\n"
    "    bundle_customer\n"
    "  }\n"
    "}\n";

// Only the two Boolean variables are mandatory; the String ones accept null. The commas before the
// closing brackets are legal because GraphQL treats commas as white space. `objects` is given a
// single object, which GraphQL accepts for a list, and `returning` is still an array.
const char *const kAddCustomerDocument =
    "mutation addCustomer(\n"
    "  $bundle_customer: Boolean!,\n"
    "  $company_name: String,\n"
    "  $company_uuid: String,\n"
    "  $created_in: String,\n"
    "  $customer_address: String,\n"
    "  $customer_bank: String,\n"
    "  $customer_contact: String,\n"
    "  $customer_condition: String,\n"
    "  $customer_email: String,\n"
    "  $customer_note: String,\n"
    "  $customer_phone: String,\n"
    "  $customer_social_media: String,\n"
    "  $customer_tax: String,\n"
    "  $customer_type: String,\n"
    "  $customer_xbill: String,\n"
    "  $image: String,\n"
    "  $uuid: String,\n"
    "  $synchronized_in: String,\n"
    "  $synchronized: Boolean!,\n"
    "  $relationship: String,\n"
    "  $personal_title: String,\n"
    "  $personal_last_name: String,\n"
    "  $personal_first_name: String,\n"
    "  $image_synchronized_in: String,\n"
    ") {\n"
    "  insert_customer(objects: {\n"
    "      bundle_customer: $bundle_customer,\n"
    "      company_name: $company_name,\n"
    "      company_uuid: $company_uuid,\n"
    "      created_in: $created_in,\n"
    "      customer_address: $customer_address,\n"
    "      customer_bank: $customer_bank,\n"
    "      customer_contact: $customer_contact,\n"
    "      customer_condition: $customer_condition,\n"
    "      customer_email: $customer_email,\n"
    "      customer_note: $customer_note,\n"
    "      customer_phone: $customer_phone,\n"
    "      customer_social_media: $customer_social_media,\n"
    "      customer_tax: $customer_tax,\n"
    "      customer_type: $customer_type,\n"
    "      customer_xbill: $customer_xbill,\n"
    "      image: $image,\n"
    "      uuid: $uuid,\n"
    "      synchronized_in: $synchronized_in,\n"
    "      synchronized: $synchronized,\n"
    "      relationship: $relationship,\n"
    "      personal_title: $personal_title,\n"
    "      personal_last_name: $personal_last_name,\n"
    "      personal_first_name: $personal_first_name,\n"
    "      image_synchronized_in: $image_synchronized_in,\n"
    "  }) {\n"
    "    returning {\n"
    "      bundle_customer\n"
    "      company_name\n"
    "      company_uuid\n"
    "      created_in\n"
    "      customer_address\n"
    "      customer_bank\n"
    "      customer_condition\n"
    "      customer_contact\n"
    "      customer_email\n"
    "      customer_note\n"
    "      customer_phone\n"
    "      customer_social_media\n"
    "      customer_tax\n"
    "      customer_xbill\n"
    "      customer_type\n"
    "      synchronized_in\n"
    "      uuid\n"
    "      synchronized\n"
    "      relationship\n"
    "      personal_title\n"
    "      personal_last_name\n"
    "      personal_first_name\n"
    "      image_synchronized_in\n"
    "      image\n"
    "    }\n"
    "  }\n"
    "}\n";

// Declares the same variables as the insert, so one toHasuraJson result serves both documents.
// $uuid is used twice: it selects the row and is written back unchanged by _set. When no row
// matches, `returning` is empty and the server reports no error.
const char *const kEditCustomerDocument =
    "mutation editCustomer(\n"
    "  $bundle_customer: Boolean!,\n"
    "  $company_name: String,\n"
    "  $company_uuid: String,\n"
    "  $created_in: String,\n"
    "  $customer_address: String,\n"
    "  $customer_bank: String,\n"
    "  $customer_contact: String,\n"
    "  $customer_condition: String,\n"
    "  $customer_email: String,\n"
    "  $customer_note: String,\n"
    "  $customer_phone: String,\n"
    "  $customer_social_media: String,\n"
    "  $customer_tax: String,\n"
    "  $customer_type: String,\n"
    "  $customer_xbill: String,\n"
    "  $image: String,\n"
    "  $uuid: String,\n"
    "  $synchronized_in: String,\n"
    "  $synchronized: Boolean!,\n"
    "  $relationship: String,\n"
    "  $personal_title: String,\n"
    "  $personal_last_name: String,\n"
    "  $personal_first_name: String,\n"
    "  $image_synchronized_in: String,\n"
    ") {\n"
    "  update_customer(where: {uuid: {_eq: $uuid}}, _set: {\n"
    "      bundle_customer: $bundle_customer,\n"
    "      company_name: $company_name,\n"
    "      company_uuid: $company_uuid,\n"
    "      created_in: $created_in,\n"
    "      customer_address: $customer_address,\n"
    "      customer_bank: $customer_bank,\n"
    "      customer_contact: $customer_contact,\n"
    "      customer_condition: $customer_condition,\n"
    "      customer_email: $customer_email,\n"
    "      customer_note: $customer_note,\n"
    "      customer_phone: $customer_phone,\n"
    "      customer_social_media: $customer_social_media,\n"
    "      customer_tax: $customer_tax,\n"
    "      customer_type: $customer_type,\n"
    "      customer_xbill: $customer_xbill,\n"
    "      image: $image,\n"
    "      uuid: $uuid,\n"
    "      synchronized_in: $synchronized_in,\n"
    "      synchronized: $synchronized,\n"
    "      relationship: $relationship,\n"
    "      personal_title: $personal_title,\n"
    "      personal_last_name: $personal_last_name,\n"
    "      personal_first_name: $personal_first_name,\n"
    "      image_synchronized_in: $image_synchronized_in,\n"
    "  }) {\n"
    "    returning {\n"
    "      bundle_customer\n"
    "      company_name\n"
    "      company_uuid\n"
    "      created_in\n"
    "      customer_address\n"
    "      customer_bank\n"
    "      customer_condition\n"
    "      customer_contact\n"
    "      customer_email\n"
    "      customer_note\n"
    "      customer_phone\n"
    "      customer_social_media\n"
    "      customer_tax\n"
    "      customer_xbill\n"
    "      customer_type\n"
    "      synchronized_in\n"
    "      uuid\n"
    "      synchronized\n"
    "      relationship\n"
    "      personal_title\n"
    "      personal_last_name\n"
    "      personal_first_name\n"
    "      image_synchronized_in\n"
    "      image\n"
    "    }\n"
    "  }\n"
    "}\n";

// Asks for the count instead of the deleted row, because deleteCustomer only has to tell zero from
// non-zero.
const char *const kDeleteCustomerDocument =
    "mutation deleteCustomer($uuid: String!) {\n"
    "  delete_customer(where: {uuid: {_eq: $uuid}}) {\n"
    "    affected_rows\n"
    "  }\n"
    "}\n";

// Takes the `returning` array of either write and decodes its first element, ignoring further
// ones. The check for an empty array must stay ahead of front(), which is undefined on an empty
// array.
std::optional<VLCustomerModel> firstCustomer(const Json &rows)
{
    if (!rows.is_array() || rows.empty())
        return std::nullopt;
    return VLCustomerModel::fromJson(rows.front());
}

// Variables for the documents that take just $uuid, the single read and the delete. The key must
// match the variable's name without its dollar sign; toStdString yields the UTF-8 that the JSON
// library expects.
Json uuidVariables(const QString &uuid)
{
    Json variables = Json::object();
    variables["uuid"] = uuid.toStdString();
    return variables;
}

} // namespace

// The connection is kept by reference and must outlive the repository. The picture repository
// arrives as a unique_ptr but is stored as a shared_ptr, so that a suspended call can hold its own
// share of it.
VLCustomerHasuraRepository::VLCustomerHasuraRepository(VLHasuraConnection &connection,
                                                       std::unique_ptr<VLArchivesCustomersRepositoryInterface> archives)
    : m_connection(connection)
    , m_archives(archives ? std::move(archives) : std::make_unique<VLArchivesCustomersRepository>())
{
}

VLCustomerHasuraRepository::~VLCustomerHasuraRepository() = default;

QCoro::Task<VLServerRecord<VLCustomerModel>> VLCustomerHasuraRepository::getCustomer(QString uuid)
{
    try {
        const Json variables = uuidVariables(uuid);
        const Json answer = co_await m_connection.query(QString::fromLatin1(kGetCustomerDocument), variables);
        // The table name has to equal the root field of kGetCustomerDocument, under which the rows
        // are found.
        co_return vlFirstServerRecord<VLCustomerModel>(answer, "customer");
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "getCustomer failed:" << e.what();
        co_return VLServerRecord<VLCustomerModel>::failed(vlLoadFailureOf(e));
    }
    co_return VLServerRecord<VLCustomerModel>::failed();
}

QCoro::Task<VLServerListRead<VLCustomerModel>> VLCustomerHasuraRepository::getAllCustomers(QString companyUuid, VLKnownRecords<VLCustomerModel> known)
{
    try {
        Json variables = Json::object();
        variables["company_uuid"] = companyUuid.toStdString();
        // Awaited here instead of handing the task on, so that an exception thrown while the list
        // is read lands in the catch below and not with the caller.
        co_return co_await vlReadServerList<VLCustomerModel>(m_connection, QString::fromLatin1(kGetAllCustomersDocument),
                                                             std::move(variables), "customer", &VLCustomerModel::fromJson,
                                                             std::move(known));
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "getAllCustomers failed:" << e.what();
        co_return VLServerListRead<VLCustomerModel>(vlLoadFailureOf(e));
    }
    co_return std::nullopt;
}

// Runs in four steps: keep the old picture file, upload the new one, send the row, then decide
// whether the old file goes back. `kept`, `sent` and `result` carry what the earlier steps did to
// that last decision, so each must be set at exactly the point its step takes effect.
QCoro::Task<VLServerRecord<VLCustomerModel>> VLCustomerHasuraRepository::sendWithPicture(
    VLCustomerModel customer, std::optional<VLCustomerModel> onServer, bool insert)
{
    // Held for the whole call, as the connection is: the repository may be dropped meanwhile.
    const std::shared_ptr<VLArchivesCustomersRepositoryInterface> archives = m_archives;
    // After the first suspension `this` may be gone, so code added below must use these two locals
    // and not the members.
    VLHasuraConnection &connection = m_connection;
    std::optional<VLFTPKeptFile> kept;
    bool sent = false;
    // Starts as a failure, so a call that stops before sending, because the picture was not kept
    // or not uploaded, reports one without further code.
    VLServerRecord<VLCustomerModel> result = VLServerRecord<VLCustomerModel>::failed();
    try {
        // True from the start, since a customer with no picture waiting for upload has nothing to
        // keep and must still be sent.
        bool pictureKept = true;
        // The null pointer stands for an insert, where there is no server row to compare the
        // picture with.
        if (VLUnsentPicture::awaitsUpload(customer, onServer ? &*onServer : nullptr)) {
            // The customer is not moved here because prepare still needs it below. Without a kept
            // file the upload is skipped as well, as the old picture could not be restored
            // afterwards.
            kept = co_await archives->keepProfileImage(customer);
            pictureKept = kept.has_value();
        }
        std::optional<VLCustomerModel> toSend;
        if (pictureKept) {
            // Gives the customer to send, or none when the row must not go out. Both `customer`
            // and `onServer` are moved from after this call. The upload callback owns its own
            // share of the picture repository.
            toSend = co_await VLUnsentPicture::prepare<VLCustomerModel>(
                std::move(customer), std::move(onServer),
                [archives](VLCustomerModel record) { return archives->saveProfileImage(std::move(record)); });
        }
        if (toSend) {
            const Json variables = toSend->toHasuraJson();
            // Set after the variables are built and before the request starts. If building them
            // throws, nothing has left the device and the old picture goes back; from here on an
            // error may mean that the server stored the row.
            sent = true;
            if (insert) {
                const Json answer = co_await connection.mutation(QString::fromLatin1(kAddCustomerDocument), variables);
                // at() throws when the answer lacks one of these keys, so a malformed answer ends
                // in the catch below instead of passing for an empty one.
                result = vlWrittenRow(firstCustomer(answer.at("data").at("insert_customer").at("returning")));
            } else {
                const Json answer = co_await connection.mutation(QString::fromLatin1(kEditCustomerDocument), variables);
                // Unlike the insert's row, this one is not passed through vlWrittenRow: an empty
                // `returning` only means that no row has the uuid, which gives a result with no
                // record and no failure.
                result = {firstCustomer(answer.at("data").at("update_customer").at("returning"))};
            }
        }
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << (insert ? "addCustomer" : "editCustomer") << "failed:" << e.what();
        result = VLServerRecord<VLCustomerModel>::failedWith(e);
    }
    // With a kept file, an upload that failed leaves `sent` false, so the file goes back. An
    // update that matched no row has `sent` true, no record and no failure, so it goes back too. A
    // request with no answer has `sent` true and NoAnswer, so the new picture stays. The test of
    // `sent` is needed because a picture that did not reach the storage is also reported as no
    // answer.
    if (kept && !result.record && (!sent || result.failure != VLLoadFailure::NoAnswer)) {
        // Stands after the try block because C++ does not allow co_await inside a catch handler.
        // If the file cannot be put back, that is only logged; the caller still gets the result of
        // the write.
        const bool putBack = co_await archives->restoreProfileImage(*kept);
        if (!putBack)
            qCWarning(lcStorage).noquote() << "the picture file" << kept->path << "could not be put back";
    }
    co_return result;
}

QCoro::Task<VLServerRecord<VLCustomerModel>> VLCustomerHasuraRepository::addCustomer(VLCustomerModel customer)
{
    return sendWithPicture(std::move(customer), std::nullopt, true);
}

QCoro::Task<VLServerRecord<VLCustomerModel>> VLCustomerHasuraRepository::editCustomer(VLCustomerModel newCustomer,
                                                                                       VLCustomerModel oldCustomer)
{
    // Equal stamps are skipped too: with a stored stamp of 10:00, an edit stamped 10:00 is not
    // sent and one stamped 10:01 is. The lambda is a small coroutine that yields an empty result,
    // so this method need not be one itself; it captures nothing, so nothing dangles when the
    // temporary lambda is destroyed.
    if (!(newCustomer.synchronized_in > oldCustomer.synchronized_in))
        return []() -> QCoro::Task<VLServerRecord<VLCustomerModel>> { co_return {}; }();
    return sendWithPicture(std::move(newCustomer), std::move(oldCustomer), false);
}

QCoro::Task<VLServerDelete> VLCustomerHasuraRepository::deleteCustomer(VLCustomerModel customer)
{
    try {
        // Taken before the request suspends, because the member may no longer exist when the
        // answer arrives.
        const std::shared_ptr<VLArchivesCustomersRepositoryInterface> archives = m_archives;
        const Json variables = uuidVariables(customer.uuid);
        const Json answer = co_await m_connection.mutation(QString::fromLatin1(kDeleteCustomerDocument), variables);
        // Zero means the uuid had no row, which is reported as Gone and leaves the picture storage
        // untouched. A missing key throws and is handled as a failed delete.
        if (answer.at("data").at("delete_customer").at("affected_rows").get<int>() == 0) {
            qCDebug(lcGraphql).noquote() << "deleteCustomer: no customer" << customer.uuid;
            co_return VLServerDelete::Gone;
        }
        // Only now: a failed delete must leave a record whose picture still exists.
        if (customer.image)
            vlStartDetached(archives->deleteProfileImage(customer), QStringLiteral("delete customer picture"));
        // Does not wait for the picture's removal, so a problem there does not change the answer
        // about the row.
        co_return VLServerDelete::Deleted;
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "deleteCustomer failed:" << e.what();
        // Turns the exception into the matching VLServerDelete value, so the caller learns why the
        // delete failed without having to catch anything.
        co_return vlServerDeleteOf(e);
    }
}
