#pragma once

#include "controllers/sync/vl_back_off.h"
#include "controllers/sync/vl_write_outcome.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/vl_server_record.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// Online writes whose outcome is unknown: the answer was lost and the read-back after it went
// unanswered, so the server holds the write or it does not. Each is looked up again, a second
// after it was left and then twice as long each time while the server stays silent (see
// VLBackOff::forRecordLookUps), until the server answers. Any look-up of the list controller
// settles the write through settle(): a look-up made for any other reason (a profile opened, the
// write repeated) settles it as well, and nothing done with the record meanwhile drops it.
//
// Beside them, the deletes whose answer was lost (online or pushed from the box): the record as
// sent, until a look-up or a later delete tells whether the row went, so what the lost answer
// would have started goes once whoever finds out.
template<typename R>
class VLUnknownWrites {
public:
    enum class Kind { Insert, Edit, Delete };
    // A settled write: the list shows what the server holds, and tells the views.
    struct Settled {
        // An insert that landed though its answer was lost: what that answer would have started
        // (an account's welcome mail) starts now.
        std::optional<R> landedInsert;
    };

    // `lookUp` asks the server for the uuid (and settles its write when the server answers).
    // `busy` tells a uuid a write of the list is carrying right now: that write settles it, and
    // it is not looked up meanwhile. `landedAs` tells whether a server copy is the record an
    // insert sent, by its identity (whatever was changed in it since). All belong to `owner`, and
    // nothing is looked up once `owner` is gone.
    VLUnknownWrites(QObject *owner, std::function<QCoro::Task<VLServerRecord<R>>(QString uuid)> lookUp,
                    std::function<bool(const QString &uuid)> busy,
                    std::function<bool(const R &server, const R &sent)> landedAs)
        : m_owner(owner)
        , m_lookUp(std::move(lookUp))
        , m_busy(std::move(busy))
        , m_landedAs(std::move(landedAs))
        , m_timer(new QTimer(owner))
    {
        m_timer->setObjectName(QStringLiteral("vlRecordLookUps"));
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, owner, [this] {
            vlStartDetached(lookUpAll(), QStringLiteral("look-up of writes with unknown outcome"));
        });
    }

    // How a write of `sent` ended; one whose outcome is unknown is followed up. A later write of
    // the same record whose outcome is unknown too takes its place, except that an insert stays an
    // insert until it is settled (its welcome mail is due when it landed) unless a delete follows.
    VLWriteOutcome follow(R sent, Kind kind, VLWriteOutcome outcome)
    {
        if (outcome != VLWriteOutcome::Unknown)
            return outcome;
        const auto earlier = m_writes.constFind(sent.uuid);
        if (earlier != m_writes.cend() && earlier->kind == Kind::Insert && kind != Kind::Delete)
            kind = Kind::Insert;
        const QString uuid = sent.uuid;
        m_writes.insert(uuid, {std::move(sent), kind});
        if (m_timer && !m_timer->isActive() && !m_running) {
            m_waits.reset();
            m_timer->start(m_waits.next());
        }
        return outcome;
    }

    bool contains(const QString &uuid) const { return m_writes.contains(uuid); }
    bool isEmpty() const { return m_writes.isEmpty(); }
    int size() const { return int(m_writes.size()); }
    // How many of the followed writes are of records other than `records`.
    int countBesides(const QSet<QString> &records) const
    {
        int count = 0;
        for (auto at = m_writes.cbegin(); at != m_writes.cend(); ++at)
            count += records.contains(at.key()) ? 0 : 1;
        return count;
    }

    // The uuid's write, settled by what the server answered it holds (none: the record is gone);
    // none when no write of it is followed, or when a write of it on its way settles it itself.
    std::optional<Settled> settle(const QString &uuid, const std::optional<R> &onServer)
    {
        const auto at = m_writes.find(uuid);
        if (at == m_writes.end() || m_busy(uuid))
            return std::nullopt;
        Write write = std::move(*at);
        m_writes.erase(at);
        qCInfo(lcSync).noquote() << "write of" << uuid << "settled:" << (onServer ? "the server holds" : "gone");
        // An insert landed when its record is there, changed since or not: what the lost answer
        // would have started is due whatever was done with the record meanwhile.
        if (!onServer || write.kind != Kind::Insert || !m_landedAs(*onServer, write.sent))
            return Settled{};
        qCInfo(lcSync).noquote() << "insert of" << uuid << "found on the server: its answer was lost";
        return Settled{std::move(write.sent)};
    }

    // A write of the uuid that the server answered overtakes an earlier one whose outcome was
    // unknown: the lists hold the answer already, and what a landed insert or delete starts was
    // started by this write. Whether there was one (it is settled now).
    bool overtake(const QString &uuid) { return m_writes.remove(uuid) > 0; }

    // A delete of `sent` went unanswered: kept until it is known whether it landed.
    void deleteUnanswered(R sent)
    {
        const QString uuid = sent.uuid;
        m_unansweredDeletes.insert(uuid, std::move(sent));
    }
    // The server still holds the record, or a delete of it was answered: no delete of it whose
    // answer was lost took it.
    void deleteAnswered(const QString &uuid) { m_unansweredDeletes.remove(uuid); }
    // The record is gone from the server: the delete of it whose answer was lost, if any, landed
    // (once: it is forgotten here).
    std::optional<R> takeLandedDelete(const QString &uuid)
    {
        const auto at = m_unansweredDeletes.find(uuid);
        if (at == m_unansweredDeletes.end())
            return std::nullopt;
        R deleted = std::move(*at);
        m_unansweredDeletes.erase(at);
        return deleted;
    }

private:
    struct Write {
        R sent;
        Kind kind;
    };

    QCoro::Task<> lookUpAll()
    {
        const QPointer<QObject> alive(m_owner);
        m_running = true;
        bool silent = false;
        for (const QString &uuid : m_writes.keys()) {
            if (!m_writes.contains(uuid) || m_busy(uuid))
                continue;
            const VLServerRecord<R> found = co_await m_lookUp(uuid);
            if (!alive)
                co_return;
            if (!found.conclusive()) {
                silent = true;
                break;
            }
        }
        m_running = false;
        if (m_writes.isEmpty())
            co_return;
        if (!silent)
            m_waits.reset();
        if (m_timer)
            m_timer->start(m_waits.next());
    }

    QObject *m_owner;
    std::function<QCoro::Task<VLServerRecord<R>>(QString uuid)> m_lookUp;
    std::function<bool(const QString &uuid)> m_busy;
    std::function<bool(const R &server, const R &sent)> m_landedAs;
    QHash<QString, Write> m_writes;
    QHash<QString, R> m_unansweredDeletes;
    // The wait before the next look-ups: the single-shot timer "vlRecordLookUps", a child of the
    // owner, which alone owns it.
    QPointer<QTimer> m_timer;
    VLBackOff m_waits = VLBackOff::forRecordLookUps();
    bool m_running = false;
};
