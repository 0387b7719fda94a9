#pragma once

#include "models/vl_customer_model.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

// Customers for list tests, and the customer rows of the local backend (see VLTestBackend).
namespace vl_customer_rows {

// One entry of a customer's lists (address, e-mail, bank account, contact person, ...) as the
// customer's own: its uuid the customer's with `suffix`, stamped with the customer.
template<typename Part>
Part part(const VLCustomerModel &customer, const QString &suffix)
{
    Part entry;
    entry.uuid = customer.uuid + suffix;
    entry.customer_uuid = customer.uuid;
    entry.synchronized_in = customer.synchronized_in;
    return entry;
}

// A person of `companyUuid` with one address ("<uuid>_address"); every stamp `stamp`.
VLCustomerModel person(const QString &uuid, const QString &companyUuid, const QString &first, const QString &last,
                       const VLTimestamp &stamp);
// A company customer: the person's address, and a bank account ("<uuid>_bank") and a contact
// person ("<uuid>_contact").
VLCustomerModel company(const QString &uuid, const QString &companyUuid, const QString &name, const VLTimestamp &stamp);

// Puts these customers into the server's table, as the repository writes them.
void putOnServer(const std::vector<VLCustomerModel> &customers);
// The server's customer rows, by uuid.
std::map<QString, nlohmann::ordered_json> serverRows();

} // namespace vl_customer_rows
