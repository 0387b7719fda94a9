#pragma once

#include "controllers/sync/vl_list_controller_base.h"
#include "controllers/sync/vl_refused_pushes.h"
#include "controllers/sync/vl_uuid_guard.h"
#include "controllers/sync/vl_write_outcome.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/vl_server_record.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

template<typename R>
class VLListController;

// The offline pushes of one list's records, for the list engine (VLListController): an add, an
// edit or a delete the box holds with its pending mark, sent to the server by the write that made
// it or by a sync. What did not land stays pending and is sent again after a wait
// (VLServerRetry); what the server refused for what it holds is told once and waits for a change
// (VLRefusedPushes). Lives as long as its list; every task checks `alive` after each wait and
// touches nothing once the list is gone.
template<typename R>
class VLListPushes {
public:
    using Controller = VLListController<R>;
    using Origin = typename Controller::Origin;

    explicit VLListPushes(Controller &list)
        : m_list(list)
    {
    }
    VLListPushes(const VLListPushes &) = delete;
    VLListPushes &operator=(const VLListPushes &) = delete;

    // Whether a push of this uuid is being sent: its refusal for a taken e-mail is told by the
    // engine (by the record's name), not by the repository's dialog.
    bool pushing(const QString &uuid) const { return m_pushing.contains(uuid); }
    // Whether the record as stamped `stamp` was refused for what it holds: a sync leaves it.
    bool refused(const QString &uuid, const VLTimestamp &stamp) const { return m_refused.refused(uuid, stamp); }

    // Sends a record the box holds with a pending insert; on success the mark goes and the box
    // takes the server's row, unless the box copy was edited meanwhile (then the next sync sends
    // that edit).
    // An earlier push may have landed with its answer lost, so a sync reads the uuid before it
    // sends the insert again: a server copy confirms the insert (no second log-in row, no second
    // mail). One the server answered with an error did not land, and is sent again unread. An
    // insert refused for what it holds (a key it takes may be an earlier try that landed) is read
    // back: the refusal is final only when the server answers that no such record is there; left
    // unanswered, the insert stays pending and is looked up again at its next try.
    QCoro::Task<> insert(R record, Origin origin)
    {
        // A sync under way when a sign-out holds the list, or ended its session, sends nothing
        // more: the marks stay for the next sync.
        if (origin == Origin::Sync && !m_list.maySend())
            co_return;
        const QString uuid = record.uuid;
        if (m_list.m_inFlight.contains(uuid) || m_refused.refused(uuid, record.synchronized_in))
            co_return;
        const QPointer<VLListControllerBase> alive(&m_list);
        m_list.takeOff(uuid);
        std::optional<R> row;
        bool found = false; // read back, not returned by the insert
        bool notThere = false; // read back, and the server has no such record
        VLServerRecord<R> sent;
        try {
            if (origin == Origin::Sync && !m_notLanded.contains(uuid)) {
                row = (co_await m_list.fetchServerRecord(uuid)).record;
                found = row.has_value();
            }
            // A lookup that failed proves nothing either way: the insert goes.
            if (!row && alive) {
                // A taken e-mail is told below, by the record's name, or by the caller.
                const VLUuidGuard pushing(&m_list, m_pushing, uuid);
                m_list.pushSent(uuid, record.synchronized_in);
                sent = co_await m_list.insertOnServer(record);
                row = std::move(sent.record);
                // Kinds that read their writes back have done so where it could have landed.
                const bool mayBeThere = sent.failure == VLLoadFailure::NoAnswer || sent.refusedForContent;
                if (!row && alive && mayBeThere && !m_list.writesReadBack()
                    && m_list.m_localRepository->pendingMark(uuid) == VLPendingMark::Insert) {
                    // Once a sign-out holds the list or ended its session, the server is not
                    // asked: the read-back is as unanswered.
                    VLServerRecord<R> back = VLServerRecord<R>::failed();
                    if (m_list.maySend())
                        back = co_await m_list.fetchServerRecord(uuid);
                    row = std::move(back.record);
                    found = row.has_value();
                    if (!row && !back.conclusive() && sent.refusedForContent)
                        sent = VLServerRecord<R>::unknown();
                    notThere = back.conclusive() && !found;
                }
            }
        } catch (...) {
            if (alive)
                m_list.m_inFlight.remove(uuid);
            throw;
        }
        if (!alive)
            co_return;
        m_list.m_inFlight.remove(uuid);
        if (row || !mayHaveLanded(sent, notThere))
            m_list.pushAnswered(uuid);
        if (!row) {
            qCWarning(lcSync).noquote() << "insert of" << uuid << "did not land; it stays pending";
            // A record the refusal dropped (an account whose e-mail is taken) is not sent again.
            if (m_list.m_localRepository->pendingMark(uuid) == VLPendingMark::Insert) {
                notTaken(record, sent, true);
            } else {
                // Nothing left to send: the kind dropped it, or it was deleted meanwhile.
                m_list.m_retry.settled(uuid);
                if (sent.failure == VLLoadFailure::ErrorAnswer)
                    m_list.pushRefusedForEmail(record, true);
            }
            // Unless the kind dropped it (an account whose e-mail is taken): the local list takes
            // the box's copy of that one record, or lets it go.
            // Mostly the box holds the list's copy still, and the list stays as it is shown.
            std::optional<R> boxCopy = m_list.m_context->offlineMode() ? m_list.m_localRepository->read(uuid) : std::nullopt;
            const R *listed = m_list.findLocal(uuid);
            if (m_list.m_context->offlineMode() && !(boxCopy && listed && *listed == *boxCopy)) {
                m_list.eraseFrom(m_list.m_local, uuid);
                if (boxCopy) {
                    typename Controller::List::Handles &local = m_list.m_local.handles();
                    local.insert(Controller::Keyed::lowerBound(local, uuid), std::make_shared<const R>(std::move(*boxCopy)));
                }
                m_list.localChanged();
            }
            co_return;
        }
        taken(uuid);
        m_list.replaceOrAppend(*row);
        emit m_list.serverListChanged();
        if (m_list.m_localRepository->pendingMark(uuid) == VLPendingMark::Delete) {
            // Deleted on this device while the insert travelled: the delete mark stays (clearing
            // it would copy the record back at the next sync) and the delete follows now.
            co_await remove(*row, origin);
            co_return;
        }
        if (found)
            m_list.lostInsertConfirmed(record);
        const std::optional<R> boxCopy = m_list.m_localRepository->read(uuid);
        // Edited again while the insert travelled: what the server has not taken yet is an edit.
        if (boxCopy && boxCopy->synchronized_in > row->synchronized_in)
            m_list.applyToBox({VLLocalChange<R>::markOnly(uuid, VLPendingMark::Edit)});
        else if (boxCopy)
            m_list.applyToBox({VLLocalChange<R>::put(m_list.forBox(*row, boxCopy), VLPendingMark::Clear)});
        else
            m_list.applyToBox({VLLocalChange<R>::markOnly(uuid, VLPendingMark::Clear)});
        if (origin == Origin::User)
            m_list.refreshAfterWrite();
    }

