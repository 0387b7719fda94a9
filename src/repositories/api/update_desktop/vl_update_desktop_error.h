#pragma once

#include <QString>

#include <stdexcept>

// The release manifest could not be fetched (no connection, an HTTP status of 400 or more) or
// is not a JSON object.
class VLUpdateDesktopError : public std::runtime_error {
public:
    explicit VLUpdateDesktopError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};
