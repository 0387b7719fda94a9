#pragma once

#include "platform/vl_box_store.h"
#include "platform/vl_logging.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository_interface.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The profile pictures of one kind of record (users, clients, customers) on the storage:
// "storage/" + company id + "/images/" + kind + "/profile/" + record id + ".jpg". The record's
// local copy lives in the box named like the kind.
template<typename Record>
class VLProfilePictureArchive {
public:
    // Writes the record's local form into its box.
    using LocalWriter = std::function<void(const Record &)>;
    // The record's local form, as its box keeps it.
    using LocalForm = std::function<nlohmann::ordered_json(const Record &)>;

    // An empty `storage` means the real storage; an empty `writeLocal` writes `localForm` into the
    // box of `kind`.
    VLProfilePictureArchive(QString kind, std::unique_ptr<VLFTPServiceRepositoryInterface> storage,
                            LocalWriter writeLocal, LocalForm localForm)
        : m_kind(std::move(kind))
        , m_storage(storage ? std::move(storage) : std::make_unique<VLFTPServiceRepository>())
        , m_writeLocal(std::move(writeLocal))
    {
        if (!m_writeLocal)
            m_writeLocal = [box = m_kind, localForm = std::move(localForm)](const Record &record) {
                try {
                    VLBoxStore::instance().box(box).put(record.uuid, localForm(record));
                } catch (const std::exception &e) {
                    qCWarning(lcStorage).noquote() << "the local copy could not be written:" << e.what();
                }
            };
    }

    static QString folder(const QString &kind, const Record &record)
    {
        return QStringLiteral("storage/") + record.company_uuid + QStringLiteral("/images/") + kind
            + QStringLiteral("/profile");
    }

    static QString fileName(const Record &record) { return record.uuid + QStringLiteral(".jpg"); }

    // Uploads the record's picked picture; when that fails and `clearLocalOnFailure` is set, the
    // local copy loses its image_64.
    QCoro::Task<std::optional<VLFTPResultModel>> save(Record record, bool clearLocalOnFailure) const
    {
        // Held for the whole call, so the upload outlives a repository dropped meanwhile.
        const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
        const LocalWriter writeLocal = m_writeLocal;
        const QString name = fileName(record);
        const QString where = folder(m_kind, record);
        QCoro::Task<std::optional<VLFTPResultModel>> uploading = storage->uploadArchive(record.imageBytes, name, where);
        std::optional<VLFTPResultModel> result = co_await std::move(uploading);
        if (result)
            co_return result;
        if (clearLocalOnFailure) {
            // The picture never reached the storage: the local copy must not keep showing it.
            record.image_64.reset();
            writeLocal(record);
        }
        co_return std::nullopt;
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
    LocalWriter m_writeLocal;
};