    // Sends an edit the box holds. The updated row replaces the box copy (keeping the device's
    // picture), so the box holds what the server made of it, such as a new picture's address,
    // and the next edit does not send an older one; unless the box copy was edited again
    // meanwhile: its later stamp carries that edit to the next sync, as it does for a push that
    // did not land.
    QCoro::Task<> edit(R stored, R edited, Origin origin)
    {
        // A sync under way when a sign-out holds the list, or ended its session, sends nothing
        // more: the marks stay for the next sync.
        if (origin == Origin::Sync && !m_list.maySend())
            co_return;
        const QPointer<VLListControllerBase> alive(&m_list);
        const QString uuid = edited.uuid;
        std::optional<VLUuidGuard> pushing(std::in_place, &m_list, m_pushing, uuid);
        m_list.pushSent(uuid, edited.synchronized_in);
        // A taken e-mail is told below, by the record's name.
        VLServerRecord<R> sent = co_await m_list.updateOnServer(std::move(stored), edited);
        pushing.reset();
        if (!alive)
            co_return;
        if (sent.record || !mayHaveLanded(sent, false))
            m_list.pushAnswered(uuid);
        std::optional<R> row = std::move(sent.record);
        if (!row) {
            // Skipped, or no such row on the server: nothing to send again.
            if (!sent.conclusive())
                notTaken(edited, sent, false);
            else
                m_list.m_retry.settled(uuid);
            co_return;
        }
        taken(uuid);
        m_list.replaceIfPresent(*row);
        emit m_list.serverListChanged();
        const std::optional<R> boxCopy = m_list.m_localRepository->read(uuid);
        if (boxCopy && !(boxCopy->synchronized_in > row->synchronized_in))
            m_list.applyToBox({VLLocalChange<R>::put(m_list.forBox(*row, boxCopy), VLPendingMark::Clear)});
        if (origin == Origin::Sync)
            co_return;
        if (m_list.editAwaitsRefresh())
            co_await m_list.refreshAfterOwnWrite();
        else
            m_list.refreshAfterWrite();
    }

