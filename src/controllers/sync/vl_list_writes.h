#pragma once

#include "controllers/sync/vl_confirm_delete.h"
#include "controllers/sync/vl_list_controller_base.h"
#include "controllers/sync/vl_offline_add.h"
#include "controllers/sync/vl_unknown_writes.h"
#include "controllers/sync/vl_uuid_guard.h"
#include "controllers/sync/vl_write_outcome.h"
#include "controllers/sync/vl_write_queue.h"
#include "models/vl_record_merge.h"
#include "models/vl_timestamp.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/vl_server_record.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>

template<typename R>
class VLListController;

// A person's add, edit and remove of one list's records, in both modes, for the list engine
// (VLListController), whose lists, box and server operations they use. Online writes of one
// record go to the server one after another (VLWriteQueue). Lives as long as its list; every
// task checks `alive` after each wait and touches nothing once the list is gone.
template<typename R>
class VLListWrites {
public:
    using Controller = VLListController<R>;
    using Unknown = VLUnknownWrites<R>;

    explicit VLListWrites(Controller &list)
        : m_list(list)
    {
    }
    VLListWrites(const VLListWrites &) = delete;
    VLListWrites &operator=(const VLListWrites &) = delete;

    // Stamps the record and adds it. Offline mode: into the box with a pending insert, then to the
    // server without waiting (Done once it is in the box). Otherwise: Done once the server has it.
    // An add in offline mode that waits for its first sending (VLOfflineAdd::Sent) ends with it.
    QCoro::Task<VLWriteOutcome> addRecord(R record, VLOfflineAdd offlineAdd)
    {
        record.synchronized_in = VLTimestamp::now();
        if (m_list.m_context->offlineMode()) {
            if (!co_await m_list.afterSignOut())
                co_return VLWriteOutcome::Failed;
            if (!m_list.saveToBox({VLLocalChange<R>::put(record, VLPendingMark::Insert)}, "insert", record.uuid))
                co_return VLWriteOutcome::Failed;
            if (offlineAdd == VLOfflineAdd::Kept) {
                vlStartDetached(m_list.m_pushes.insert(record, Controller::Origin::User),
                                QStringLiteral("insert ") + record.uuid);
                co_return VLWriteOutcome::Done;
            }
            // Kept in the box, the add is done whatever the sending gives: one that did not land
            // goes with the next sync.
            try {
                co_await m_list.m_pushes.insert(record, Controller::Origin::User);
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "insert" << record.uuid << "not sent:" << e.what();
            }
            co_return VLWriteOutcome::Done;
        }
        const QPointer<VLListControllerBase> alive(&m_list);
        const QString uuid = record.uuid;
        VLWriteQueue::Turn turn = co_await m_writeQueue.take(uuid);
        if (!alive)
            co_return VLWriteOutcome::Failed;
        // The form of an add whose outcome was unknown, saved again after a look-up found it
        // landed (or after that add landed while this one waited): what landed is edited, and the
        // welcome mail has gone already. What the first try sent is what the person started from:
        // a field changed on the server since (another device) keeps the server's value unless
        // the person changed it too.
        if (m_list.findServer(uuid))
            co_return co_await editForAdd(std::move(record), std::move(turn));
        // The same add made again while the outcome of an earlier try is unknown: that try may
        // have landed, and this one then meets it.
        const bool repeat = m_list.m_unknown.contains(uuid);
        m_list.takeOff(uuid);
        VLServerRecord<R> sent = co_await m_list.insertOnServer(record);
        if (!sent.record && alive && !(m_list.writesReadBack() && !sent.conclusive()))
            sent = co_await insertLandedAfterAll(record, std::move(sent), repeat);
        if (!alive)
            co_return vlOutcomeOf(sent);
        m_list.m_inFlight.remove(uuid);
        if (!sent.record) {
            // The first try that may have landed unseen is the one a later edit of it starts from.
            if (sent.outcomeUnknown && !m_firstTries.contains(uuid))
                m_firstTries.insert(uuid, record);
            const VLWriteOutcome outcome = m_list.m_unknown.follow(std::move(record), Unknown::Kind::Insert, vlOutcomeOf(sent));
            if (!m_list.m_unknown.contains(uuid))
                m_firstTries.remove(uuid);
            co_return outcome;
        }
        m_list.replaceOrAppend(*sent.record);
        emit m_list.serverListChanged();
        m_list.setShown(m_list.m_server);
        if (m_list.m_unknown.overtake(uuid))
            emit m_list.recordSettled(uuid);
        // The earlier try landed and the form was changed since: what landed takes the change, in
        // this turn, before any later save of the record.
        if (repeat && !holdsSent(*sent.record, record))
            co_return co_await editForAdd(std::move(record), std::move(turn));
        turn.end();
        m_firstTries.remove(uuid);
        m_list.refreshAfterWrite();
        co_return VLWriteOutcome::Done;
    }

