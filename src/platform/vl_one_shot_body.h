#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once. Qt sends a request again by itself when the server
// closes the connection before answering; a body that cannot be rewound after it was sent turns
// that into an error (ContentReSendError), so a request that changes something (a mutation, a
// mail) never reaches the server twice behind the caller's back. Post it with the request
// attribute DoNotBufferUploadDataAttribute and a Content-Length header, or Qt buffers it and
// resends from its own copy.
class VLOneShotBody : public QIODevice {
public:
    VLOneShotBody(QByteArray data, QObject *parent);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool reset() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};
