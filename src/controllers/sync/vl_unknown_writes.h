#pragma once

#include "platform/vl_async.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

// Online writes whose outcome is unknown: the answer was lost and the read-back after it went
// unanswered, so the server holds the write or it does not. Each is looked up again, a second
// after it was left and then twice as long each time while the server stays silent (a minute at
// most), until the server answers. The look-up itself (the list controller's) settles the write
// through take(): a look-up made for any other reason (a profile opened, the write repeated)
// settles it as well, and nothing done with the record meanwhile drops it.
template<typename R>
class VLUnknownWrites {
public:
    enum class Kind { Insert, Edit, Delete };
    struct Write {
        R sent;
        Kind kind;
    };

    // `lookUp` asks the server for the uuid and settles its write when the server answers;
    // whether it answered. `busy` tells a uuid a write of the list is carrying right now: that
    // write settles it, and it is not looked up meanwhile. Both belong to `owner`, and nothing is
    // looked up once `owner` is gone.
    VLUnknownWrites(QObject *owner, std::function<QCoro::Task<bool>(QString uuid)> lookUp,
                    std::function<bool(const QString &uuid)> busy)
        : m_owner(owner)
        , m_lookUp(std::move(lookUp))
        , m_busy(std::move(busy))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, owner, [this] {
            vlStartDetached(lookUpAll(), QStringLiteral("look-up of writes with unknown outcome"));
        });
    }

    // Follows `sent` up. A later write of the same record whose outcome is unknown too takes its
    // place, except that an insert stays an insert until it is settled (its welcome mail is due
    // when it landed) unless a delete follows it.
    void add(R sent, Kind kind)
    {
        const auto earlier = m_writes.constFind(sent.uuid);
        if (earlier != m_writes.cend() && earlier->kind == Kind::Insert && kind != Kind::Delete)
            kind = Kind::Insert;
        const QString uuid = sent.uuid;
        m_writes.insert(uuid, {std::move(sent), kind});
        if (!m_timer.isActive() && !m_running) {
            m_delayMs = kFirstMs;
            m_timer.start(m_delayMs);
        }
    }

    bool contains(const QString &uuid) const { return m_writes.contains(uuid); }
    bool isEmpty() const { return m_writes.isEmpty(); }

    // The write of the uuid, no longer followed: the server has told how it ended.
    std::optional<Write> take(const QString &uuid)
    {
        const auto at = m_writes.find(uuid);
        if (at == m_writes.end())
            return std::nullopt;
        Write write = std::move(*at);
        m_writes.erase(at);
        return write;
    }

private:
    QCoro::Task<> lookUpAll()
    {
        const QPointer<QObject> alive(m_owner);
        m_running = true;
        bool silent = false;
        for (const QString &uuid : m_writes.keys()) {
            if (!m_writes.contains(uuid) || m_busy(uuid))
                continue;
            const bool answered = co_await m_lookUp(uuid);
            if (!alive)
                co_return;
            if (!answered) {
                silent = true;
                break;
            }
        }
        m_running = false;
        if (m_writes.isEmpty())
            co_return;
        m_delayMs = silent ? std::min(2 * m_delayMs, kLastMs) : kFirstMs;
        m_timer.start(m_delayMs);
    }

    static constexpr int kFirstMs = 1000;
    static constexpr int kLastMs = 60000;

    QObject *m_owner;
    std::function<QCoro::Task<bool>(QString uuid)> m_lookUp;
    std::function<bool(const QString &uuid)> m_busy;
    QHash<QString, Write> m_writes;
    QTimer m_timer;
    bool m_running = false;
    int m_delayMs = kFirstMs;
};
