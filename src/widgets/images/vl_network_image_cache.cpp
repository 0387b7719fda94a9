/*
 * Fetches pictures over http(s), decodes them and keeps them in a cache bounded by their decoded
 * size. Coroutines await load(), while widgets pass a callback to request(); both look in the
 * cache first and otherwise go through fetch(), which stores what it decodes. Entries are keyed by
 * address and revision, so a replaced picture misses the cache and is fetched anew. Callbacks for
 * a key already in transfer wait in a shared list.
 */
#include "widgets/images/vl_network_image_cache.h"

#include "platform/vl_logging.h"
#include "platform/vl_picture_revisions.h"

#include <QBuffer>
#include <QCoroNetworkReply>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

VLNetworkImageCache &VLNetworkImageCache::instance()
{
    static auto *cache = new VLNetworkImageCache();
    return *cache;
}

VLNetworkImageCache::VLNetworkImageCache(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // Cost is counted in kilobytes: about 64 MB of decoded pictures.
    m_cache.setMaxCost(64 * 1024);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // The earlier writing of a replaced picture is not asked for again.
    connect(&VLPictureRevisions::instance(), &VLPictureRevisions::pictureReplaced, this, [this](const QString &address) {
        // Relies on the revision being raised before the signal: at 3 the entry ending in 2 goes,
        // at 1 the one under the plain address, which is how keyOf() writes revision 0.
        const quint64 revision = VLPictureRevisions::instance().revision(address);
        m_cache.remove(revision > 1 ? address + QLatin1Char('\n') + QString::number(revision - 1) : address);
    });
}

QString VLNetworkImageCache::keyOf(const QString &address)
{
    const QString trimmed = address.trimmed();
    const quint64 revision = VLPictureRevisions::instance().revision(trimmed);
    return revision ? trimmed + QLatin1Char('\n') + QString::number(revision) : trimmed;
}

QMetaObject::Connection VLNetworkImageCache::onReplaced(QObject *context,
                                                        std::function<void(const QString &address)> replaced)
{
    return connect(&VLPictureRevisions::instance(), &VLPictureRevisions::pictureReplaced, context, std::move(replaced));
}

bool VLNetworkImageCache::isAllowedAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QImage VLNetworkImageCache::cached(const QString &address) const
{
    // The cache owns the image and may delete it at a later insert, so a copy is handed out, not
    // the pointer.
    const QImage *image = m_cache.object(keyOf(address));
    return image ? *image : QImage();
}

void VLNetworkImageCache::clear()
{
    // Tells transfers already under way that the cache was emptied since they began.
    ++m_clears;
    m_cache.clear();
}

// The address is taken by value because it must outlive the suspension. Unlike request(), this
// does not join a transfer in progress for the same key.
QCoro::Task<QImage> VLNetworkImageCache::load(QString address)
{
    address = address.trimmed();
    if (!isAllowedAddress(address))
        co_return QImage();
    const QString key = keyOf(address);
    if (const QImage *image = m_cache.object(key))
        co_return *image;
    co_return co_await fetch(address, key);
}

QCoro::Task<QImage> VLNetworkImageCache::fetch(QString address, QString key)
{
    const QUrl url(address, QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setTransferTimeout(30000);
    QNetworkReply *reply = m_network->get(request);
    // Read before the first suspension, to be compared once the picture is decoded.
    const quint64 clears = m_clears;
    // A picture larger than we accept is not read to the end.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total is -1 while the server names no length, so the bytes received are checked as
        // well. An abort ends the reply with an error, which the check after the wait turns into a
        // null image.
        if (received > maximumBytes || total > maximumBytes)
            reply->abort();
    });
    co_await reply;
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcUi).noquote() << "picture not loaded:" << url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                                  << reply->errorString();
        co_return QImage();
    }
    // A redirect must not have left http(s) either.
    if (!isAllowedAddress(reply->url().toString()))
        co_return QImage();
    QByteArray bytes = reply->readAll();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the picture, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcUi).noquote() << "picture not decoded:" << url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        co_return QImage();
    }
    // After a clear() during the transfer the caller still gets the picture, but it does not
    // refill the cache. The cost is in kilobytes, at least 1: 1024 x 1024 pixels of 4 bytes cost
    // 4096, so sixteen of them fill the cache.
    if (clears == m_clears)
        m_cache.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    co_return image;
}

void VLNetworkImageCache::request(const QString &address, QObject *context, std::function<void(const QImage &)> done)
{
    const QString trimmed = address.trimmed();
    if (!isAllowedAddress(trimmed)) {
        return;
    }
    const QString key = keyOf(trimmed);
    if (const QImage *image = m_cache.object(key)) {
        // A cached picture is delivered before request() returns, so the caller must be ready for
        // it by then.
        done(*image);
        return;
    }
    // The context may be destroyed during the transfer; its callback is then skipped.
    QPointer<QObject> guard(context);
    auto deliver = [guard, done = std::move(done)](const QImage &image) {
        if (guard)
            done(image);
    };
    // Several views of one address share one transfer.
    auto waiting = m_waiting.value(key);
    if (waiting) {
        waiting->append(deliver);
        return;
    }
    waiting = std::make_shared<QList<std::function<void(const QImage &)>>>();
    waiting->append(deliver);
    m_waiting.insert(key, waiting);
    // Everything the coroutine needs comes as parameters, which are copied into its frame;
    // captures would end with this lambda while the transfer still runs.
    auto run = [](VLNetworkImageCache *self, QString address, QString key) -> QCoro::Task<> {
        const QImage image = co_await self->fetch(address, key);
        // Taken out before the callbacks run, so one that calls request() again does not add to
        // the list being walked.
        const auto callbacks = self->m_waiting.take(key);
        if (!callbacks)
            co_return;
        for (const auto &callback : *callbacks) {
            if (!image.isNull())
                callback(image);
        }
    };
    auto task = run(this, trimmed, key);
    // Dropping the task does not stop the coroutine, which goes on when the reply finishes.
    Q_UNUSED(task);
}
