#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

// Writes of one record reach the server one after another. Each online write takes the record's
// turn before it sends and ends it once its request was answered or timed out (a read-back or
// look-up after it included); the next write of the record waits until then, so an earlier,
// slower write never lands after a later one. Writes of other records do not wait.
class VLWriteQueue : public QObject {
    Q_OBJECT
public:
    // A write's turn, ended by end() or when it is dropped.
    class Turn {
    public:
        Turn(Turn &&other) noexcept;
        Turn &operator=(Turn &&) = delete;
        Turn(const Turn &) = delete;
        ~Turn() { end(); }
        // The next write of the record may go.
        void end();

    private:
        friend class VLWriteQueue;
        Turn(VLWriteQueue *queue, QString uuid);
        QPointer<VLWriteQueue> m_queue;
        QString m_uuid;
    };

    // The record's turn, once every write of it that took its turn earlier has ended.
    QCoro::Task<Turn> take(QString uuid);

signals:
    // A turn of the record ended: the write that waits next for it goes.
    void turnEnded(const QString &uuid);

private:
    struct Line {
        quint64 taken = 0;
        quint64 ended = 0;
    };
    QHash<QString, Line> m_lines;
};
