#pragma once

#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

// Loads the pictures that records show from a web address, and keeps them in a small cache.
// Only http and https addresses are loaded: an address taken from stored data must never make the
// application read a local file or one of its own resources (file:, qrc:, data: and the like are
// refused and show no picture). Failures are silent: the caller simply gets no picture.
// A picture this process wrote anew under the same address (VLPictureRevisions) is loaded again:
// the one kept is of the writing it was loaded after.
class VLNetworkImageCache : public QObject {
    Q_OBJECT
public:
    static VLNetworkImageCache &instance();

    // True for an absolute http or https address with a host.
    static bool isAllowedAddress(const QString &address);

    // The cached picture of an address, or a null image.
    QImage cached(const QString &address) const;

    // Loads the picture (from the cache when it is there). A refused address, a failed transfer
    // or bytes that do not decode give a null image. Loads of the same address share one transfer.
    QCoro::Task<QImage> load(QString address);

    // Loads and hands the picture to `done` only while `context` still exists.
    void request(const QString &address, QObject *context, std::function<void(const QImage &)> done);

    // Says that the picture at an address was written anew (see VLPictureRevisions); what shows
    // it requests it again.
    static QMetaObject::Connection onReplaced(QObject *context, std::function<void(const QString &address)> replaced);

    // Largest accepted download, in bytes.
    static constexpr qint64 maximumBytes = 20 * 1024 * 1024;

    // Drops every picture kept, and keeps none of the transfers still running.
    void clear();

private:
    explicit VLNetworkImageCache(QObject *parent = nullptr);
    // The cache's key of an address: the address and the writing of its file.
    static QString keyOf(const QString &address);
    QCoro::Task<QImage> fetch(QString address, QString key);

    QNetworkAccessManager *m_network;
    QCache<QString, QImage> m_cache;
    QHash<QString, std::shared_ptr<QList<std::function<void(const QImage &)>>>> m_waiting;
    // Counts the clears: a transfer started before one hands its picture over but does not keep it.
    quint64 m_clears = 0;
};
