#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A storage file as it was before an upload over it, so that the upload can be undone when the
// record it belongs to is not saved.
struct VLFTPKeptFile {
    QString path;                    // relative to the storage home
    std::optional<QByteArray> bytes; // none: there was no such file
};
