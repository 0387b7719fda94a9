/*
 * Builds customer models for tests and moves customer rows between those models and the backend's
 * table. A company is made from a person and then altered, so a change to the person's defaults
 * reaches both kinds.
 */
#include "support/vl_customer_rows.h"

#include "support/vl_test_backend.h"

using nlohmann::ordered_json;

namespace vl_customer_rows {

VLCustomerModel person(const QString &uuid, const QString &companyUuid, const QString &first, const QString &last,
                       const VLTimestamp &stamp)
{
    VLCustomerModel c;
    c.uuid = uuid;
    c.company_uuid = companyUuid;
    c.customer_type = QStringLiteral("Person");
    c.relationship = QStringLiteral("Customer");
    c.created_in = stamp;
    c.synchronized_in = stamp;
    c.image_synchronized_in = stamp;
    c.personal_first_name = first;
    c.personal_last_name = last;
    // Comes after the uuid and stamps are set, since the part copies them from the customer: "c1"
    // gives "c1_address".
    c.customer_address.push_back(part<VLCustomerAddressModel>(c, QStringLiteral("_address")));
    return c;
}

VLCustomerModel company(const QString &uuid, const QString &companyUuid, const QString &name, const VLTimestamp &stamp)
{
    VLCustomerModel c = person(uuid, companyUuid, QString(), QString(), stamp);
    c.customer_type = QStringLiteral("Company");
    // The person was built with empty names; the reset leaves them without a value, which is
    // different from an empty text.
    c.personal_first_name.reset();
    c.personal_last_name.reset();
    c.company_name = name;
    c.customer_bank.push_back(part<VLCustomerBankAccountModel>(c, QStringLiteral("_bank")));
    c.customer_contact.push_back(part<VLCustomerContactPersonModel>(c, QStringLiteral("_contact")));
    return c;
}

void putOnServer(const std::vector<VLCustomerModel> &customers)
{
    ordered_json rows = ordered_json::array();
    for (const VLCustomerModel &c : customers)
        rows.push_back(c.toHasuraJson());
    VLTestBackend::instance().loadFixture({{"customer", rows}});
}

std::map<QString, ordered_json> serverRows()
{
    std::map<QString, ordered_json> rows;
    // A backend without a customer table gives an empty map through the default array.
    for (const auto &row : VLTestBackend::instance().tables().value("customer", ordered_json::array()))
        rows[QString::fromStdString(row.at("uuid").get<std::string>())] = row;
    return rows;
}

} // namespace vl_customer_rows
