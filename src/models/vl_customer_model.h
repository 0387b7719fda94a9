#pragma once

#include "models/vl_timestamp.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// The customer record (a person or a company) and its ten parts. Every part starts with
// `uuid`, `customer_uuid` and `synchronized_in` (all required); its other fields are optional
// texts unless their type says otherwise. Each part is written with `synchronized_in` last.

class VLCustomerAddressModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    QString address_type; // required; written as the second key
    std::optional<QString> additional_address;
    std::optional<QString> street_name;
    std::optional<QString> house_number;
    std::optional<QString> post_code;
    std::optional<QString> city;
    std::optional<QString> country;

    static VLCustomerAddressModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerAddressModel &) const = default;
};

class VLCustomerEmailModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> email;
    QString type; // required

    static VLCustomerEmailModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerEmailModel &) const = default;
};

class VLCustomerPhoneModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> phone;
    QString type; // required

    static VLCustomerPhoneModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerPhoneModel &) const = default;
};

class VLCustomerSocialMediaModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> name;
    std::optional<QString> type;

    static VLCustomerSocialMediaModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerSocialMediaModel &) const = default;
};

class VLCustomerNoteModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> note;

    static VLCustomerNoteModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerNoteModel &) const = default;
};

class VLCustomerBankAccountModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> iban;
    std::optional<QString> bic;
    std::optional<QString> bank_name;
    std::optional<QString> bank_account_owner;

    static VLCustomerBankAccountModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerBankAccountModel &) const = default;
};

class VLCustomerContactPersonModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> title;
    std::optional<QString> first_name;
    std::optional<QString> last_name;
    std::optional<QString> phone;
    std::optional<QString> email;
    bool show_contact_person_on_receipt = false; // required

    static VLCustomerContactPersonModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerContactPersonModel &) const = default;
};

class VLCustomerXBillModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> routing_id_for_customer;
    std::optional<QString> customer_supplier_number;

    static VLCustomerXBillModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerXBillModel &) const = default;
};

class VLCustomerTaxInformationModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> tax_number;
    std::optional<QString> sales_tax_id_nr;
    bool allow_tax_free_invoices = false; // required

    static VLCustomerTaxInformationModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerTaxInformationModel &) const = default;
};

class VLCustomerConditionsModel {
public:
    QString uuid;
    QString customer_uuid;
    VLTimestamp synchronized_in;
    std::optional<QString> total_discount;
    std::optional<QString> terms_of_payment;
    std::optional<QString> terms_of_shipment;

    static VLCustomerConditionsModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VLCustomerConditionsModel &) const = default;
};

class VLCustomerModel {
public:
    QString uuid;
    QString company_uuid;
    QString customer_type; // "Person" or "Company"
    bool synchronized = false;
    QString relationship;
    VLTimestamp created_in;
    std::vector<VLCustomerAddressModel> customer_address;
    std::vector<VLCustomerEmailModel> customer_email;
    std::vector<VLCustomerPhoneModel> customer_phone;
    std::vector<VLCustomerSocialMediaModel> customer_social_media;
    std::vector<VLCustomerNoteModel> customer_note;
    std::vector<VLCustomerBankAccountModel> customer_bank;
    std::optional<VLCustomerXBillModel> customer_xbill;
    std::optional<VLCustomerTaxInformationModel> customer_tax;
    std::optional<VLCustomerConditionsModel> customer_condition;
    VLTimestamp synchronized_in;
    VLTimestamp image_synchronized_in;
    std::optional<QString> image;
    std::optional<QString> company_name;
    std::optional<QString> personal_title;
    std::optional<QString> personal_first_name;
    std::optional<QString> personal_last_name;
    std::optional<QString> image_64;
    // A picture picked in the editor and not uploaded yet: memory only, never in JSON.
    QByteArray imageBytes;
    bool bundle_customer = false;
    std::vector<VLCustomerContactPersonModel> customer_contact;

    // Reads either form. Throws VLModelError when the read fails.
    static VLCustomerModel fromJson(const nlohmann::ordered_json &map);
    // The local form (25 keys, with image_64): the value of the box "customers".
    nlohmann::ordered_json toJson() const;
    // The server form (24 keys): the variables of the customer mutations.
    nlohmann::ordered_json toHasuraJson() const;

    // Copies for a change of the customer type; neither changes `customer_type`. Records are
    // values: the copy's lists are its own, so editing the copy never edits the source.
    VLCustomerModel copyWithToPerson() const;  // drops company_name, xbill, tax and contacts
    VLCustomerModel copyWithToCompany() const; // drops title, first and last name

    bool operator==(const VLCustomerModel &) const = default;
};
