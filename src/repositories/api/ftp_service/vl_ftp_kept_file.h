#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A storage file as it was before an upload over it, so that the upload can be undone when the
// record it belongs to is not saved. It holds the file for its save (VLStorageFileLock) while it
// or a copy of it lives: a save keeps it until it has ended, landed or put back.
struct VLFTPKeptFile {
    QString path;                    // relative to the storage home
    std::optional<QByteArray> bytes; // none: there was no such file
    std::shared_ptr<const void> hold;
};
