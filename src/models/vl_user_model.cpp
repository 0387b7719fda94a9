/*
 * Converts the user record between its in-memory form and JSON, and builds its row for the CSV
 * export. The tables at the top tie each part's and list item's JSON keys to members, and the
 * templates below them apply those tables to the user's fields. Top-level fields are handled by
 * hand through the codec helpers, while parts and lists travel as JSON text inside string values.
 * Reading and writing therefore have to change together: a key added to one side needs its
 * counterpart on the other. Reading matches by key, but writing uses an ordered JSON type, so the
 * sequence of table rows and assignments decides the output order.
 */
#include "models/vl_user_model.h"

#include "models/vl_json_codec.h"
#include "models/vl_local_time_offsets.h"
#include "models/vl_model_error.h"
#include "models/vl_table_codec.h"

using Json = nlohmann::ordered_json;
using C = VLJsonCodec;

// ---- HR parts ------------------------------------------------------------------------------

VL_TABLE_CODEC(PersonalDetailModel,
               {"name", &PersonalDetailModel::name},
               {"birth", &PersonalDetailModel::birth},
               {"phone", &PersonalDetailModel::phone},
               {"gender", &PersonalDetailModel::gender},
               {"email", &PersonalDetailModel::email})

VL_TABLE_CODEC(LivingSituationModel,
               {"street", &LivingSituationModel::street},
               {"number", &LivingSituationModel::number},
               {"code", &LivingSituationModel::code},
               {"city", &LivingSituationModel::city},
               {"nationality", &LivingSituationModel::nationality},
               {"permittion", &LivingSituationModel::permittion})

VL_TABLE_CODEC(AdditionalInformationModel,
               {"insurance", &AdditionalInformationModel::insurance},
               {"status", &AdditionalInformationModel::status},
               {"color", &AdditionalInformationModel::color},
               {"password", &AdditionalInformationModel::password, true})

VL_TABLE_CODEC(CompanyDetailModel,
               {"branch", &CompanyDetailModel::branch},
               {"departament", &CompanyDetailModel::departament},
               {"designation", &CompanyDetailModel::designation},
               {"joining", &CompanyDetailModel::joining},
               {"leaving", &CompanyDetailModel::leaving},
               {"uuid", &CompanyDetailModel::uuid})

VL_TABLE_CODEC(EmploymentDetailModel,
               {"relationship", &EmploymentDetailModel::relationship},
               {"format", &EmploymentDetailModel::format},
               {"percent", &EmploymentDetailModel::percent},
               {"month", &EmploymentDetailModel::month},
               {"day", &EmploymentDetailModel::day},
               {"vacation", &EmploymentDetailModel::vacation},
               {"gross", &EmploymentDetailModel::gross},
               {"unit", &EmploymentDetailModel::unit},
               {"income", &EmploymentDetailModel::income},
               {"payment", &EmploymentDetailModel::payment})

VL_TABLE_CODEC(BankAccountDetailModel,
               {"name", &BankAccountDetailModel::name},
               {"number", &BankAccountDetailModel::number},
               {"bank", &BankAccountDetailModel::bank},
               {"code", &BankAccountDetailModel::code},
               {"iban", &BankAccountDetailModel::iban},
               {"bic", &BankAccountDetailModel::bic})

VL_TABLE_CODEC(AdditionalServicesModel,
               {"ahv", &AdditionalServicesModel::ahv},
               {"ahv_unit", &AdditionalServicesModel::ahv_unit},
               {"bvg", &AdditionalServicesModel::bvg},
               {"bvg_unit", &AdditionalServicesModel::bvg_unit},
               {"nbu", &AdditionalServicesModel::nbu},
               {"nbu_unit", &AdditionalServicesModel::nbu_unit},
               {"taxes", &AdditionalServicesModel::taxes},
               {"taxes_unit", &AdditionalServicesModel::taxes_unit})

VL_TABLE_CODEC(ChildrenModel,
               {"name", &ChildrenModel::name},
               {"birth", &ChildrenModel::birth},
               {"allowance", &ChildrenModel::allowance})

VL_TABLE_CODEC(DocumentModel,
               {"title", &DocumentModel::title},
               {"url", &DocumentModel::url},
               {"uuid", &DocumentModel::uuid})

// ---- Payroll items -------------------------------------------------------------------------

VL_TABLE_CODEC(EmployeeSalary,
               {"uuid", &EmployeeSalary::uuid},
               {"type", &EmployeeSalary::type},
               {"salary", &EmployeeSalary::salary})

VL_TABLE_CODEC(Allowance,
               {"uuid", &Allowance::uuid},
               {"title", &Allowance::title},
               {"option", &Allowance::option},
               {"type", &Allowance::type},
               {"amount", &Allowance::amount})

VL_TABLE_CODEC(Commission,
               {"uuid", &Commission::uuid},
               {"title", &Commission::title},
               {"type", &Commission::type},
               {"amount", &Commission::amount})

VL_TABLE_CODEC(Loan,
               {"uuid", &Loan::uuid},
               {"title", &Loan::title},
               {"option", &Loan::option},
               {"type", &Loan::type},
               {"amount", &Loan::amount},
               {"start", &Loan::start},
               {"end", &Loan::end},
               {"reason", &Loan::reason})

