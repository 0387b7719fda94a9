/*
 * Builds six fixed records and hands them out by value. Each public method goes through once,
 * which runs its builder on the first call and keeps the result until the program ends. The
 * records are tied together by ids: the user, client, customer and role carry company_9, the
 * user's role_uuid is the role's uuid, and the sign-in embeds the client. A value changed here can
 * therefore break such a link as well as a comparison with stored expectations.
 */
#include "support/vl_sample_records.h"

#include "models/vl_timestamp.h"

#include <QtGlobal>

namespace {

// Ends the process through qFatal when a stamp does not parse, so a typing error in this file
// cannot pass as a missing date.
VLTimestamp ts(const char *text)
{
    const auto parsed = VLTimestamp::parse(QString::fromLatin1(text));
    if (!parsed)
        qFatal("bad stamp in the sample records: %s", text);
    return *parsed;
}

// Built field by field from the record tables, not by the code under test.
VLUserModel buildUser()
{
    VLUserModel u;
    u.uuid = "user_1f0c";
    u.auth_uuid = "auth_77";
    u.company_uuid = "company_9";
    u.role_uuid = QStringLiteral("role_3");
    u.name = QStringLiteral("Ann Müller");
    u.email = "ann@example.com";
    u.password = QStringLiteral("s3cret-Ä");
    u.image = QStringLiteral("http://127.0.0.1/files/u.jpg");
    u.image_64 = QStringLiteral("aGVsbG8=");
    // The stamps of this record come in several forms: whole seconds, three and six fraction
    // digits, and one with a trailing Z. Replacing them with one form would narrow what the record
    // exercises.
    u.date_of_birth = ts("1990-04-01T00:00:00");
    u.created_in = ts("2024-03-05T08:09:10.123");
    u.synchronized_in = ts("2024-03-06T10:00:00.123456");
    u.image_synchronized_in = ts("2024-03-05T08:09:10.123");
    u.last_login_in = ts("2024-03-07T09:00:00Z");
    u.information.insurance = "756.1";
    u.information.color = "ff00ff00";
    u.information.password = "info-pw";
    u.services.ahv = "5.3";
    u.services.ahv_unit = "%";
    u.bank.iban = "CH93";
    // The middle value is absent, which is not the same as an empty text.
    u.children.push_back({QStringLiteral("Tom"), std::nullopt, QStringLiteral("200")});
    u.company_infos.branch = QStringLiteral("Zürich");
    u.company_infos.designation = "Dev";
    u.company_infos.joining = ts("2020-01-01T00:00:00");
    u.company_infos.uuid = "ci_1";
    u.document.push_back({"doc_1", QStringLiteral("Contract"), QStringLiteral("http://127.0.0.1/files/c.pdf")});
    u.living.city = "Bern";
    u.personal.name = "Ann";
    u.personal.phone = "+41 1";
    u.personal.gender = "female";
    // The amount is text, so 1.500,00 keeps its separators exactly as written.
    u.employee_salary.push_back({"1709630000000", QStringLiteral("Monthly"), QStringLiteral("1.500,00")});
    u.allowance.push_back({"1", QStringLiteral("Meal"), std::nullopt, QStringLiteral("fixed"), QStringLiteral("10")});
    u.commission.push_back({"2", QStringLiteral("Sales"), QStringLiteral("percent"), QStringLiteral("3")});
    // Filled by member name, so members not mentioned keep their defaults and the declaration
    // order does not matter, unlike in the brace lists around it.
    Loan loan;
    loan.uuid = "3";
    loan.title = "Car";
    loan.option = "x";
    loan.type = "fixed";
    loan.amount = "5000";
    loan.start = ts("2024-01-01T00:00:00");
    u.loan.push_back(loan);
    u.saturation_deduction.push_back({"4", QStringLiteral("opt"), QStringLiteral("Sat"), QStringLiteral("t"), QStringLiteral("1")});
    u.other_payment.push_back({"5", QStringLiteral("Bonus"), QStringLiteral("fixed"), QStringLiteral("100")});
    u.overtime.push_back({"6", QStringLiteral("Night"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1.5")});
    Deduction deduction;
    deduction.uuid = "7";
    deduction.name = "Trip";
    deduction.number = "1";
    deduction.unit = "day";
    deduction.breakfast = "yes";
    // The trailing underscore is needed because private is a C++ keyword.
    deduction.private_ = "20";
    u.deduction.push_back(deduction);
    u.other_services.push_back({"8", QStringLiteral("Phone"), QStringLiteral("10"), QStringLiteral("%"), QStringLiteral("50")});
    // Lacks the two values that the entry before it has, so the list holds both the present and
    // the absent case.
    u.other_services.push_back({"9", QStringLiteral("Car"), std::nullopt, std::nullopt, QStringLiteral("70")});
    return u;
}

// Serves twice: as the client record itself and as the client inside buildAuth. Its auth_uuid has
// to stay equal to the sign-in's uuid, auth_88, and its e-mail and password equal to those set
// there.
VLClientModel buildClient()
{
    VLClientModel c;
    c.uuid = "client_5";
    c.auth_uuid = "auth_88";
    c.company_uuid = "company_9";
    c.name = "Bea Client";
    c.email = "bea@example.com";
    c.password = "client-pw";
    c.image = QStringLiteral("http://127.0.0.1/files/c5.jpg");
    c.created_in = ts("2024-02-01T12:00:00");
    c.synchronized_in = ts("2024-02-02T12:00:00");
    c.image_synchronized_in = ts("2024-02-01T12:00:00");
    return c;
}

VLCompanyModel buildCompany()
{
    VLCompanyModel c;
    c.uuid = "company_9";
    c.name = "Velmora Demo AG";
    c.email = "office@example.com";
    c.password = "company-pw";
    // True here but false in the company embedded by buildAuth, so the two company values differ
    // although uuid and name agree.
    c.offline_mode = true;
    c.last_login_in = ts("2024-03-01T07:30:00");
    c.image_64 = QStringLiteral("Zm9v");
    return c;
}

VLAuthModel buildAuth()
{
    VLAuthModel a;
    a.uuid = "auth_88";
    a.company_uuid = "company_9";
    a.email = "bea@example.com";
    a.password = "client-pw";
    a.type = "client";
    a.company.uuid = "company_9";
    a.company.name = "Velmora Demo AG";
    a.company.offline_mode = false;
    // Calls the builder directly instead of going through once, which gives a separate object with
    // equal values.
    a.client_model = buildClient();
    a.last_login_in = ts("2024-03-08T18:45:00.5");
    return a;
}

VLCustomerModel buildCustomer()
{
    // The stamp of the customer and its parts; only cus_note_2 has a different one, a day later.
    const VLTimestamp sync = ts("2024-01-11T09:00:00");
    VLCustomerModel c;
    c.uuid = "cus_1";
    c.company_uuid = "company_9";
    c.image_64 = QStringLiteral("YmFy");
    c.synchronized = false;
    c.image_synchronized_in = ts("2024-01-10T09:00:00");
    c.customer_type = "Company";
    c.company_name = QStringLiteral("Acme GmbH");
    c.created_in = ts("2024-01-10T09:00:00");
    c.synchronized_in = sync;
    c.relationship = "Customer";
    c.bundle_customer = true;
    // Filled by position, so the values must follow the order of the members: the part's own id,
    // the customer's uuid, the stamp, then the content. The second value has to repeat c.uuid,
    // cus_1, here and in the parts below.
    c.customer_xbill = VLCustomerXBillModel{"cus_xbill_1", "cus_1", sync, QStringLiteral("R-1"), std::nullopt};
    c.customer_tax = VLCustomerTaxInformationModel{"cus_tax_1", "cus_1", sync, std::nullopt, std::nullopt, true};
    c.customer_address.push_back({"cus_address_1", "cus_1", sync, "Billing Address", std::nullopt, QStringLiteral("Main St"),
                                  QStringLiteral("5"), QStringLiteral("8000"), QStringLiteral("Zürich"), QStringLiteral("CH")});
    c.customer_email.push_back({"cus_email_1", "cus_1", sync, QStringLiteral("info@acme.example"), "Business"});
    c.customer_phone.push_back({"cus_phone_1", "cus_1", sync, QStringLiteral("+41 44"), "Business"});
    c.customer_social_media.push_back({"cus_social_1", "cus_1", sync, QStringLiteral("acme"), std::nullopt});
    c.customer_note.push_back({"cus_note_1", "cus_1", sync, QStringLiteral("VIP")});
    c.customer_note.push_back({"cus_note_2", "cus_1", ts("2024-01-12T09:00:00"), std::nullopt});
    c.customer_bank.push_back({"cus_bank_1", "cus_1", sync, QStringLiteral("CH93 0076 2011 6238 5295 7"),
                               QStringLiteral("UBSWCHZH80A"), QStringLiteral("UBS"), std::nullopt});
    c.customer_condition = VLCustomerConditionsModel{"cus_conditions_1", "cus_1", sync, QStringLiteral("5"),
                                                     QStringLiteral("30 days"), std::nullopt};
    c.customer_contact.push_back({"cus_contact_1", "cus_1", sync, QStringLiteral("Sir"), QStringLiteral("Max"),
                                  QStringLiteral("Muster"), std::nullopt, QStringLiteral("max@acme.example"), false});
    return c;
}

VLRoleModel buildRole()
{
    VLRoleModel r;
    r.uuid = "role_3";
    r.company_uuid = "company_9";
    r.name = "Manager";
    r.created_in = ts("2024-03-05T08:09:10.123");
    r.synchronized_in = ts("2024-03-06T09:10:11.123456");
    // Has to run before the flags are set, because the groups below are reached through r.staff
    // and r.hrm.
    r.setNewRoleModules();
    r.staff->group<"user">().setFlag<"view">(true);
    r.staff->group<"user">().setFlag<"edit">(true);
    r.hrm->group<VLPaySlipHRMModuleModel>().setFlag<"create">(true);
    // Comes after setNewRoleModules so that crm ends up empty, which gives the role an absent
    // module beside the filled ones.
    r.crm.reset();
    return r;
}

// Builds each sample once; callers get copies.
template<auto build>
auto once()
{
    // The builder is a template argument, so each one gets its own instantiation and its own
    // static, initialised once even when threads arrive together. The return type auto gives a
    // value, not a reference to the static.
    static const auto built = build();
    return built;
}

} // namespace

VLUserModel VLSampleRecords::user()
{
    return once<buildUser>();
}

VLClientModel VLSampleRecords::client()
{
    return once<buildClient>();
}

VLCompanyModel VLSampleRecords::company()
{
    return once<buildCompany>();
}

VLAuthModel VLSampleRecords::auth()
{
    return once<buildAuth>();
}

VLCustomerModel VLSampleRecords::customer()
{
    return once<buildCustomer>();
}

VLRoleModel VLSampleRecords::role()
{
    return once<buildRole>();
}