    QCoro::Task<> remove(R record, Origin origin)
    {
        // A sync under way when a sign-out holds the list, or ended its session, sends nothing
        // more: the marks stay for the next sync.
        if (origin == Origin::Sync && !m_list.maySend())
            co_return;
        const QString uuid = record.uuid;
        if (m_list.m_inFlight.contains(uuid))
            co_return;
        const QPointer<VLListControllerBase> alive(&m_list);
        m_list.takeOff(uuid);
        m_list.pushSent(uuid, record.synchronized_in);
        VLWriteOutcome outcome = VLWriteOutcome::Failed;
        try {
            outcome = co_await m_list.sendDelete(std::move(record));
        } catch (...) {
            if (alive)
                m_list.m_inFlight.remove(uuid);
            throw;
        }
        if (!alive)
            co_return;
        m_list.m_inFlight.remove(uuid);
        if (outcome != VLWriteOutcome::Unknown)
            m_list.pushAnswered(uuid);
        if (outcome != VLWriteOutcome::Done) {
            qCWarning(lcSync).noquote() << "delete of" << uuid << "did not land; it stays pending";
            m_list.m_retry.follow(uuid);
            co_return;
        }
        m_list.m_retry.settled(uuid);
        m_list.applyToBox({VLLocalChange<R>::markOnly(uuid, VLPendingMark::Clear)});
        m_list.eraseFrom(m_list.m_server, uuid);
        emit m_list.serverListChanged();
        if (origin == Origin::User)
            m_list.refreshAfterWrite();
    }

private:
    // Whether a push that came back without its row may have landed all the same: its answer was
    // lost, and no read-back since said the server has no such write (kinds that read their
    // writes back say so by an unknown outcome).
    bool mayHaveLanded(const VLServerRecord<R> &sent, bool notThere) const
    {
        if (m_list.writesReadBack())
            return sent.outcomeUnknown;
        return sent.failure == VLLoadFailure::NoAnswer && !notThere;
    }

    // An offline add or edit of `record` that the server did not take (`sent`). Refused for what
    // it holds or for an e-mail another account has, it is told once by the record's name and not
    // sent again until it is changed; anything else goes again after the next wait, unread first
    // when the server answered (an error answer is no write that landed).
    void notTaken(const R &record, const VLServerRecord<R> &sent, bool added)
    {
        const QString &uuid = record.uuid;
        const bool forEmail = !added && sent.failure == VLLoadFailure::ErrorAnswer && m_list.pushRefusedForEmail(record, false);
        if (forEmail || sent.refusedForContent) {
            qCWarning(lcSync).noquote() << (added ? "insert of" : "update of") << uuid
                                        << "refused for what it holds; it is not sent again until changed";
            if (m_refused.refuse(uuid, record.synchronized_in) && !forEmail)
                vlTellPushRefused(m_list.nameOf(record), added);
            m_list.m_retry.settled(uuid);
            return;
        }
        qCInfo(lcSync).noquote() << (added ? "insert of" : "update of") << uuid << "did not land; it is sent again";
        if (sent.failure == VLLoadFailure::ErrorAnswer)
            m_notLanded.insert(uuid);
        else
            m_notLanded.remove(uuid);
        m_list.m_retry.follow(uuid);
    }

    // The server took a push of the uuid: the waits before the next try start again.
    void taken(const QString &uuid)
    {
        m_refused.taken(uuid);
        m_notLanded.remove(uuid);
        m_list.m_retry.settled(uuid);
    }

    Controller &m_list;
    // The uuids whose push is being sent, each as many times as pushes of it overlap.
    QHash<QString, int> m_pushing;
    // Pushes the server refused for what they hold (or their e-mail), until changed.
    VLRefusedPushes m_refused;
    // Records whose last insert push the server answered with an error: it did not land, and the
    // next is sent without reading the record first.
    QSet<QString> m_notLanded;
};
