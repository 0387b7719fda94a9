#pragma once

#include "models/vl_timestamp.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The login record of a company account.
class VLCompanyModel {
public:
    QString uuid;
    QString name;
    QString email;
    QString password; // plain in memory
    bool offline_mode = false;
    std::optional<VLTimestamp> last_login_in;
    std::optional<QString> image;
    std::optional<QString> image_64;

    // Throws VLModelError when the read fails.
    static VLCompanyModel fromJson(const nlohmann::ordered_json &map);
    // Local form (with image_64) or server form.
    nlohmann::ordered_json toJson(bool isLocal) const;

    bool operator==(const VLCompanyModel &) const = default;
};