    // Stamps the edited copy and saves it over the stored record with the same uuid (the box copy
    // in offline mode, else the server copy). Failed when there is no such record. A list that has
    // not loaded yet (an own profile saved before any list page opened) is loaded first.
    // An editor hands the copy it started from too: over a later stored copy the save keeps the
    // stored value of each field the person left as it was (vlMergeEdits), so no older value is
    // written back.
    QCoro::Task<VLWriteOutcome> editRecord(R edited, std::optional<R> startedFrom)
    {
        return editInTurn(std::move(edited), std::move(startedFrom), std::nullopt);
    }

    // Removes the record with this uuid. Offline mode: out of the box with a pending delete, then
    // from the server (Done once it left the box; the mark carries the delete to the next sync).
    // Otherwise: Done once the server no longer holds it.
    QCoro::Task<VLWriteOutcome> removeRecord(QString uuid)
    {
        const QPointer<VLListControllerBase> alive(&m_list);
        const bool offline = m_list.m_context->offlineMode();
        // Taken before the record is read: what an earlier write of it stored is what goes (the
        // notice mail's address).
        std::optional<VLWriteQueue::Turn> turn;
        if (!offline) {
            turn.emplace(co_await m_writeQueue.take(uuid));
            if (!alive)
                co_return VLWriteOutcome::Failed;
        } else if (!co_await m_list.afterSignOut()) {
            co_return VLWriteOutcome::Failed;
        }
        std::optional<R> record = offline ? Controller::copyOf(m_list.findLocal(uuid)) : std::nullopt;
        if (!record)
            record = Controller::copyOf(m_list.findServer(uuid));
        if (!record)
            record = m_list.findShown(uuid);
        if (!record) {
            qCWarning(lcSync).noquote() << "delete of" << uuid << "refused: no such record";
            co_return VLWriteOutcome::Failed;
        }
        if (offline) {
            if (!m_list.saveToBox({VLLocalChange<R>::remove(uuid, VLPendingMark::Delete)}, "delete", uuid))
                co_return VLWriteOutcome::Failed;
            try {
                co_await m_list.m_pushes.remove(*record, Controller::Origin::User);
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "delete of" << uuid << "not sent; it stays pending:" << e.what();
            }
            co_return VLWriteOutcome::Done;
        }
        m_list.takeOff(uuid);
        const VLWriteOutcome outcome = co_await m_list.sendDelete(*record);
        if (!alive)
            co_return outcome;
        m_list.m_inFlight.remove(uuid);
        turn.reset();
        if (outcome != VLWriteOutcome::Done) {
            m_list.m_unknown.follow(std::move(*record), Unknown::Kind::Delete, outcome);
            m_list.refreshAfterWrite();
            co_return outcome;
        }
        m_list.eraseFrom(m_list.m_server, uuid);
        emit m_list.serverListChanged();
        m_list.setShown(m_list.m_server);
        if (m_list.m_unknown.overtake(uuid))
            emit m_list.recordSettled(uuid);
        m_list.refreshAfterWrite();
        co_return VLWriteOutcome::Done;
    }

