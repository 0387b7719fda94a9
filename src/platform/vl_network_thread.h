#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkReply>
#include <QString>

#include <QPointer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QNetworkRequest;

// What came back for a request sent from the network thread.
struct VLHttpExchange {
    int status = 0; // the HTTP status, 0 when none came
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    // The answer's bytes in the pieces they arrived in; joined by whoever parses them.
    std::vector<QByteArray> pieces;

    // What the taker of an answer threw; the rest of that answer was not read.
    std::exception_ptr takerFailed;
    // Ended by its VLHttpStop before the answer was complete: nothing more of it was read.
    bool ended = false;

    // The pieces as one array (moved out of the exchange).
    QByteArray takeBody();
};

// Takes a 200 answer's bytes as they arrive, on the network thread, in order. The answer is read
// only as fast as the taker takes it, so only a piece at a time waits in memory.
using VLAnswerTaker = std::function<void(const QByteArray &piece)>;

// Ends a request before its answer is complete, from any thread: its reply is aborted on the
// network thread, its taker is handed nothing more, and the caller resumes with the exchange
// marked ended. Ending a request that has not been sent yet keeps it from being sent.
class VLHttpStop : public std::enable_shared_from_this<VLHttpStop> {
public:
    void stop();
    bool stopped() const { return m_stopped.load(std::memory_order_acquire); }
    // The reply to abort; on the network thread only.
    void attach(QNetworkReply *reply) { m_reply = reply; }

private:
    std::atomic<bool> m_stopped{false};
    QPointer<QNetworkReply> m_reply;
};

// Posts `body` (read once, see VLOneShotBody) on a thread of its own with a client of its own,
// and resumes the caller on its thread once the answer is complete. A company's whole list is
// hundreds of megabytes: received and copied on the window's thread it would stop the window for
// a second or more. The thread ends with the application. With a taker, the bytes of an answer
// with status 200 go to it instead of into the exchange's pieces. `stop`, when given, may end it.
QCoro::Task<VLHttpExchange> vlPostOffThread(QNetworkRequest request, QByteArray body, VLAnswerTaker taker = {},
                                            std::shared_ptr<VLHttpStop> stop = {});
