#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// The release manifest as the desktop update service reads it. Read only.
class VLUpdateDesktopModel {
public:
    double macos_version = 0.0;
    double windows_version = 0.0;
    QStringList changes;
    QString windows_path;
    QString macos_path;

    // Requires all seven keys of the manifest; versions must be JSON numbers with a fractional
    // part (1.0, never 1). Throws VLModelError when the read fails.
    static VLUpdateDesktopModel fromJson(const nlohmann::ordered_json &map);

    bool operator==(const VLUpdateDesktopModel &) const = default;
};
