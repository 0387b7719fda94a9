#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// The user's own file choices. The real one shows the platform file dialog; tests script it.
class VLFilePickerInterface {
public:
    virtual ~VLFilePickerInterface() = default;

    // One picture file. Its bytes (empty when the file could not be read), or none when the
    // user cancelled. Throws when the picker itself fails.
    virtual QCoro::Task<std::optional<QByteArray>> pickImage() = 0;

    // One file with one of `extensions` ("csv"). Its path, or none when the user cancelled.
    // Throws when the picker itself fails.
    virtual QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) = 0;
};