VL_TABLE_CODEC(SaturationDeduction,
               {"uuid", &SaturationDeduction::uuid},
               {"option", &SaturationDeduction::option},
               {"title", &SaturationDeduction::title},
               {"type", &SaturationDeduction::type},
               {"amount", &SaturationDeduction::amount})

VL_TABLE_CODEC(OtherPayment,
               {"uuid", &OtherPayment::uuid},
               {"title", &OtherPayment::title},
               {"type", &OtherPayment::type},
               {"amount", &OtherPayment::amount})

VL_TABLE_CODEC(OverTime,
               {"uuid", &OverTime::uuid},
               {"title", &OverTime::title},
               {"days", &OverTime::days},
               {"hours", &OverTime::hours},
               {"rate", &OverTime::rate})

VL_TABLE_CODEC(Deduction,
               {"uuid", &Deduction::uuid},
               {"name", &Deduction::name},
               {"number", &Deduction::number},
               {"unit", &Deduction::unit},
               {"stay", &Deduction::stay},
               {"breakfast", &Deduction::breakfast},
               {"lunch", &Deduction::lunch},
               {"dinner", &Deduction::dinner},
               {"private", &Deduction::private_})

VL_TABLE_CODEC(OtherServices,
               {"uuid", &OtherServices::uuid},
               {"name", &OtherServices::name},
               {"private", &OtherServices::private_},
               {"unit", &OtherServices::unit},
               {"amount", &OtherServices::amount})

// ---- The user ------------------------------------------------------------------------------