    // The delete of every kind: asks the confirmation (see vlConfirmDelete), then removes the
    // record with this uuid; Cancelled when it was not confirmed.
    QCoro::Task<VLWriteOutcome> confirmRemove(QString titleKey, QString messageKey, QString name, QString uuid)
    {
        const QPointer<VLListControllerBase> alive(&m_list);
        if (!co_await vlConfirmDelete(std::move(titleKey), std::move(messageKey), std::move(name)))
            co_return VLWriteOutcome::Cancelled;
        co_return alive ? co_await removeRecord(std::move(uuid)) : VLWriteOutcome::Failed;
    }

private:
    // editRecord, in the record's turn: `taken` when the caller holds it already (an add that
    // became an edit), else taken here once the record's earlier writes have ended.
    QCoro::Task<VLWriteOutcome> editInTurn(R edited, std::optional<R> startedFrom,
                                           std::optional<VLWriteQueue::Turn> taken)
    {
        // Counted before anything is awaited, so a reader of the saved copy that starts right
        // after this call waits for it.
        Controller *list = &m_list;
        const VLUuidGuard counting(list, m_list.m_editing, edited.uuid,
                                   [list](const QString &uuid) { emit list->editsFinished(uuid); });
        const QPointer<VLListControllerBase> alive(&m_list);
        const bool offline = m_list.m_context->offlineMode();
        // In offline mode the edit needs the box, not the server list: a list whose box was read
        // saves at once, however its load went (a failed one is tried again by the refresh after).
        if (!m_list.initialised() && !(offline && m_list.m_boxInList)) {
            co_await m_list.getData();
            if (!alive)
                co_return VLWriteOutcome::Failed;
        }
        std::optional<VLWriteQueue::Turn> turn = std::move(taken);
        if (!offline && !turn) {
            turn.emplace(co_await m_writeQueue.take(edited.uuid));
            if (!alive)
                co_return VLWriteOutcome::Failed;
        }
        // The edit documents write the whole record: while an earlier write of it may have landed
        // unseen, the copy this save is built on may lack it and would write its older values
        // back. The save waits for the record's look-up, and a look-up the server leaves
        // unanswered ends it as not carried out (the form keeps what was typed); the follow-up
        // goes on.
        if (!offline && m_list.m_unknown.contains(edited.uuid)) {
            const VLServerRecord<R> found = co_await m_list.lookUp(edited.uuid);
            if (!alive)
                co_return VLWriteOutcome::Failed;
            if (!found.conclusive()) {
                qCWarning(lcSync).noquote() << "edit of" << edited.uuid
                                            << "not sent: an earlier write of it is still unknown";
                co_return VLWriteOutcome::Failed;
            }
        }
        // While a sign-out empties the boxes, a write there would be gone with them: the save waits
        // for its end, and ends not carried out once the company signed out.
        if (offline && !co_await m_list.afterSignOut())
            co_return VLWriteOutcome::Failed;
        const QString uuid = edited.uuid;
        std::optional<R> stored = Controller::copyOf(offline ? m_list.findLocal(uuid) : m_list.findServer(uuid));
        // The box is read on a worker after the first load: an edit that waited for that load may
        // get here before the local list holds it, while the box already does.
        if (!stored && offline)
            stored = m_list.m_localRepository->read(edited.uuid);
        if (!stored) {
            qCWarning(lcSync).noquote() << "edit of" << edited.uuid << "refused: no such record";
            co_return VLWriteOutcome::Failed;
        }
        // Only a later write than the one the editor started from has anything to add: a list
        // copy as old as that one or older (a list loaded before the editor read the record) is
        // not laid over what the person saw.
        if (startedFrom && stored->synchronized_in > startedFrom->synchronized_in)
            edited = vlMergeEdits(*startedFrom, edited, *stored);
        edited.synchronized_in = VLTimestamp::now();
        if (offline) {
            // A copy read from the server never holds the picture itself: written into the box as
            // it is, it would drop the device's picture.
            edited = m_list.forBox(edited, stored);
            // Marked, so the edit is known as not taken by the server even while the server list
            // is not there to compare with (a sign-out asks before it discards it). A record still
            // to be inserted keeps its insert mark: its insert carries the edit.
            VLPendingMark mark = VLPendingMark::Keep;
            try {
                if (m_list.m_localRepository->pendingMark(uuid) == VLPendingMark::Keep)
                    mark = VLPendingMark::Edit;
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "edit of" << uuid << "not written to the box:" << e.what();
                co_return VLWriteOutcome::Failed;
            }
            if (!m_list.saveToBox({VLLocalChange<R>::put(edited, mark)}, "edit", edited.uuid))
                co_return VLWriteOutcome::Failed;
            // Sent against the server's copy, as a sync sends it: the box copy may hold a picture
            // the server still lacks, under the same picture stamp. Without a server copy (a list
            // that did not load, an insert still pending) the refresh loads it and its sync sends
            // the edit.
            if (std::optional<R> onServer = Controller::copyOf(m_list.findServer(edited.uuid)))
                vlStartDetached(m_list.m_pushes.edit(std::move(*onServer), edited, Controller::Origin::User),
                                QStringLiteral("edit ") + edited.uuid);
            else
                m_list.refreshAfterWrite();
            co_return VLWriteOutcome::Done;
        }
        VLServerRecord<R> sent = co_await m_list.updateOnServer(*stored, edited);
        if (!sent.record && alive && !(m_list.writesReadBack() && !sent.conclusive()))
            sent = co_await landedAfterAll(edited, std::move(sent), Unknown::Kind::Edit);
        // An edit the server answered for without taking it (no such row) failed there.
        if (!sent.record && sent.conclusive())
            sent.failure = VLLoadFailure::ErrorAnswer;
        if (!alive)
            co_return vlOutcomeOf(sent);
        if (!sent.record)
            co_return m_list.m_unknown.follow(std::move(edited), Unknown::Kind::Edit, vlOutcomeOf(sent));
        const std::optional<std::size_t> at = m_list.replaceIfPresent(*sent.record);
        emit m_list.serverListChanged();
        m_list.showReplaced(at);
        if (m_list.m_unknown.overtake(edited.uuid))
            emit m_list.recordSettled(edited.uuid);
        turn.reset();
        if (m_list.editAwaitsRefresh())
            co_await m_list.refresh();
        else
            m_list.refreshAfterWrite();
        co_return VLWriteOutcome::Done;
    }

