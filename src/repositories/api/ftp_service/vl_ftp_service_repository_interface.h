#pragma once

#include "repositories/api/ftp_service/vl_ftp_kept_file.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

// Stores and removes pictures on the file storage. Every call opens its own connection.
class VLFTPServiceRepositoryInterface {
public:
    virtual ~VLFTPServiceRepositoryInterface() = default;

    // Compresses `bytes` to JPEG and writes them to folder + "/" + fileName (the folder is
    // created when missing). Gives the picture's address, or none on any failure.
    virtual QCoro::Task<std::optional<VLFTPResultModel>> uploadArchive(QByteArray bytes, QString fileName,
                                                                       QString folder) = 0;

    // Removes the file of `address`, but only when the address is the base address followed by
    // a file directly inside `folder` (the picture folder of the record the address came from).
    // True when the file was removed; false for a refused address or any failure.
    virtual QCoro::Task<bool> deleteArchive(QString address, QString folder) = 0;

    // What folder + "/" + fileName holds now, to be put back by restoreArchive should an upload
    // over it not be kept; none when the storage cannot be read (nothing may be written then).
    // Waits while an earlier kept copy of the same file lives: a save keeps its copy until it
    // has ended, so saves of one record reach the storage one after the other.
    virtual QCoro::Task<std::optional<VLFTPKeptFile>> keepArchive(QString fileName, QString folder) = 0;
    // Puts a kept file back as it was: its bytes, or no file when there was none. True when done;
    // what shows the file's address then shows it anew (VLPictureRevisions).
    virtual QCoro::Task<bool> restoreArchive(VLFTPKeptFile kept) = 0;
};
