/*
 * Reads and writes a customer together with its parts, such as addresses, notes and tax data. Each
 * part type has a table that ties JSON keys to members, and the table does the work in both
 * directions, so a new part member needs a row there to be stored. In the customer's own JSON a
 * part or list of parts is not nested but held as a string of compact JSON. The helper templates
 * convert between those strings and the typed parts, and the two writers share writeParts so that
 * their parts cannot drift apart. The two copy methods switch a customer between person and
 * company by dropping members.
 */
#include "models/vl_customer_model.h"

#include "models/vl_json_codec.h"
#include "models/vl_local_time_offsets.h"
#include "models/vl_model_error.h"
#include "models/vl_table_codec.h"

using Json = nlohmann::ordered_json;
using C = VLJsonCodec;

// ---- Parts ---------------------------------------------------------------------------------

VL_TABLE_CODEC(VLCustomerAddressModel,
               {"uuid", &VLCustomerAddressModel::uuid},
               {"address_type", &VLCustomerAddressModel::address_type},
               {"customer_uuid", &VLCustomerAddressModel::customer_uuid},
               {"additional_address", &VLCustomerAddressModel::additional_address},
               {"street_name", &VLCustomerAddressModel::street_name},
               {"house_number", &VLCustomerAddressModel::house_number},
               {"post_code", &VLCustomerAddressModel::post_code},
               {"city", &VLCustomerAddressModel::city},
               {"country", &VLCustomerAddressModel::country},
               {"synchronized_in", &VLCustomerAddressModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerEmailModel,
               {"uuid", &VLCustomerEmailModel::uuid},
               {"customer_uuid", &VLCustomerEmailModel::customer_uuid},
               {"email", &VLCustomerEmailModel::email},
               {"type", &VLCustomerEmailModel::type},
               {"synchronized_in", &VLCustomerEmailModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerPhoneModel,
               {"uuid", &VLCustomerPhoneModel::uuid},
               {"customer_uuid", &VLCustomerPhoneModel::customer_uuid},
               {"phone", &VLCustomerPhoneModel::phone},
               {"type", &VLCustomerPhoneModel::type},
               {"synchronized_in", &VLCustomerPhoneModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerSocialMediaModel,
               {"uuid", &VLCustomerSocialMediaModel::uuid},
               {"customer_uuid", &VLCustomerSocialMediaModel::customer_uuid},
               {"name", &VLCustomerSocialMediaModel::name},
               {"type", &VLCustomerSocialMediaModel::type},
               {"synchronized_in", &VLCustomerSocialMediaModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerNoteModel,
               {"uuid", &VLCustomerNoteModel::uuid},
               {"customer_uuid", &VLCustomerNoteModel::customer_uuid},
               {"note", &VLCustomerNoteModel::note},
               {"synchronized_in", &VLCustomerNoteModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerBankAccountModel,
               {"uuid", &VLCustomerBankAccountModel::uuid},
               {"customer_uuid", &VLCustomerBankAccountModel::customer_uuid},
               {"iban", &VLCustomerBankAccountModel::iban},
               {"bic", &VLCustomerBankAccountModel::bic},
               {"bank_name", &VLCustomerBankAccountModel::bank_name},
               {"bank_account_owner", &VLCustomerBankAccountModel::bank_account_owner},
               {"synchronized_in", &VLCustomerBankAccountModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerContactPersonModel,
               {"uuid", &VLCustomerContactPersonModel::uuid},
               {"customer_uuid", &VLCustomerContactPersonModel::customer_uuid},
               {"title", &VLCustomerContactPersonModel::title},
               {"first_name", &VLCustomerContactPersonModel::first_name},
               {"last_name", &VLCustomerContactPersonModel::last_name},
               {"phone", &VLCustomerContactPersonModel::phone},
               {"email", &VLCustomerContactPersonModel::email},
               {"show_contact_person_on_receipt", &VLCustomerContactPersonModel::show_contact_person_on_receipt},
               {"synchronized_in", &VLCustomerContactPersonModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerXBillModel,
               {"uuid", &VLCustomerXBillModel::uuid},
               {"customer_uuid", &VLCustomerXBillModel::customer_uuid},
               {"routing_id_for_customer", &VLCustomerXBillModel::routing_id_for_customer},
               {"customer_supplier_number", &VLCustomerXBillModel::customer_supplier_number},
               {"synchronized_in", &VLCustomerXBillModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerTaxInformationModel,
               {"uuid", &VLCustomerTaxInformationModel::uuid},
               {"customer_uuid", &VLCustomerTaxInformationModel::customer_uuid},
               {"tax_number", &VLCustomerTaxInformationModel::tax_number},
               {"sales_tax_id_nr", &VLCustomerTaxInformationModel::sales_tax_id_nr},
               {"allow_tax_free_invoices", &VLCustomerTaxInformationModel::allow_tax_free_invoices},
               {"synchronized_in", &VLCustomerTaxInformationModel::synchronized_in})

VL_TABLE_CODEC(VLCustomerConditionsModel,
               {"uuid", &VLCustomerConditionsModel::uuid},
               {"customer_uuid", &VLCustomerConditionsModel::customer_uuid},
               {"total_discount", &VLCustomerConditionsModel::total_discount},
               {"terms_of_payment", &VLCustomerConditionsModel::terms_of_payment},
               {"terms_of_shipment", &VLCustomerConditionsModel::terms_of_shipment},
               {"synchronized_in", &VLCustomerConditionsModel::synchronized_in})

// ---- The customer --------------------------------------------------------------------------

namespace {

// Reads a part the customer may lack. An empty optional from the table is passed on as it is, so
// absence is not an error here, unlike in readList.
template<typename Part>
std::optional<Part> readPart(const Json &map, const char *key)
{
    return vlFieldTable<Part>().readObjectText(map, key);
}

// Reads a list that has to be there. A customer without notes is stored with an empty array, not
// with null, so an empty optional from the table means the key itself had no value and the read
// fails.
template<typename Part>
std::vector<Part> readList(const Json &map, const char *key)
{
    std::optional<std::vector<Part>> parts = vlFieldTable<Part>().readArrayText(map, key);
    // The dereference below relies on C::fail throwing and not returning, since parts is empty on
    // this path.
    if (!parts)
        C::fail(key, "required, missing or null");
    // parts is an optional, so returning *parts would copy the vector; the move hands over its
    // elements instead.
    return std::move(*parts);
}

// Writes an absent part as JSON null and a present one as a string holding its object. Both arms
// are wrapped in Json because the conditional operator needs a common type.
template<typename Part>
Json partText(const std::optional<Part> &part)
{
    return part ? Json(C::compact(part->toJson())) : Json(nullptr);
}

// Writes the list as one string: two notes become the text of an array with two objects, in the
// order of the vector.
template<typename Part>
Json listText(const std::vector<Part> &parts)
{
    // Has to start as an array. A default-made Json is null and would stay null for an empty list,
    // and readList refuses a list without a value.
    Json array = Json::array();
    for (const Part &part : parts)
        array.push_back(part.toJson());
    return C::compact(array);
}

// Both forms end with the parts, in this order, each as compact JSON text.
void writeParts(Json &out, const VLCustomerModel &customer)
{
    // The three optional parts come first and may be null; the seven lists after them are always
    // text. fromJson finds values by key, so this order affects only the written output.
    out["customer_condition"] = partText(customer.customer_condition);
    out["customer_xbill"] = partText(customer.customer_xbill);
    out["customer_tax"] = partText(customer.customer_tax);
    out["customer_address"] = listText(customer.customer_address);
    out["customer_email"] = listText(customer.customer_email);
    out["customer_phone"] = listText(customer.customer_phone);
    out["customer_social_media"] = listText(customer.customer_social_media);
    out["customer_note"] = listText(customer.customer_note);
    out["customer_bank"] = listText(customer.customer_bank);
    out["customer_contact"] = listText(customer.customer_contact);
}

} // namespace

// Builds the customer from either written form. Required members, the seven lists included, end
// the read with an error when they are missing, while the optional ones stay empty. The first
// failure stops the read, so the message names one problem even when a record has several.
VLCustomerModel VLCustomerModel::fromJson(const Json &map)
{
    try {
        C::requireObject(map, QStringLiteral("customer"));
        // Built after the object check and kept for the whole read. It is not used by name below,
        // but it must stay a named variable: an unnamed temporary would be destroyed at the end of
        // this statement, before the first member is read.
        const C::KeyIndex keys(map);
        // Also held only for its lifetime, which has to cover the date reads below, including
        // those inside the parts. It is released on return and when a read throws.
        const VLLocalTimeOffsets::Hold zone;
        VLCustomerModel customer;
        customer.uuid = C::requiredText(map, "uuid");
        customer.company_uuid = C::requiredText(map, "company_uuid");
        customer.image = C::optionalText(map, "image");
        customer.image_64 = C::optionalText(map, "image_64");
        customer.created_in = C::requiredDate(map, "created_in");
        customer.synchronized_in = C::requiredDate(map, "synchronized_in");
        customer.image_synchronized_in = C::requiredDate(map, "image_synchronized_in");
        customer.synchronized = C::requiredBool(map, "synchronized");
        customer.customer_type = C::requiredText(map, "customer_type");
        customer.company_name = C::optionalText(map, "company_name");
        customer.personal_title = C::optionalText(map, "personal_title");
        customer.personal_first_name = C::optionalText(map, "personal_first_name");
        customer.personal_last_name = C::optionalText(map, "personal_last_name");
        customer.relationship = C::requiredText(map, "relationship");
        customer.bundle_customer = C::requiredBool(map, "bundle_customer");
        // From here on each value is a string that is parsed again by the part's own table, so a
        // record can be a sound JSON object and still fail on the text inside one of its members.
        customer.customer_condition = readPart<VLCustomerConditionsModel>(map, "customer_condition");
        customer.customer_address = readList<VLCustomerAddressModel>(map, "customer_address");
        customer.customer_email = readList<VLCustomerEmailModel>(map, "customer_email");
        customer.customer_phone = readList<VLCustomerPhoneModel>(map, "customer_phone");
        customer.customer_social_media = readList<VLCustomerSocialMediaModel>(map, "customer_social_media");
        customer.customer_note = readList<VLCustomerNoteModel>(map, "customer_note");
        customer.customer_bank = readList<VLCustomerBankAccountModel>(map, "customer_bank");
        customer.customer_contact = readList<VLCustomerContactPersonModel>(map, "customer_contact");
        customer.customer_xbill = readPart<VLCustomerXBillModel>(map, "customer_xbill");
        customer.customer_tax = readPart<VLCustomerTaxInformationModel>(map, "customer_tax");
        return customer;
    } catch (const VLModelError &e) {
        // A message from the codec or from a part's table gets the prefix "customer: " here. Only
        // VLModelError is caught, so other exceptions leave the method as they are.
        throw VLModelError(QStringLiteral("customer: ") + QString::fromUtf8(e.what()));
    }
}

// Full form with 25 keys: 15 members of the customer itself, then the 10 parts. It holds every key
// that fromJson reads, image_64 included, so this is the form to store when nothing may be lost.
Json VLCustomerModel::toJson() const
{
    Json out = Json::object();
    out["uuid"] = C::text(uuid);
    out["company_uuid"] = C::text(company_uuid);
    out["image"] = C::text(image);
    out["image_64"] = C::text(image_64);
    out["synchronized"] = synchronized;
    out["image_synchronized_in"] = C::date(image_synchronized_in);
    out["customer_type"] = C::text(customer_type);
    out["company_name"] = C::text(company_name);
    out["personal_title"] = C::text(personal_title);
    out["created_in"] = C::date(created_in);
    out["synchronized_in"] = C::date(synchronized_in);
    out["personal_first_name"] = C::text(personal_first_name);
    out["personal_last_name"] = C::text(personal_last_name);
    out["relationship"] = C::text(relationship);
    out["bundle_customer"] = bundle_customer;
    // The parts are written last because ordered_json keeps keys in the order of insertion.
    writeParts(out, *this);
    return out;
}

// Form without image_64, so 24 keys against the 25 of toJson. The values are otherwise the same,
// but the customer's own keys come in a different order. A new member has to be added to both
// writers by hand, as only the parts are shared.
Json VLCustomerModel::toHasuraJson() const
{
    Json out = Json::object();
    out["uuid"] = C::text(uuid);
    out["company_uuid"] = C::text(company_uuid);
    out["customer_type"] = C::text(customer_type);
    out["company_name"] = C::text(company_name);
    out["image"] = C::text(image);
    out["synchronized"] = synchronized;
    out["personal_title"] = C::text(personal_title);
    out["created_in"] = C::date(created_in);
    out["synchronized_in"] = C::date(synchronized_in);
    out["personal_first_name"] = C::text(personal_first_name);
    out["personal_last_name"] = C::text(personal_last_name);
    out["relationship"] = C::text(relationship);
    out["bundle_customer"] = bundle_customer;
    out["image_synchronized_in"] = C::date(image_synchronized_in);
    writeParts(out, *this);
    return out;
}

// Works on a copy and leaves this customer unchanged. It drops what belongs to a company: the
// name, the XBill and tax parts and the contact persons. Everything else, uuid and customer_type
// included, is carried over as it was.
VLCustomerModel VLCustomerModel::copyWithToPerson() const
{
    VLCustomerModel copy = *this;
    copy.company_name.reset();
    copy.customer_xbill.reset();
    copy.customer_tax.reset();
    // The contact persons are a list, so they are emptied and written as an empty array, whereas
    // the parts reset above are written as null.
    copy.customer_contact.clear();
    return copy;
}

// Counterpart of copyWithToPerson that drops the personal title and names. It does not bring back
// what the other method removed: a company turned into a person and back has neither its company
// name nor its personal names, so keep the original if the switch may be undone.
VLCustomerModel VLCustomerModel::copyWithToCompany() const
{
    VLCustomerModel copy = *this;
    copy.personal_title.reset();
    copy.personal_first_name.reset();
    copy.personal_last_name.reset();
    return copy;
}
