#pragma once

#include "models/vl_timestamp.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The log-in record a company grants to one of its clients.
class VLClientModel {
public:
    QString uuid;
    QString auth_uuid;
    QString company_uuid;
    QString name;
    QString email;
    QString password; // plain in memory
    VLTimestamp created_in;
    VLTimestamp synchronized_in;
    VLTimestamp image_synchronized_in;
    std::optional<QString> image;
    std::optional<QString> image_64;
    std::optional<VLTimestamp> last_login_in;
    // A picture picked in an editor and not uploaded yet: memory only, never in JSON.
    QByteArray imageBytes;

    // Reads the local or the server form; `last_login_in` is strict here.
    // Throws VLModelError when the read fails.
    static VLClientModel fromJson(const nlohmann::ordered_json &map);
    // Local form (12 keys, with image_64) or server form (11 keys).
    nlohmann::ordered_json toJson(bool isLocal) const;

    bool operator==(const VLClientModel &) const = default;
};
