/*
 * Builds user and customer records from an index alone: no clock, file or random source is read,
 * so the same index gives the same values again. Both builders take their dates from spreadStamp
 * and their numbered texts from n, and fill the rest with fixed texts. Uuids differ from index to
 * index, while company, role and customer type repeat, so the records fall into groups. A record
 * is returned by value, so a caller can drop a part of it, such as the picture, without touching
 * another record.
 */
#pragma once

// Company-sized sample records for the benchmarks: every part filled, lists of a few items, and
// stamps spread over years, seasons and hours as real data is (birth dates over decades, changes
// over the last year), so time-zone work is not flattered by one repeated day.

#include "models/vl_customer_model.h"
#include "models/vl_timestamp.h"
#include "models/vl_user_model.h"

#include <QDate>
#include <QTime>

namespace vlbench {

// A local stamp `i` steps into a spread starting at `from`: one step is a day and 37 minutes
// and some microseconds, so stamps fall on different days, hours and both sides of DST changes.
inline VLTimestamp spreadStamp(const QDate &from, int i)
{
    const qint64 start = VLTimestamp::fromDate(from).toMicrosecondsSinceEpoch();
    // 1477 minutes are 88,620 seconds, so a step is 88,620,123,457 microseconds. That is past the
    // range of a 32-bit int, which is why one factor is a qint64: it makes the product 64 bits
    // wide.
    const qint64 step = (24 * 60 + 37) * 60 * qint64(1000000) + 123457;
    // The remainder limits the spread to 9973 steps, about 28 years, and then starts again: i =
    // 9973 gives the same stamp as i = 0. The 37 minutes carry the time of day once round the
    // clock in about 39 steps. A negative i would land before `from`.
    return VLTimestamp::fromMicrosecondsSinceEpoch(start + step * (i % 9973));
}

// The number is appended without padding: 7 after "cus_" gives cus_7. Sorted as text, cus_10
// therefore comes before cus_2.
inline QString n(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i);
}