    // An online insert that came back without its row. Its answer may have been lost on the way
    // back, or this is a repeat of such an insert and met its own uuid (a duplicate key): when
    // the server holds the record sent (landedAs), the insert is confirmed and starts what the
    // lost answer would have started. See landedAfterAll.
    QCoro::Task<VLServerRecord<R>> insertLandedAfterAll(R sent, VLServerRecord<R> result, bool repeat)
    {
        const QPointer<VLListControllerBase> alive(&m_list);
        VLServerRecord<R> found = co_await landedAfterAll(sent, std::move(result), Unknown::Kind::Insert, repeat);
        if (found.record && alive) {
            qCInfo(lcSync).noquote() << "insert of" << sent.uuid << "found on the server: its answer was lost";
            m_list.lostInsertConfirmed(sent);
        }
        co_return found;
    }

    // An online write that came back without its row (`result`): its answer may have been lost,
    // or it met what it sends already stored (an edit not sent as the server holds its stamp
    // already, an insert repeated). The server's copy when it holds what was sent (an insert: the
    // record it made, changed since or not; an edit: its contents); unknown when the write got no
    // answer and the read-back none either; else `result`. A `repeat` of an insert whose outcome
    // is unknown may have been refused for what the earlier try left (its own key): with the
    // read-back unanswered it is unknown too, and the server's copy is the earlier try's.
    QCoro::Task<VLServerRecord<R>> landedAfterAll(R sent, VLServerRecord<R> result, typename Unknown::Kind kind,
                                                  bool repeat = false)
    {
        const QPointer<VLListControllerBase> alive(&m_list);
        // Once a sign-out holds the list or ended its session, the server is not asked: the
        // read-back is as unanswered.
        VLServerRecord<R> found = VLServerRecord<R>::failed();
        if (m_list.maySend())
            found = co_await m_list.fetchServerRecord(sent.uuid);
        if (!alive)
            co_return result;
        if (found.record
            && (kind == Unknown::Kind::Insert ? repeat || m_list.landedAs(*found.record, sent)
                                              : holdsSent(*found.record, sent)))
            co_return found;
        if (!found.conclusive() && (result.failure == VLLoadFailure::NoAnswer || repeat))
            co_return VLServerRecord<R>::unknown();
        co_return result;
    }

    // What the first try of the online add of `uuid` sent, while what landed of it is unseen.
    std::optional<R> firstTryOf(const QString &uuid) const
    {
        const auto at = m_firstTries.constFind(uuid);
        return at == m_firstTries.cend() ? std::nullopt : std::optional<R>(*at);
    }
    // An add that became an edit, in the add's turn, from what its first try sent; once done, that
    // is no start copy any more.
    QCoro::Task<VLWriteOutcome> editForAdd(R record, VLWriteQueue::Turn turn)
    {
        const QPointer<VLListControllerBase> alive(&m_list);
        const QString uuid = record.uuid;
        const VLWriteOutcome outcome = co_await editInTurn(std::move(record), firstTryOf(uuid), std::move(turn));
        if (alive && outcome == VLWriteOutcome::Done)
            m_firstTries.remove(uuid);
        co_return outcome;
    }

    // Whether a server copy holds what an edit sent: stamped by that edit, or the same record
    // under another stamp (a repeat stamps again), the server's picture address and the device's
    // picture aside.
    bool holdsSent(const R &server, const R &sent) const
    {
        if (server.synchronized_in == sent.synchronized_in)
            return true;
        R asSent = m_list.forBox(server, sent);
        asSent.synchronized_in = sent.synchronized_in;
        if constexpr (requires { asSent.image; })
            asSent.image = sent.image;
        return asSent == sent;
    }

    Controller &m_list;
    // Online writes wait here for the earlier ones of their record.
    VLWriteQueue m_writeQueue;
    // What the first try of an online add sent, by uuid, while its outcome is unknown: an add made
    // again from its form turns into an edit of what landed, and this is what that edit started
    // from.
    QHash<QString, R> m_firstTries;
};
