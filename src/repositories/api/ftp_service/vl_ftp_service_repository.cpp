/*
 * Uploads, deletes, reads back and restores pictures on an SFTP storage. Each of these coroutines
 * copies the settings, checks the path, runs its session on a worker and resumes with a plain
 * result, a session's exception having become none or false. For an upload that can be undone,
 * keepArchive runs first; what it returns carries the file's lock and goes to restoreArchive if
 * the record is not saved. A successful upload or put-back raises the address's count in
 * VLPictureRevisions.
 */
#include "repositories/api/ftp_service/vl_ftp_service_repository.h"

#include "platform/vl_build_settings.h"
#include "platform/vl_control_characters.h"
#include "platform/vl_logging.h"
#include "platform/vl_picture_revisions.h"
#include "platform/vl_worker_pool.h"
#include "repositories/api/ftp_service/vl_image_compressor.h"
#include "repositories/api/ftp_service/vl_sftp_session.h"
#include "repositories/api/ftp_service/vl_storage_file_lock.h"

#include <QCoroFuture>
#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {

QString megabytes(qsizetype bytes)
{
    // Decimal megabytes: 2,345,678 bytes give "2.35".
    return QString::number(double(bytes) / 1000000.0, 'f', 2);
}

} // namespace

VLFTPServiceRepository::VLFTPServiceRepository()
    : VLFTPServiceRepository(VLStorageSettings::fromBuildSettings(VLBuildSettings::current()))
{
}

VLFTPServiceRepository::VLFTPServiceRepository(VLStorageSettings settings)
    : m_settings(std::move(settings))
{
}

bool VLFTPServiceRepository::isSafeFileName(const QString &fileName)
{
    // The name must be one path segment, so that joined to a folder it cannot climb out: "x.jpg"
    // passes, "..", "a/x.jpg" and an empty name do not.
    return !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..")
        && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
        && !VLControlCharacters::holdsControl(fileName);
}

bool VLFTPServiceRepository::isSafeFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // split keeps empty parts, so a leading, trailing or doubled slash is refused: "a//b" gives
    // "a", "" and "b".
    const QStringList parts = folder.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (!isSafeFileName(part))
            return false;
    }
    return true;
}

QString VLFTPServiceRepository::deletablePath(const QString &address, const QString &baseUrl, const QString &folder)
{
    // An empty base is refused first, since startsWith would accept every address against it.
    if (baseUrl.isEmpty() || !address.startsWith(baseUrl) || !isSafeFolder(folder))
        return QString();
    const QString path = address.mid(baseUrl.size());
    // With the slash in the prefix, folder "a" does not match "ab/x.jpg".
    const QString prefix = folder + QLatin1Char('/');
    if (!path.startsWith(prefix))
        return QString();
    // The rest must be a bare file name: with base "B/" and folder "a", "B/a/x.jpg" yields
    // "a/x.jpg", while "B/a/b/x.jpg" is refused.
    if (!isSafeFileName(path.mid(prefix.size())))
        return QString();
    return path;
}

QCoro::Task<std::optional<VLFTPResultModel>> VLFTPServiceRepository::uploadArchive(QByteArray bytes, QString fileName,
                                                                                   QString folder)
{
    // Everything the call needs is copied before the first wait: the repository may be gone
    // when the workers finish.
    const VLStorageSettings settings = m_settings;
    if (!isSafeFolder(folder) || !isSafeFileName(fileName)) {
        qCWarning(lcStorage).noquote() << "upload refused: the storage path is not a plain relative path";
        co_return std::nullopt;
    }
    const QString path = folder + QLatin1Char('/') + fileName;

    // Awaited futures are named: no temporary may live across a suspension.
    QFuture<QByteArray> compressing = QtConcurrent::run(&vlWorkerPool(), &VLImageCompressor::toJpeg, bytes, int(kJpegQuality));
    const QByteArray compressed = co_await compressing;
    qCInfo(lcStorage).noquote() << QStringLiteral("Original: ") + megabytes(bytes.size()) + QStringLiteral("mb");
    qCInfo(lcStorage).noquote() << QStringLiteral("Resized: ") + megabytes(compressed.size()) + QStringLiteral("mb");

    QElapsedTimer stopwatch;
    stopwatch.start();
    // Hands a failure back as its text, an empty string standing for success. It captures copies
    // and not `this`, so it may outlast the repository.
    auto transfer = [settings, folder, path, compressed]() -> QString {
        try {
            VLSftpSession storage(settings);
            // A new company's storage has no picture folders yet.
            storage.makeFolders(folder);
            storage.writeFile(path, compressed);
            return QString();
        } catch (const std::exception &e) {
            return QString::fromStdString(e.what());
        }
    };
    QFuture<QString> transferring = QtConcurrent::run(&vlWorkerPool(), std::move(transfer));
    const QString failure = co_await transferring;
    if (!failure.isEmpty()) {
        qCWarning(lcStorage).noquote() << "upload failed:" << failure;
        co_return std::nullopt;
    }
    // Integer division gives whole seconds: 1999 ms logs 1. The time covers the transfer and any
    // wait for a free worker, not the compression.
    qCInfo(lcStorage).noquote() << QStringLiteral("Total time in seconds: ")
            + QString::number(stopwatch.elapsed() / 1000);
    VLFTPResultModel stored;
    // Joined without a separator, the form deletablePath takes apart and keepArchive locks: change
    // it in all of them together.
    stored.url = settings.baseUrl + path;
    // A picture written over an earlier one keeps its address: what shows the earlier one must
    // not keep showing it.
    VLPictureRevisions::instance().replaced(stored.url);
    co_return stored;
}

