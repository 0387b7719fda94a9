#pragma once

#include "repositories/api/ftp_service/vl_ftp_result_model.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository_interface.h"
#include "repositories/api/upload_archives/vl_unsent_picture.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

// The profile pictures of one kind of record (users, clients, customers) on the storage:
// "storage/" + company id + "/images/" + kind + "/profile/" + record id + ".jpg".
template<typename Record>
class VLProfilePictureArchive {
public:
    // An empty `storage` means the real storage.
    VLProfilePictureArchive(QString kind, std::unique_ptr<VLFTPServiceRepositoryInterface> storage)
        : m_kind(std::move(kind))
        , m_storage(storage ? std::move(storage) : std::make_unique<VLFTPServiceRepository>())
    {
    }

    static QString folder(const QString &kind, const Record &record)
    {
        return QStringLiteral("storage/") + record.company_uuid + QStringLiteral("/images/") + kind
            + QStringLiteral("/profile");
    }

    static QString fileName(const Record &record) { return record.uuid + QStringLiteral(".jpg"); }

    // Uploads the record's device picture (see VLUnsentPicture::bytes); none when that failed. The
    // record's local copy is left as it is: its picture waits there for the next try.
    QCoro::Task<std::optional<VLFTPResultModel>> save(Record record) const
    {
        // Held for the whole call, so the upload outlives a repository dropped meanwhile.
        const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
        QCoro::Task<std::optional<VLFTPResultModel>> uploading
            = storage->uploadArchive(VLUnsentPicture::bytes(record), fileName(record), folder(m_kind, record));
        co_return co_await std::move(uploading);
    }

    // The record's picture file as the storage holds it before an upload (see
    // VLFTPServiceRepositoryInterface::keepArchive).
    QCoro::Task<std::optional<VLFTPKeptFile>> keep(Record record) const
    {
        const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
        QCoro::Task<std::optional<VLFTPKeptFile>> reading = storage->keepArchive(fileName(record), folder(m_kind, record));
        co_return co_await std::move(reading);
    }

    // Puts a kept picture file back as it was.
    QCoro::Task<bool> restore(VLFTPKeptFile kept) const
    {
        const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
        QCoro::Task<bool> putting = storage->restoreArchive(std::move(kept));
        co_return co_await std::move(putting);
    }

    // Removes the picture of the record's `image` address; a failure changes nothing.
    QCoro::Task<> remove(Record record) const
    {
        if (!record.image)
            co_return;
        const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
        const QString where = folder(m_kind, record);
        QCoro::Task<bool> removing = storage->deleteArchive(*record.image, where);
        co_await std::move(removing);
    }

private:
    QString m_kind;
    std::shared_ptr<VLFTPServiceRepositoryInterface> m_storage;
};
