#pragma once

#include "models/vl_client_model.h"
#include "models/vl_company_model.h"
#include "models/vl_timestamp.h"
#include "models/vl_user_model.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The company summary carried by every sign-in record.
class VLCompanyDetails {
public:
    QString uuid;
    QString name;
    bool offline_mode = false;
    std::optional<QString> image;
    std::optional<QString> image_64; // no read fills it; always written as null

    static VLCompanyDetails fromJson(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toJson() const;

    bool operator==(const VLCompanyDetails &) const = default;
};

// The signed-in account, as the sign-in controller keeps it and the box "auth" stores it.
class VLAuthModel {
public:
    QString uuid;
    QString company_uuid;
    QString email;
    QString password; // plain in memory
    QString type;     // "user", "client" or "company"
    VLCompanyDetails company;
    std::optional<VLUserModel> user_model;
    std::optional<VLClientModel> client_model;
    std::optional<VLCompanyModel> company_model;
    std::optional<VLTimestamp> last_login_in;

    // Reads the auth row of the sign-in query (with "users", "clients", "companies") or the
    // stored form (with "company", "user_model", "client_model", "company_model").
    // Throws VLModelError when the read fails.
    static VLAuthModel fromJson(const nlohmann::ordered_json &map);
    // The stored form; the nested records are JSON objects in their local form.
    nlohmann::ordered_json toJson() const;

    bool operator==(const VLAuthModel &) const = default;
};
