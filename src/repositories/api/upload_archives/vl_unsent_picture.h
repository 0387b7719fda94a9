#pragma once

#include "platform/vl_logging.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"

#include <QByteArray>
#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

// A picture picked on this device that the storage does not have yet, the same for users, clients
// and customers. While the form is open it is the picked bytes; after that (and after a restart)
// it is known by what the box keeps: the record's device copy (`image_64`) under a picture stamp
// later than the server row's. The server row takes a new picture stamp only together with the
// uploaded picture's address, so the stamp stays later, and the picture waits, until an upload
// succeeds.
namespace VLUnsentPicture {

// Whether `record` carries a picture the storage does not have; `onServer` is the row the server
// holds, none for a record not on the server yet.
template<typename R>
bool awaitsUpload(const R &record, const R *onServer)
{
    if (!record.imageBytes.isEmpty())
        return true;
    return record.image_64 && (!onServer || onServer->image_synchronized_in < record.image_synchronized_in);
}

// The picture's bytes: those picked in the form, else (after a restart) the device's base64 copy.
template<typename R>
QByteArray bytes(const R &record)
{
    if (!record.imageBytes.isEmpty() || !record.image_64)
        return record.imageBytes;
    return QByteArray::fromBase64(record.image_64->toLatin1());
}

template<typename R>
using Upload = std::function<QCoro::Task<std::optional<VLFTPResultModel>>(R record)>;

// The record as it may be sent to the server: a picture awaiting upload is uploaded first and the
// record points at it. None when that upload failed: the record must not reach the server then,
// or the row would take the picture's stamp without the picture and the picture would never be
// sent again. The box keeps the record as it is, and the next write or sync tries again.
template<typename R>
QCoro::Task<std::optional<R>> prepare(R record, std::optional<R> onServer, Upload<R> upload)
{
    if (!awaitsUpload(record, onServer ? &*onServer : nullptr)) {
        // The server's picture under the same stamp is this one: its address is the server's,
        // also for a copy read before the upload that stored it.
        if (onServer && onServer->image_synchronized_in == record.image_synchronized_in)
            record.image = onServer->image;
        co_return record;
    }
    const std::optional<VLFTPResultModel> stored = co_await upload(record);
    if (!stored) {
        qCWarning(lcStorage).noquote() << "the picture of" << record.uuid
                                       << "did not reach the storage; the record waits for the next try";
        co_return std::nullopt;
    }
    record.image = stored->url;
    co_return record;
}

} // namespace VLUnsentPicture