namespace {

// Reads one part through its field table. Part needs a VL_TABLE_CODEC entry above and a default
// constructor, since the fallback is a default-constructed Part.
template<typename Part>
Part readUserPart(const Json &map, const char *key)
{
    // With no part under the key, the fallback has all its optional members unset. The caller
    // cannot tell this from a stored part whose fields were all unset.
    return vlFieldTable<Part>().readObjectText(map, key).value_or(Part{});
}

// The list counterpart of readUserPart: the text under the key holds an array, and Item's table
// decodes its elements.
template<typename Item>
std::vector<Item> readUserList(const Json &map, const char *key)
{
    // No list under the key becomes an empty vector, so callers can loop over the result without
    // testing for absence.
    return vlFieldTable<Item>().readArrayText(map, key).value_or(std::vector<Item>{});
}

// The inverse of readUserList: gathers the items into one JSON array and returns it as text, ready
// to be stored as a string value.
template<typename Item>
std::string userListText(const std::vector<Item> &items)
{
    // Starting from an explicit array matters for an empty list: a default-constructed Json is
    // null, and with no push_back to turn it into an array it would be written as null.
    Json array = Json::array();
    // Items go out in vector order, and nothing is sorted, merged or dropped, so two items with
    // the same uuid are both written.
    for (const Item &item : items)
        array.push_back(item.toJson());
    return C::compact(array);
}

// Takes an optional so that one helper serves both kinds of date member; a plain VLTimestamp
// converts to a filled optional at the call.
QString userCsvDate(const std::optional<VLTimestamp> &stamp)
{
    if (!stamp)
        return QStringLiteral("-");
    // The format's capital MM is the month, while lower-case mm would mean minutes in Qt. Day and
    // month are padded to two digits: 5 March 2024 gives "05/03/2024".
    return stamp->date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Reads the fields one after another and stops at the first that throws, so with both uuid and
// name unusable only uuid is reported. The user is built in a local variable, so a failed read
// hands back no half-filled record.
VLUserModel VLUserModel::fromJson(const Json &map)
{
    try {
        C::requireObject(map, QStringLiteral("user"));
        // Neither keys nor zone is named again: they count through their lifetime. Both have to be
        // created before the reads below and stay in this scope until the user is returned.
        const C::KeyIndex keys(map);
        const VLLocalTimeOffsets::Hold zone;
        VLUserModel user;
        user.uuid = C::requiredText(map, "uuid");
        user.auth_uuid = C::requiredText(map, "auth_uuid");
        user.company_uuid = C::requiredText(map, "company_uuid");
        user.name = C::requiredText(map, "name");
        user.email = C::requiredText(map, "email");
        user.role_uuid = C::optionalText(map, "role_uuid");
        user.password = C::requiredPassword(map, "password");
        user.image = C::optionalText(map, "image");
        // Optional because the server form has no such key; this lets the same function read both
        // forms.
        user.image_64 = C::optionalText(map, "image_64");
        // The one date here whose member is optional, hence a different reader from the four dates
        // below, which must be present.
        user.last_login_in = C::lenientDate(map, "last_login_in");
        user.date_of_birth = C::requiredDate(map, "date_of_birth");
        user.created_in = C::requiredDate(map, "created_in");
        user.synchronized_in = C::requiredDate(map, "synchronized_in");
        user.image_synchronized_in = C::requiredDate(map, "image_synchronized_in");
        // Parts come after the identity fields and are filled by readUserPart, so a row holding
        // only the required fields still yields a complete object with empty parts.
        user.personal = readUserPart<PersonalDetailModel>(map, "personal");
        user.living = readUserPart<LivingSituationModel>(map, "living");
        user.information = readUserPart<AdditionalInformationModel>(map, "information");
        user.company_infos = readUserPart<CompanyDetailModel>(map, "company_infos");
        user.detail = readUserPart<EmploymentDetailModel>(map, "detail");
        user.bank = readUserPart<BankAccountDetailModel>(map, "bank");
        user.services = readUserPart<AdditionalServicesModel>(map, "services");
        user.children = readUserList<ChildrenModel>(map, "children");
        user.document = readUserList<DocumentModel>(map, "document");
        user.employee_salary = readUserList<EmployeeSalary>(map, "employee_salary");
        user.allowance = readUserList<Allowance>(map, "allowance");
        user.commission = readUserList<Commission>(map, "commission");
        user.loan = readUserList<Loan>(map, "loan");
        user.saturation_deduction = readUserList<SaturationDeduction>(map, "saturation_deduction");
        user.other_payment = readUserList<OtherPayment>(map, "other_payment");
        user.overtime = readUserList<OverTime>(map, "overtime");
        user.deduction = readUserList<Deduction>(map, "deduction");
        user.other_services = readUserList<OtherServices>(map, "other_services");
        return user;
    } catch (const VLModelError &e) {
        // Puts the record's name before the field's message, so a message "x" leaves as "user: x".
        // Only VLModelError is rewrapped; other exception types pass through unchanged.
        throw VLModelError(QStringLiteral("user: ") + QString::fromUtf8(e.what()));
    }
}

// The two forms differ in their identity keys and share the rest. The defaulted operator== also
// compares imageBytes, which is not written here, so a user with a freshly picked picture does not
// equal the one read back from this output.
Json VLUserModel::toJson(bool isLocal) const
{
    Json out = Json::object();
    // The branches differ in order as well as content: the local form puts company_uuid before
    // auth_uuid and email before image, the server form the reverse. Because insertion order is
    // kept, merging the branches would change the output of one of them.
    if (isLocal) {
        out["uuid"] = C::text(uuid);
        out["company_uuid"] = C::text(company_uuid);
        out["auth_uuid"] = C::text(auth_uuid);
        out["role_uuid"] = C::text(role_uuid);
        out["name"] = C::text(name);
        out["image_64"] = C::text(image_64);
        out["email"] = C::text(email);
        out["image"] = C::text(image);
    } else {
        out["uuid"] = C::text(uuid);
        out["auth_uuid"] = C::text(auth_uuid);
        out["company_uuid"] = C::text(company_uuid);
        out["role_uuid"] = C::text(role_uuid);
        out["name"] = C::text(name);
        out["image"] = C::text(image);
        out["email"] = C::text(email);
    }
    // From here on both forms get the same keys in the same order. Assigning through out[...]
    // creates the key whatever the value, so an unset last_login_in still has its entry.
    out["password"] = C::password(password);
    out["date_of_birth"] = C::date(date_of_birth);
    out["created_in"] = C::date(created_in);
    out["synchronized_in"] = C::date(synchronized_in);
    out["image_synchronized_in"] = C::date(image_synchronized_in);
    out["last_login_in"] = C::date(last_login_in);
    // Each part is turned to text first, so the value is a JSON string and not a nested object.
    // readUserPart expects this shape, and any other reader has to parse that string a second
    // time.
    out["information"] = C::compact(information.toJson());
    out["services"] = C::compact(services.toJson());
    out["bank"] = C::compact(bank.toJson());
    // An empty list is written too, as the text of an empty array, so its key does not disappear
    // from the output.
    out["children"] = userListText(children);
    out["company_infos"] = C::compact(company_infos.toJson());
    out["document"] = userListText(document);
    out["detail"] = C::compact(detail.toJson());
    out["living"] = C::compact(living.toJson());
    out["personal"] = C::compact(personal.toJson());
    out["employee_salary"] = userListText(employee_salary);
    out["allowance"] = userListText(allowance);
    out["commission"] = userListText(commission);
    out["loan"] = userListText(loan);
    out["saturation_deduction"] = userListText(saturation_deduction);
    out["other_payment"] = userListText(other_payment);
    out["overtime"] = userListText(overtime);
    out["deduction"] = userListText(deduction);
    out["other_services"] = userListText(other_services);
    return out;
}

Json VLUserModel::toCSVJson() const
{
    // Insertion order is kept here as well, so the assignments below fix the order of the exported
    // fields.
    Json out = Json::object();
    out["name"] = C::text(name);
    out["email"] = C::text(email);
    // These are display texts made by userCsvDate, not the C::date values that toJson writes.
    // date_of_birth and created_in always hold a timestamp, so only last_login_in can come out as
    // "-". The JSON library has no built-in conversion from QString, hence toStdString, which
    // gives UTF-8.
    out["date_of_birth"] = userCsvDate(date_of_birth).toStdString();
    out["created_in"] = userCsvDate(created_in).toStdString();
    out["last_login_in"] = userCsvDate(last_login_in).toStdString();
    return out;
}