inline VLUserModel sampleUser(int i)
{
    VLUserModel u;
    u.uuid = n("user_", i);
    u.auth_uuid = n("auth_", i);
    u.company_uuid = QStringLiteral("company_9");
    u.role_uuid = n("role_", i % 12);
    u.name = n("Ann Müller ", i);
    u.email = n("ann", i) + QStringLiteral("@example.com");
    u.password = n("s3cret-Ä", i);
    u.image = n("http://127.0.0.1/files/u", i) + QStringLiteral(".jpg");
    // Three steps per user, so neighbours are more than three days apart. User 3325 would be at
    // step 9975, which wraps to step 2; as 9973 is not a multiple of three, no date repeats before
    // user 9973. Births run from 1960 to the start of 1988, well before the earliest joining date
    // in 2015.
    u.date_of_birth = spreadStamp(QDate(1960, 1, 1), i * 3);
    // The stamps that take the plain i move together, so their order holds for each user: created,
    // then picture synchronized, then record synchronized. For user 0 these are the starts of
    // January 2022, January 2023 and June 2023.
    u.created_in = spreadStamp(QDate(2022, 1, 1), i);
    u.synchronized_in = spreadStamp(QDate(2023, 6, 1), i);
    u.image_synchronized_in = spreadStamp(QDate(2023, 1, 1), i);
    // The one stamp of the record that is turned to UTC; the others stay as spreadStamp returns
    // them, so a user carries both kinds.
    u.last_login_in = spreadStamp(QDate(2024, 1, 1), i).toUtc();
    u.information.insurance = QStringLiteral("756.1234.5678.97");
    u.information.status = QStringLiteral("married");
    u.information.color = QStringLiteral("ff00ff00");
    u.information.password = n("info-pw", i);
    u.services.ahv = QStringLiteral("5.3");
    u.services.ahv_unit = QStringLiteral("%");
    u.services.bvg = QStringLiteral("7");
    u.services.bvg_unit = QStringLiteral("%");
    // Copied from a field filled above, as personal.birth and personal.email are further down.
    // Such a line has to stay below the one it reads.
    u.bank.name = u.name;
    u.bank.bank = QStringLiteral("UBS");
    u.bank.iban = QStringLiteral("CH93 0076 2011 6238 5295 7");
    u.bank.bic = QStringLiteral("UBSWCHZH80A");
    // The braces here and in the lists below fill an entry by position, so the values must follow
    // the order of the model's fields. A std::nullopt keeps the place of a value left empty.
    u.children.push_back({QStringLiteral("Tom"), spreadStamp(QDate(2005, 1, 1), i), QStringLiteral("200")});
    u.company_infos.branch = QStringLiteral("Zürich");
    u.company_infos.departament = QStringLiteral("Development");
    u.company_infos.designation = QStringLiteral("Developer");
    u.company_infos.joining = spreadStamp(QDate(2015, 1, 1), i);
    u.company_infos.uuid = n("ci_", i);
    u.detail.relationship = QStringLiteral("permanent");
    u.detail.percent = QStringLiteral("100");
    u.detail.gross = QStringLiteral("7.500,00");
    u.detail.payment = QStringLiteral("monthly");
    u.living.street = QStringLiteral("Bahnhofstrasse");
    u.living.number = QStringLiteral("12");
    u.living.code = QStringLiteral("8001");
    u.living.city = QStringLiteral("Zürich");
    u.living.nationality = QStringLiteral("CH");
    u.personal.name = QStringLiteral("Ann");
    u.personal.birth = u.date_of_birth;
    u.personal.phone = QStringLiteral("+41 44 123 45 67");
    u.personal.gender = QStringLiteral("female");
    u.personal.email = u.email;
    u.document.push_back({n("doc_", i), QStringLiteral("Contract"), QStringLiteral("http://127.0.0.1/files/c.pdf")});
    u.employee_salary.push_back({QStringLiteral("1709630000000"), QStringLiteral("Monthly"), QStringLiteral("7.500,00")});
    u.allowance.push_back({QStringLiteral("1"), QStringLiteral("Meal"), std::nullopt, QStringLiteral("fixed"), QStringLiteral("10")});
    u.commission.push_back({QStringLiteral("2"), QStringLiteral("Sales"), QStringLiteral("percent"), QStringLiteral("3")});
    Loan loan;
    loan.uuid = QStringLiteral("3");
    loan.title = QStringLiteral("Car");
    loan.type = QStringLiteral("fixed");
    loan.amount = QStringLiteral("5000");
    // Start and end use the same i, so the end is two years after the start whatever the user: for
    // user 0, from the start of 2024 to the start of 2026.
    loan.start = spreadStamp(QDate(2024, 1, 1), i);
    loan.end = spreadStamp(QDate(2026, 1, 1), i);
    u.loan.push_back(loan);
    u.overtime.push_back({QStringLiteral("6"), QStringLiteral("Night"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1.5")});
    Deduction deduction;
    deduction.uuid = QStringLiteral("7");
    deduction.name = QStringLiteral("Trip");
    deduction.number = QStringLiteral("1");
    deduction.unit = QStringLiteral("day");
    deduction.breakfast = QStringLiteral("yes");
    deduction.private_ = QStringLiteral("20");
    u.deduction.push_back(deduction);
    u.other_services.push_back({QStringLiteral("8"), QStringLiteral("Phone"), QStringLiteral("10"), QStringLiteral("%"), QStringLiteral("50")});
    return u;
}

// The parts and list entries of a customer are tied to it in one way: their uuid is the customer's
// with a suffix (cus_7_tax, cus_7_email), the customer's own uuid comes second, and all share its
// synchronization stamp. Part uuids are thus as distinct as the customers' are.
inline VLCustomerModel sampleCustomer(int i)
{
    const QString id = n("cus_", i);
    const VLTimestamp sync = spreadStamp(QDate(2023, 6, 1), i);
    VLCustomerModel c;
    c.uuid = id;
    c.company_uuid = QStringLiteral("company_9");
    // Odd indexes are companies, even ones persons; the company name and the personal name are
    // filled for both. Together with bundle_customer, true for every third index, the first four
    // customers already show all four combinations.
    c.customer_type = i % 2 ? QStringLiteral("Company") : QStringLiteral("Person");
    c.company_name = n("Acme GmbH ", i);
    c.personal_title = QStringLiteral("Dr.");
    c.personal_first_name = QStringLiteral("Max");
    c.personal_last_name = n("Muster", i);
    c.image = n("http://127.0.0.1/files/c", i) + QStringLiteral(".jpg");
    c.created_in = spreadStamp(QDate(2021, 1, 1), i);
    c.synchronized_in = sync;
    c.image_synchronized_in = spreadStamp(QDate(2022, 1, 1), i);
    c.relationship = QStringLiteral("Customer");
    c.bundle_customer = i % 3 == 0;
    c.customer_xbill = VLCustomerXBillModel{id + QStringLiteral("_xbill"), id, sync, QStringLiteral("R-1"), n("S-", i)};
    c.customer_tax = VLCustomerTaxInformationModel{id + QStringLiteral("_tax"), id, sync, n("CHE-", i), std::nullopt, true};
    c.customer_condition = VLCustomerConditionsModel{id + QStringLiteral("_conditions"), id, sync, QStringLiteral("5"),
                                                     QStringLiteral("30 days"), QStringLiteral("free")};
    c.customer_address.push_back({id + QStringLiteral("_address"), id, sync, QStringLiteral("Billing Address"), std::nullopt,
                                  QStringLiteral("Main St"), QStringLiteral("5"), QStringLiteral("8000"), QStringLiteral("Zürich"),
                                  QStringLiteral("CH")});
    c.customer_email.push_back({id + QStringLiteral("_email"), id, sync, n("info", i) + QStringLiteral("@acme.example"),
                                QStringLiteral("Business")});
    c.customer_phone.push_back({id + QStringLiteral("_phone"), id, sync, QStringLiteral("+41 44 000 00 00"), QStringLiteral("Business")});
    c.customer_social_media.push_back({id + QStringLiteral("_social"), id, sync, QStringLiteral("acme"), QStringLiteral("web")});
    c.customer_note.push_back({id + QStringLiteral("_note"), id, sync, QStringLiteral("Prefers invoices by mail")});
    // The last value is the company name set above, so this has to come after that assignment.
    c.customer_bank.push_back({id + QStringLiteral("_bank"), id, sync, QStringLiteral("CH93 0076 2011 6238 5295 7"),
                               QStringLiteral("UBSWCHZH80A"), QStringLiteral("UBS"), c.company_name});
    c.customer_contact.push_back({id + QStringLiteral("_contact"), id, sync, QStringLiteral("Sir"), QStringLiteral("Max"),
                                  QStringLiteral("Muster"), std::nullopt, QStringLiteral("max@acme.example"), false});
    return c;
}

} // namespace vlbench
