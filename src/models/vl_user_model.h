#pragma once

#include "models/vl_timestamp.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// The user record with the parts of its employee file and its payroll lists. The parts and
// items are rows of keys read and written by one table-driven codec (VLFieldTable); each keeps
// its own key order. Every field is optional text unless its type says otherwise.

// ---- HR parts -------------------------------------------------------------------------------

class PersonalDetailModel {
public:
    std::optional<QString> name;
    std::optional<VLTimestamp> birth;
    std::optional<QString> phone;
    std::optional<QString> gender;
    std::optional<QString> email;

    static PersonalDetailModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const PersonalDetailModel &) const = default;
};

class LivingSituationModel {
public:
    std::optional<QString> street;
    std::optional<QString> number;
    std::optional<QString> code;
    std::optional<QString> city;
    std::optional<QString> nationality;
    std::optional<QString> permittion;

    static LivingSituationModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const LivingSituationModel &) const = default;
};

class AdditionalInformationModel {
public:
    std::optional<QString> insurance;
    std::optional<QString> status;
    std::optional<QString> color;    // hexadecimal text of a colour value
    std::optional<QString> password; // plain in memory, enciphered in JSON

    static AdditionalInformationModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AdditionalInformationModel &) const = default;
};

class CompanyDetailModel {
public:
    std::optional<QString> branch;
    std::optional<QString> departament;
    std::optional<QString> designation;
    std::optional<VLTimestamp> joining;
    std::optional<VLTimestamp> leaving;
    std::optional<QString> uuid;

    static CompanyDetailModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CompanyDetailModel &) const = default;
};

class EmploymentDetailModel {
public:
    std::optional<QString> relationship;
    std::optional<QString> format;
    std::optional<QString> percent;
    std::optional<QString> month;
    std::optional<QString> day;
    std::optional<QString> vacation;
    std::optional<QString> gross;
    std::optional<QString> unit;
    std::optional<QString> income;
    std::optional<QString> payment;

    static EmploymentDetailModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const EmploymentDetailModel &) const = default;
};

class BankAccountDetailModel {
public:
    std::optional<QString> name;
    std::optional<QString> number;
    std::optional<QString> bank;
    std::optional<QString> code;
    std::optional<QString> iban;
    std::optional<QString> bic;

    static BankAccountDetailModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const BankAccountDetailModel &) const = default;
};

class AdditionalServicesModel {
public:
    std::optional<QString> ahv;
    std::optional<QString> ahv_unit;
    std::optional<QString> bvg;
    std::optional<QString> bvg_unit;
    std::optional<QString> nbu;
    std::optional<QString> nbu_unit;
    std::optional<QString> taxes;
    std::optional<QString> taxes_unit;

    static AdditionalServicesModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AdditionalServicesModel &) const = default;
};

class ChildrenModel {
public:
    std::optional<QString> name;
    std::optional<VLTimestamp> birth;
    std::optional<QString> allowance;

    static ChildrenModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const ChildrenModel &) const = default;
};

// Written as title, url, uuid.
class DocumentModel {
public:
    QString uuid; // required, "doc_" prefix
    std::optional<QString> title;
    std::optional<QString> url;

    static DocumentModel fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DocumentModel &) const = default;
};

// ---- Payroll items: `uuid` is required (the editors fill it with epoch milliseconds) -------

class EmployeeSalary {
public:
    QString uuid;
    std::optional<QString> type;
    std::optional<QString> salary;

    static EmployeeSalary fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const EmployeeSalary &) const = default;
};

class Allowance {
public:
    QString uuid;
    std::optional<QString> title;
    std::optional<QString> option;
    std::optional<QString> type;
    std::optional<QString> amount;

    static Allowance fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Allowance &) const = default;
};

class Commission {
public:
    QString uuid;
    std::optional<QString> title;
    std::optional<QString> type;
    std::optional<QString> amount;

    static Commission fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Commission &) const = default;
};

class Loan {
public:
    QString uuid;
    std::optional<QString> title;
    std::optional<QString> option;
    std::optional<QString> type;
    std::optional<QString> amount;
    std::optional<VLTimestamp> start;
    std::optional<VLTimestamp> end;
    std::optional<QString> reason;

    static Loan fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Loan &) const = default;
};

// Written with `option` before `title`, unlike Allowance and Loan.
class SaturationDeduction {
public:
    QString uuid;
    std::optional<QString> option;
    std::optional<QString> title;
    std::optional<QString> type;
    std::optional<QString> amount;

    static SaturationDeduction fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SaturationDeduction &) const = default;
};

// Same keys and write as Commission.
class OtherPayment {
public:
    QString uuid;
    std::optional<QString> title;
    std::optional<QString> type;
    std::optional<QString> amount;

    static OtherPayment fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const OtherPayment &) const = default;
};

class OverTime {
public:
    QString uuid;
    std::optional<QString> title;
    std::optional<QString> days;
    std::optional<QString> hours;
    std::optional<QString> rate;

    static OverTime fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const OverTime &) const = default;
};

// `private_` is the JSON key "private" (a C++ keyword).
class Deduction {
public:
    QString uuid;
    std::optional<QString> name;
    std::optional<QString> number;
    std::optional<QString> unit;
    std::optional<QString> stay;
    std::optional<QString> breakfast;
    std::optional<QString> lunch;
    std::optional<QString> dinner;
    std::optional<QString> private_;

    static Deduction fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Deduction &) const = default;
};

class OtherServices {
public:
    QString uuid;
    std::optional<QString> name;
    std::optional<QString> private_;
    std::optional<QString> unit;
    std::optional<QString> amount;

    static OtherServices fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const OtherServices &) const = default;
};

// ---- The user ------------------------------------------------------------------------------

class VLUserModel {
public:
    QString uuid;
    QString auth_uuid;
    QString company_uuid;
    QString name;
    QString email;
    QString password; // plain in memory
    VLTimestamp date_of_birth;
    VLTimestamp created_in;
    VLTimestamp synchronized_in;
    VLTimestamp image_synchronized_in;
    std::optional<VLTimestamp> last_login_in;
    std::optional<QString> role_uuid;
    std::optional<QString> image;
    std::optional<QString> image_64;
    // A picture picked in an editor and not uploaded yet: memory only, never in JSON.
    QByteArray imageBytes;
    PersonalDetailModel personal;
    LivingSituationModel living;
    AdditionalInformationModel information;
    CompanyDetailModel company_infos;
    EmploymentDetailModel detail;
    BankAccountDetailModel bank;
    AdditionalServicesModel services;
    std::vector<ChildrenModel> children;
    std::vector<DocumentModel> document;
    std::vector<EmployeeSalary> employee_salary;
    std::vector<Allowance> allowance;
    std::vector<Commission> commission;
    std::vector<Loan> loan;
    std::vector<SaturationDeduction> saturation_deduction;
    std::vector<OtherPayment> other_payment;
    std::vector<OverTime> overtime;
    std::vector<Deduction> deduction;
    std::vector<OtherServices> other_services;

    // Reads the local or the server form. A missing or null part or list gives an empty one,
    // so the identity-only rows of the sign-in query and the CSV import read as well.
    // Throws VLModelError when the read fails.
    static VLUserModel fromJson(const nlohmann::ordered_json &map);
    // Local form (with image_64) or server form.
    nlohmann::ordered_json toJson(bool isLocal) const;
    // The CSV export row: name, email, date_of_birth, created_in, last_login_in ("-" when none);
    // dates as "dd/MM/yyyy".
    nlohmann::ordered_json toCSVJson() const;

    bool operator==(const VLUserModel &) const = default;
};
