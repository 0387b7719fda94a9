#include "platform/vl_network_thread.h"

#include "platform/vl_one_shot_body.h"
#include "platform/vl_worker_pool.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPromise>
#include <QThread>

#include <memory>
#include <utility>

namespace {

QThread *networkThread = nullptr;
QObject *networkContext = nullptr;

void stopNetworkThread()
{
    networkThread->quit();
    networkThread->wait();
    delete networkContext;
    delete networkThread;
    networkContext = nullptr;
    networkThread = nullptr;
}

// An object living on the network thread, for queuing work there; the thread starts on first use.
QObject *context()
{
    if (!networkContext) {
        networkThread = new QThread;
        networkThread->setObjectName(QStringLiteral("velmora-network"));
        networkContext = new QObject;
        networkContext->moveToThread(networkThread);
        networkThread->start();
        // The company's lists are decoded here row by row as their answers stream in, seconds of
        // work at sign-in: at the window's priority it took the window's processor in turns.
        QMetaObject::invokeMethod(networkContext, &vlBelowWindowThread);
        qAddPostRoutine(stopNetworkThread);
    }
    return networkContext;
}

} // namespace

QByteArray VLHttpExchange::takeBody()
{
    if (pieces.size() == 1)
        return std::exchange(pieces, {}).front();
    qsizetype size = 0;
    for (const QByteArray &piece : pieces)
        size += piece.size();
    QByteArray body;
    body.reserve(size);
    for (QByteArray &piece : pieces)
        body.append(std::exchange(piece, QByteArray()));
    pieces.clear();
    return body;
}

void VLHttpStop::stop()
{
    if (m_stopped.exchange(true, std::memory_order_acq_rel))
        return;
    // Queued behind the request's own sending, so a reply attached by then is aborted.
    QMetaObject::invokeMethod(context(), [self = shared_from_this()] {
        if (self->m_reply)
            self->m_reply->abort();
    });
}

QCoro::Task<VLHttpExchange> vlPostOffThread(QNetworkRequest request, QByteArray body, VLAnswerTaker taker,
                                            std::shared_ptr<VLHttpStop> stop)
{
    auto exchange = std::make_shared<VLHttpExchange>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    QMetaObject::invokeMethod(context(), [request = std::move(request), body = std::move(body), exchange, promise,
                                          taker = std::move(taker), stop] {
        if (stop && stop->stopped()) {
            exchange->ended = true;
            exchange->error = QNetworkReply::OperationCanceledError;
            promise->finish();
            return;
        }
        // A client per request, gone with its reply once the answer is handed over.
        auto *client = new QNetworkAccessManager;
        QNetworkReply *reply = client->post(request, new VLOneShotBody(body, client));
        if (stop)
            stop->attach(reply);
        // Taken as it arrives, so the reply's buffer never holds the whole answer twice.
        auto take = [reply, exchange, taker, stop] {
            if (reply->bytesAvailable() <= 0)
                return;
            if (exchange->takerFailed || (stop && stop->stopped())) {
                reply->readAll();
                return;
            }
            QByteArray piece = reply->readAll();
            if (!taker || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
                exchange->pieces.push_back(std::move(piece));
                return;
            }
            try {
                taker(piece);
            } catch (...) {
                exchange->takerFailed = std::current_exception();
            }
        };
        QObject::connect(reply, &QIODevice::readyRead, reply, take);
        // A taker reads as it goes: the reply then holds no more than a megabyte while the taker
        // works, and the server's answer waits in the connection. (Set once the answer begins: the
        // client's download thread ignores a size set before it has started the request.)
        if (taker)
            QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] { reply->setReadBufferSize(qint64(1) << 20); });
        QObject::connect(reply, &QNetworkReply::finished, client, [reply, client, exchange, promise, take, stop] {
            exchange->ended = stop && stop->stopped();
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            exchange->status = status.isValid() ? status.toInt() : 0;
            exchange->error = reply->error();
            exchange->errorString = reply->errorString();
            take();
            client->deleteLater();
            promise->finish();
        });
    });
    co_await done;
    co_return std::move(*exchange);
}
