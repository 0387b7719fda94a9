#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkReply>
#include <QString>

#include <vector>

class QNetworkRequest;

// What came back for a request sent from the network thread.
struct VLHttpExchange {
    int status = 0; // the HTTP status, 0 when none came
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    // The answer's bytes in the pieces they arrived in; joined by whoever parses them.
    std::vector<QByteArray> pieces;

    // The pieces as one array (moved out of the exchange).
    QByteArray takeBody();
};

// Posts `body` (read once, see VLOneShotBody) on a thread of its own with a client of its own,
// and resumes the caller on its thread once the answer is complete. A company's whole list is
// hundreds of megabytes: received and copied on the window's thread it would stop the window for
// a second or more. The thread ends with the application.
QCoro::Task<VLHttpExchange> vlPostOffThread(QNetworkRequest request, QByteArray body);