QCoro::Task<bool> VLFTPServiceRepository::deleteArchive(QString address, QString folder)
{
    const VLStorageSettings settings = m_settings;
    // Empty unless the address names a file directly in `folder`; a refusal ends the call before a
    // session is opened.
    const QString path = deletablePath(address, settings.baseUrl, folder);
    if (path.isEmpty()) {
        // A stored address is data, not an order: nothing outside the record's picture folder
        // is ever removed.
        qCWarning(lcStorage).noquote() << "delete refused: the address is not a picture of this record's folder";
        co_return false;
    }
    auto removal = [settings, path]() -> bool {
        try {
            VLSftpSession storage(settings);
            storage.removeFile(path);
            return true;
        } catch (const std::exception &) {
            return false;
        }
    };
    QFuture<bool> removing = QtConcurrent::run(&vlWorkerPool(), std::move(removal));
    const bool removed = co_await removing;
    co_return removed;
}

// None means the path was refused or the read failed, so there is nothing to undo with. A kept
// file without bytes is a success: no file was there before.
QCoro::Task<std::optional<VLFTPKeptFile>> VLFTPServiceRepository::keepArchive(QString fileName, QString folder)
{
    const VLStorageSettings settings = m_settings;
    if (!isSafeFolder(folder) || !isSafeFileName(fileName))
        co_return std::nullopt;
    const QString path = folder + QLatin1Char('/') + fileName;
    // Another save of the record goes on only once this one has ended: its put-back could
    // otherwise land over the picture the other one stored.
    const VLStorageFileLock::Hold hold = co_await VLStorageFileLock::take(settings.baseUrl + path);
    auto reading = [settings, path]() -> std::optional<VLFTPKeptFile> {
        try {
            VLSftpSession storage(settings);
            return VLFTPKeptFile{path, storage.readFile(path), {}};
        } catch (const std::exception &e) {
            qCWarning(lcStorage).noquote() << "the stored picture could not be read:" << e.what();
            return std::nullopt;
        }
    };
    QFuture<std::optional<VLFTPKeptFile>> read = QtConcurrent::run(&vlWorkerPool(), std::move(reading));
    std::optional<VLFTPKeptFile> kept = co_await read;
    // Added after the worker is done, so the task holds no copy of the lock. When the read failed,
    // the local hold ends with this coroutine and frees the address.
    if (kept)
        kept->hold = hold;
    co_return kept;
}

QCoro::Task<bool> VLFTPServiceRepository::restoreArchive(VLFTPKeptFile kept)
{
    const VLStorageSettings settings = m_settings;
    // Split at the last slash, "a/b/x.jpg" is folder "a/b" and name "x.jpg"; a path without a
    // slash has no folder and is refused.
    const qsizetype slash = kept.path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || !isSafeFolder(kept.path.left(slash)) || !isSafeFileName(kept.path.mid(slash + 1)))
        co_return false;
    // The worker gets no copy of the hold: it is let go of on this thread only.
    auto putting = [settings, path = kept.path, bytes = kept.bytes]() -> bool {
        try {
            // Without kept bytes the upload created the file, so undoing it means removing it.
            VLSftpSession storage(settings);
            if (bytes)
                storage.writeFile(path, *bytes);
            else
                storage.removeFile(path);
            return true;
        } catch (const std::exception &e) {
            qCWarning(lcStorage).noquote() << "the stored picture could not be put back:" << e.what();
            return false;
        }
    };
    QFuture<bool> putBack = QtConcurrent::run(&vlWorkerPool(), std::move(putting));
    // `kept` lives in the coroutine's frame across this wait, so its hold keeps other saves of the
    // file out until the put-back has ended.
    const bool done = co_await putBack;
    // What shows the refused picture of that address must show the one put back.
    if (done)
        VLPictureRevisions::instance().replaced(settings.baseUrl + kept.path);
    co_return done;
}
