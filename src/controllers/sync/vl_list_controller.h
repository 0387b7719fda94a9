#pragma once

#include "controllers/sync/vl_back_off.h"
#include "controllers/sync/vl_list_context.h"
#include "controllers/sync/vl_box_reading.h"
#include "controllers/sync/vl_keyed_handles.h"
#include "controllers/sync/vl_list_controller_base.h"
#include "controllers/sync/vl_list_pushes.h"
#include "controllers/sync/vl_list_writes.h"
#include "models/vl_record_list.h"
#include "controllers/sync/vl_sync_planner.h"
#include "controllers/sync/vl_server_retry.h"
#include "controllers/sync/vl_unknown_writes.h"
#include "controllers/sync/vl_write_outcome.h"
#include "models/vl_timestamp.h"
#include "platform/vl_async.h"
#include "platform/vl_box_error.h"
#include "platform/vl_logging.h"
#include "platform/vl_signal_or_gone.h"
#include "platform/vl_worker.h"
#include "repositories/api/hasura/vl_server_delete.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "repositories/api/hasura/vl_server_record.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

// The life every list kind shares: a server list, a local list (the box) and the shown list, a
// single-flight load, the refresh table, a coalesced sync by uuid and stamp, and add, edit and
// remove in both modes. A kind (VLRolesController, ...) supplies its server operations and its
// box repository, and wraps the writes with its own gates and confirmations.
//
// Records need `uuid` (QString) and `synchronized_in` (VLTimestamp) members.
//
// A controller can be dropped while one of its tasks waits for the server (its owner route
// left); every task checks `alive` after each wait and touches nothing once it is gone.
template<typename R>
class VLListController : public VLListControllerBase {
public:
    VLListController(std::unique_ptr<VLLocalListRepositoryInterface<R>> local, std::unique_ptr<VLListContext> context,
                     QObject *parent = nullptr)
        : VLListControllerBase(parent)
        , m_localRepository(std::move(local))
        , m_context(std::move(context))
        , m_unknown(
              this, [this](QString uuid) { return lookUp(std::move(uuid)); },
              [this](const QString &uuid) { return m_inFlight.contains(uuid); },
              [this](const R &server, const R &sent) { return landedAs(server, sent); })
        , m_retry(this, [this] { return refreshAndTellLoaded(); }, m_context->retrySpread())
        , m_session(m_context->session())
    {
    }
    // A company's lists take longer to let go of than the window's thread may be busy at a stretch
    // (a sign-out lets go of every list at once).
    ~VLListController() override
    {
        vlGiveBackOnWorker(std::make_tuple(std::move(m_server), std::move(m_local), std::move(m_serverAt),
                                           std::move(m_serverUndecoded)));
    }

    using List = VLRecordList<R>;
    using Handle = typename List::Handle;
    using Unknown = VLUnknownWrites<R>;
    using Keyed = VLKeyedHandles<R>;

    // The shown list: the box's content in offline mode, else the server list. It is one of the
    // two lists itself, never a copy; and a box copy equal to the server copy is the server's
    // record itself, so each such record is held once.
    const List &shown() const
    {
        static const List none;
        return m_shownList == Shown::Local ? m_local : m_shownList == Shown::Server ? m_server : none;
    }
    const List &serverList() const { return m_server; }
    // The shown list is the device's box (the company works in offline mode).
    bool showsBox() const { return m_context->offlineMode(); }
    const List &localList() const { return m_local; }
    // Offline mode: until the box has been read once, while it is read or the load runs. A box
    // that turned out empty is empty, not loading.
    bool awaitsFirstList() const override
    {
        if (!shown().empty())
            return false;
        if (showsBox())
            return !m_boxInList && (m_boxReads > 0 || m_loading);
        return m_loading && !initialised();
    }

    bool showsNothing() const override { return shown().empty(); }

    // The shown record with this uuid, as a copy. Found by key, not by a walk: a company's records
    // lie scattered in memory (decoded on workers), and a walk over them after every save is a
    // stall of its own.
    std::optional<R> findShown(const QString &uuid) const
    {
        if (m_shownList == Shown::Local) {
            const typename List::Handles &local = m_local.handles();
            const auto at = std::lower_bound(local.begin(), local.end(), uuid,
                                             [](const Handle &r, const QString &key) { return r->uuid < key; });
            return at != local.end() && (*at)->uuid == uuid ? std::optional<R>(**at) : std::nullopt;
        }
        if (m_shownList == Shown::Server && m_serverAt && std::size_t(m_serverAt->size()) == m_server.size()) {
            const auto at = m_serverAt->constFind(uuid);
            return at == m_serverAt->cend() ? std::nullopt : std::optional<R>(m_server[*at]);
        }
        return Keyed::findIn(shown(), uuid);
    }

    // True while an insert or a delete is on its way to the server; a sync leaves those records
    // and their marks to that write.
    bool isWriting() const { return !m_inFlight.isEmpty(); }

    // True while an online write whose outcome is unknown is followed up (see VLUnknownWrites);
    // recordSettled tells when each one ends.
    bool hasPendingFollowUps() const { return !m_unknown.isEmpty(); }
    // Online writes still waiting for their answer, those whose outcome is unknown, and the
    // pending marks whose push may have landed (uncertainMarks): one per record. Any other
    // offline write is the box's, told by its pending mark.
    int uncertainWrites() const override
    {
        QSet<QString> records = uncertainMarkUuids();
        if (!m_context->offlineMode()) {
            records.unite(m_inFlight);
            for (auto at = m_editing.cbegin(); at != m_editing.cend(); ++at)
                records.insert(at.key());
        }
        return int(records.size()) + m_unknown.countBesides(records);
    }
    int uncertainMarks() const override { return int(uncertainMarkUuids().size()); }

    // Loads the server list until a load succeeds, then refreshes. A load that failed leaves
    // the list not loaded, so the next call (the dashboard opened again, or the list page's
    // "Load Again"), the next refresh and the list itself after a wait (VLServerRetry) load
    // again. A call made while the load runs waits for that same load.
    QCoro::Task<> getData() override
    {
        if (initialised())
            co_return;
        const QPointer<VLListControllerBase> alive(this);
        if (m_loading) {
            // Also ends when the list is let go of mid-load (its window closed): the load then
            // tells nobody.
            co_await vlSignalOrGone(this, &VLListControllerBase::loadFinished);
            co_return;
        }
        if (!m_context->offlineMode()) {
            co_await loadServer();
            if (!alive)
                co_return;
            co_await refreshShown(false);
            co_return;
        }
        // Offline mode shows the box as soon as it is read, whatever the server does and however
        // long it takes to answer; the load runs meanwhile and the sync follows it.
        QCoro::Task<> loading = loadServer();
        co_await readLocal();
        co_await std::move(loading);
        if (!alive)
            co_return;
        co_await refreshShown(false, BoxRead::Already);
    }

    // The refresh table (connectivity x offline mode). Online and offline mode: reload the box,
    // then sync once the server list has loaded. Online only: show the server list. No
    // connection and offline mode: reload the box. A server list that failed to load is loaded
    // again here, before anything else.
    QCoro::Task<> refresh() { return refreshShown(true); }

    // The record for an editor. Online: the server's copy (none when it has none). Offline mode:
    // the newer of the box copy and the server copy, never a server copy older than the box.
    // Without a connection and outside offline mode: the shown record.
    QCoro::Task<std::optional<R>> getRecord(QString uuid) { co_return (co_await readRecord(std::move(uuid))).record; }

    // getRecord, telling a record the server does not have from one that could not be asked for
    // (no connection, no answer): a screen says which of the two stopped it.
    QCoro::Task<VLServerRecord<R>> readRecord(QString uuid)
    {
        const QPointer<VLListControllerBase> alive(this);
        VLServerRecord<R> fromServer = VLServerRecord<R>::failed();
        if (m_context->connected() && m_context->offlineMode()) {
            // The box answers for the record: a silent server keeps the editor waiting no longer
            // than a look-up's first wait. The look-up still settles what it finds.
            const auto answer = std::make_shared<VLServerRecord<R>>(VLServerRecord<R>::failed());
            co_await vlWaitAtMost([](VLListController *self, QString uuid,
                                     std::shared_ptr<VLServerRecord<R>> answer) -> QCoro::Task<> {
                *answer = co_await self->lookUp(std::move(uuid));
            }(this, uuid, answer), VLBackOff::forRecordLookUps().next(), QStringLiteral("look-up for an editor"));
            if (!alive)
                co_return VLServerRecord<R>::failed();
            fromServer = std::move(*answer);
        } else if (m_context->connected()) {
            fromServer = co_await lookUp(uuid);
            if (!alive)
                co_return VLServerRecord<R>::failed();
        }
        const std::optional<R> &server = fromServer.record;
        if (m_context->offlineMode()) {
            std::optional<R> fromBox = m_localRepository->read(uuid);
            if (fromBox && (!server || fromBox->synchronized_in >= server->synchronized_in))
                co_return VLServerRecord<R>{std::move(fromBox)};
            co_return fromServer;
        }
        if (m_context->connected())
            co_return fromServer;
        if (std::optional<R> shown = findShown(uuid))
            co_return VLServerRecord<R>{std::move(shown)};
        co_return fromServer;
    }

    // The stored copy of a record once the edits this controller is carrying for its uuid have
    // ended (see getRecord); what the sign-in state takes after an own-profile save, so the
    // record is written once.
    QCoro::Task<std::optional<R>> savedRecord(QString uuid)
    {
        const QPointer<VLListControllerBase> alive(this);
        while (alive && m_editing.contains(uuid))
            co_await vlSignalOrGone(this, &VLListControllerBase::editsFinished);
        if (!alive)
            co_return std::nullopt;
        co_return co_await getRecord(uuid);
    }

protected:
    // ---- What each kind supplies -------------------------------------------------------------
    // The company's records; none when the server could not be asked or answered with an error.
    // A record read equal to one of `known` is to be that record (the repositories' reads do so).
    virtual QCoro::Task<VLServerListRead<R>> fetchServerList(QString companyUuid, VLKnownRecords<R> known) = 0;
    virtual QCoro::Task<VLServerRecord<R>> fetchServerRecord(QString uuid) = 0;
    // Inserts the record with everything it needs (log-in row, picture, mail); the inserted row,
    // or none with why it did not land.
    virtual QCoro::Task<VLServerRecord<R>> insertOnServer(R record) = 0;
    // Updates the server when `edited` is later than `stored`; the updated row, or none when
    // skipped (no failure) or with why it failed.
    virtual QCoro::Task<VLServerRecord<R>> updateOnServer(R stored, R edited) = 0;
    // Deleted, gone already (the server had no such row), or why not: no answer (the engine then
    // looks the uuid up), or an error answer.
    virtual QCoro::Task<VLServerDelete> deleteOnServer(R record) = 0;
    // The entry to keep in the box for a server copy; `boxCopy` is what the box holds now. Kinds
    // with pictures keep the device's picture here (vlKeepDevicePicture).
    virtual R forBox(const R &serverCopy, const std::optional<R> &boxCopy) const
    {
        Q_UNUSED(boxCopy);
        return serverCopy;
    }
    // Whether an online edit waits for the refresh that follows it (customers) instead of only
    // starting it.
    virtual bool editAwaitsRefresh() const { return false; }
    // An insert that landed though its answer was lost, found on the server when it was about to
    // be sent again: what the lost answer would have started (kinds with accounts: the welcome
    // mail, which goes only after an answer) starts here.
    virtual void lostInsertConfirmed(const R &sent) { Q_UNUSED(sent); }
    // A delete that landed though its answer was lost, found done by a later look-up (its own, a
    // repeat's, an editor's): what the lost answer would have started (kinds with accounts: the
    // picture's delete and the notice mail) starts here, once for that delete.
    virtual void lostDeleteConfirmed(const R &deleted) { Q_UNUSED(deleted); }
    // A delete that found the record gone from the server, taken by another device or by hand and
    // not by a delete of this device whose answer was lost: what the kind keeps beside the row
    // (an account's picture on the storage) goes too. No mail: nobody was signed in as it.
    virtual void leftoverDeleted(const R &record) { Q_UNUSED(record); }
    // Whether a server copy is the record an insert sent: the one the device made, whatever was
    // changed in it since (an add of unknown outcome is decided landed by this, and its welcome
    // mail then goes). The uuid, which the device made; kinds with more of an identity (an
    // account's log-in row) say so.
    virtual bool landedAs(const R &server, const R &sent) const { return server.uuid == sent.uuid; }
    // Whether the server refused a push of this record because another account has its e-mail,
    // which sending it again cannot change (asking clears that); if so the kind has told the
    // person, by the record's name (`added`: a new record, which the refusal dropped). Only kinds
    // with accounts are refused so.
    // Whether an offline push of this uuid is being sent: its refusal for a taken e-mail is told by
    // the engine (pushRefusedForEmail), not by the repository's dialog.
    bool pushing(const QString &uuid) const { return m_pushes.pushing(uuid); }
    virtual bool pushRefusedForEmail(const R &record, bool added)
    {
        Q_UNUSED(record);
        Q_UNUSED(added);
        return false;
    }
    // How messages name a record (an offline push the server refused).
    virtual QString nameOf(const R &record) const
    {
        if constexpr (requires { record.name; })
            return record.name;
        else
            return record.uuid;
    }
    // Whether the kind's insert and update read their record back themselves when the answer is
    // lost (an account's do: what an insert found tells whether its welcome mail is due), so an
    // online write that got no answer needs no second look.
    virtual bool writesReadBack() const { return false; }

    // ---- The writes, for the kinds' named operations (each told in VLListWrites) -------------
    QCoro::Task<VLWriteOutcome> addRecord(R record, VLOfflineAdd offlineAdd = VLOfflineAdd::Kept)
    {
        return m_writes.addRecord(std::move(record), offlineAdd);
    }
    QCoro::Task<VLWriteOutcome> editRecord(R edited, std::optional<R> startedFrom = std::nullopt)
    {
        return m_writes.editRecord(std::move(edited), std::move(startedFrom));
    }
    QCoro::Task<VLWriteOutcome> removeRecord(QString uuid) { return m_writes.removeRecord(std::move(uuid)); }
    QCoro::Task<VLWriteOutcome> confirmRemove(QString titleKey, QString messageKey, QString name, QString uuid)
    {
        return m_writes.confirmRemove(std::move(titleKey), std::move(messageKey), std::move(name), std::move(uuid));
    }

    // Deletes the record on the server: Done once the server no longer holds it, whether this
    // delete took it or found it gone already (an earlier delete whose answer was lost, another
    // device's); Unknown when neither the delete nor the look-up after it got an answer; else the
    // failure, a delete the look-up found not carried out among them.
    QCoro::Task<VLWriteOutcome> sendDelete(R record)
    {
        const QPointer<VLListControllerBase> alive(this);
        const QString uuid = record.uuid;
        const VLServerDelete answer = co_await deleteOnServer(record);
        if (!alive)
            co_return answer == VLServerDelete::Deleted || answer == VLServerDelete::Gone ? VLWriteOutcome::Done
                                                                                          : VLWriteOutcome::Failed;
        switch (answer) {
        case VLServerDelete::Deleted:
            // What this delete started (the notice mail) is all there is to start: no earlier
            // delete of the uuid whose answer was lost had landed.
            m_unknown.deleteAnswered(uuid);
            co_return VLWriteOutcome::Done;
        case VLServerDelete::Gone:
            qCInfo(lcSync).noquote() << "delete of" << uuid << "found it gone already";
            if (!goneFromServer(uuid))
                leftoverDeleted(record);
            co_return VLWriteOutcome::Done;
        case VLServerDelete::ErrorAnswer:
            co_return VLWriteOutcome::ServerError;
        case VLServerDelete::NoAnswer:
            break;
        }
        // The answer may have been lost on the way back. Kept until a look-up tells whether it
        // landed: the row gone then means this device deleted it, whoever finds that out.
        m_unknown.deleteUnanswered(record);
        const VLServerRecord<R> found = co_await lookUp(uuid);
        if (!alive || found.record)
            co_return VLWriteOutcome::Failed;
        if (!found.conclusive())
            co_return VLWriteOutcome::Unknown;
        qCInfo(lcSync).noquote() << "delete of" << uuid << "found done on the server";
        co_return VLWriteOutcome::Done;
    }

    // The server's record with this uuid. One the server answers it has not is gone from the
    // server list, and shown nowhere unless the device still holds it; a delete of it whose
    // answer was lost is then confirmed. Whatever the server answers settles a write of the
    // record whose outcome was unknown: the lists show what the server holds.
    QCoro::Task<VLServerRecord<R>> lookUp(QString uuid)
    {
        const QPointer<VLListControllerBase> alive(this);
        // A sign-out holds the list, or ended its session: the server is not asked, as if silent.
        if (!maySend())
            co_return VLServerRecord<R>::failed();
        VLServerRecord<R> found = co_await fetchServerRecord(uuid);
        if (!alive || !found.conclusive())
            co_return found;
        if (found.record)
            m_unknown.deleteAnswered(uuid);
        else
            goneFromServer(uuid);
        if (const std::optional<typename Unknown::Settled> settled = m_unknown.settle(uuid, found.record)) {
            if (settled->landedInsert)
                lostInsertConfirmed(*settled->landedInsert);
            if (found.record) {
                replaceOrAppend(*found.record);
                emit serverListChanged();
                if (!m_context->offlineMode())
                    setShown(m_server);
            }
            emit recordSettled(uuid);
        }
        co_return found;
    }

    // The server answered that it has no record with this uuid. Whether a delete of this device
    // whose answer was lost took it (what that answer would have started starts now).
    bool goneFromServer(const QString &uuid)
    {
        const std::optional<R> deleted = m_unknown.takeLandedDelete(uuid);
        if (deleted) {
            qCInfo(lcSync).noquote() << "delete of" << uuid << "confirmed: its answer was lost";
            lostDeleteConfirmed(*deleted);
        }
        // A write on its way settles the lists itself.
        if (m_inFlight.contains(uuid) || !findServer(uuid))
            return deleted.has_value();
        eraseFrom(m_server, uuid);
        emit serverListChanged();
        if (!m_context->offlineMode())
            setShown(m_server);
        return deleted.has_value();
    }

    VLLocalListRepositoryInterface<R> &localRepository() { return *m_localRepository; }
    VLListContext &context() { return *m_context; }

    // Re-reads the box into the local list (in offline mode the shown list) on a worker thread, so
    // a large box never holds up the window; the list's own writes use applyToBox() instead. A
    // write to the box while it reads makes it read again: the list it sets holds every write
    // made before.
    // The worker also takes the server's record in place of each entry equal to it, and lets go
    // of the decoded duplicate there: the window's thread neither compares nor frees them. It
    // reads the server's records through a copy of their handles, safe as records in a list
    // never change.
    QCoro::Task<> readLocal()
    {
        const QPointer<VLListControllerBase> alive(this);
        const VLBoxReading reading(this, m_boxReads, m_boxInList);
        for (;;) {
            const quint64 generation = m_localGeneration;
            // The lists' own records stand for the entries equal to them as the box is read: a
            // read beside them needs no second copy of the records.
            // Snapshots, not copies: copying a company's handles is a stall of its own.
            // A read that meets the box's clear (a sign-out) ends there. Once the company signed
            // out the box is empty, as the list then is; a sign-out the device could not finish
            // left the box as it was, and it is read again.
            std::optional<List> records;
            bool ended = false;
            try {
                records = co_await vlOnWorker([repository = m_localRepository, serverRecords = m_server.snapshot(),
                                               localRecords = m_local.snapshot()] {
                    return Keyed::readBox(*repository, Keyed::orNone(serverRecords), Keyed::orNone(localRecords));
                });
            } catch (const VLBoxReadEnded &) {
                ended = true;
            }
            if (ended) {
                if (co_await afterSignOut())
                    continue;
                records.emplace();
            }
            if (!alive) {
                vlGiveBackOnWorker(std::move(records));
                co_return;
            }
            if (generation == m_localGeneration) {
                // Set before the views hear of it: an empty box shows as empty, not as loading.
                m_boxInList = true;
                setLocal(std::move(*records));
                co_return;
            }
            vlFreeOnWorker(std::move(records));
        }
    }

    // The local list with each record equal to the server's copy replaced by the server's own
    // handle, as a read of the box would give it (on a worker, as there).
    QCoro::Task<> shareWithServer()
    {
        if (m_local.empty() || m_server.empty())
            co_return;
        const QPointer<VLListControllerBase> alive(this);
        const quint64 generation = m_localGeneration;
        // None when every record was shared already: the views keep the list they show.
        std::optional<List> records = co_await vlOnWorker([localRecords = m_local.snapshot(), serverRecords = m_server.snapshot()] {
            std::size_t replaced = 0;
            List read = Keyed::shared(List(Keyed::orNone(localRecords)), Keyed::orNone(serverRecords), &replaced);
            return replaced ? std::optional<List>(std::move(read)) : std::nullopt;
        });
        if (!alive) {
            vlGiveBackOnWorker(std::move(records));
            co_return;
        }
        if (!records)
            co_return;
        // Each record equal to the one it stands for: what the views show is unchanged, so they
        // keep what they built (over a large list, rebuilding it is a stall of its own).
        if (generation == m_localGeneration) {
            vlFreeOnWorker(std::exchange(m_local, std::move(*records)));
            ++m_localGeneration;
            emit localListChanged();
        }
        else
            vlFreeOnWorker(std::move(*records));
    }

    // Writes changes to the box in one transaction and brings the local list in line with them,
    // without reading the box again. Throws as the repository's apply() does, having changed
    // nothing. Every write to the box that changes records goes through here.
    void applyToBox(const std::vector<VLLocalChange<R>> &changes)
    {
        try {
            m_localRepository->apply(changes);
        } catch (const VLBoxWriteEnded &) {
            // The box is being emptied by a sign-out: should it not finish, a sync settles what
            // this write was to store.
            m_syncCut = true;
            throw;
        }
        ++m_localGeneration;
        using Op = typename VLLocalChange<R>::Op;
        std::vector<const VLLocalChange<R> *> records;
        records.reserve(changes.size());
        for (const VLLocalChange<R> &change : changes) {
            if (change.op != Op::MarkOnly)
                records.push_back(&change);
        }
        if (records.empty())
            return;
        typename List::Handles released;
        const std::optional<std::size_t> replacedAt = Keyed::apply(
            m_local.handles(), std::move(records), kInPlaceChanges,
            [this](const R &written) { return boxHandle(written); }, released);
        if (!released.empty())
            vlFreeOnWorker(std::move(released));
        localChanged(replacedAt);
    }

    // Records added to the box join the local list, in key order; one the list holds already
    // was written by the user after them and stays.
    void addToLocal(List added)
    {
        if (added.empty())
            return;
        Keyed::addAbsent(m_local.handles(), added.handles());
        if (!added.empty())
            vlFreeOnWorker(std::move(added));
        localChanged();
    }

    // The handle the local list keeps for a record written to the box: the server's own when its
    // copy is equal to the record as stored.
    Handle boxHandle(const R &written)
    {
        R stored = m_localRepository->asStored(written);
        if (const Handle *server = serverHandle(stored.uuid); server && **server == stored)
            return *server;
        return std::make_shared<const R>(std::move(stored));
    }

    // Writes a user's change to the box (and the local list); false (logged) when the store
    // refused it, so the write reports Failed instead of escaping as an exception.
    bool saveToBox(const std::vector<VLLocalChange<R>> &changes, const char *what, const QString &uuid)
    {
        try {
            applyToBox(changes);
        } catch (const std::exception &e) {
            qCWarning(lcSync).noquote() << what << "of" << uuid << "not written to the box:" << e.what();
            return false;
        }
        return true;
    }

    // The box copy of a uuid in the local list (kept in key order), or none.
    const R *findLocal(const QString &uuid) { return derefOrNull(localHandle(uuid)); }
    Handle *localHandle(const QString &uuid)
    {
        typename List::Handles &local = m_local.handles();
        const auto at = Keyed::lowerBound(local, uuid);
        return at != local.end() && (*at)->uuid == uuid ? &*at : nullptr;
    }

    // The server copy of a uuid (its first, should the server repeat one), or none. The index is
    // made on the first look after the list was replaced and follows appends, so a sync that
    // confirms many inserts does not walk the list once for each.
    const R *findServer(const QString &uuid) { return derefOrNull(serverHandle(uuid)); }
    Handle *serverHandle(const QString &uuid)
    {
        if (!m_serverAt)
            m_serverAt = Keyed::indexOf(m_server);
        const auto at = m_serverAt->constFind(uuid);
        return at == m_serverAt->cend() ? nullptr : &m_server.handles()[*at];
    }

    static const R *derefOrNull(const Handle *handle) { return handle ? handle->get() : nullptr; }

    static std::optional<R> copyOf(const R *record) { return record ? std::optional<R>(*record) : std::nullopt; }

private:
    friend class VLListWrites<R>;
    friend class VLListPushes<R>;

    // Who pushes a write: a user's write starts the refresh once it has landed; the writes a sync
    // makes belong to that sync and ask for no other.
    enum class Origin { User, Sync };

    // After a user's write reached the server: the refresh, which runs the sync in offline mode,
    // so marks left by pushes that failed earlier follow as soon as the server takes writes
    // again. Started, not awaited; during a sync it becomes the one more sync after it.
    void refreshAfterWrite() { vlStartDetached(refreshAfterOwnWrite(), QStringLiteral("refresh after a write")); }
    // The local list follows each write to the box as it is made: the refresh after one reads
    // the box again only when the local list does not hold the box yet (m_boxInList).
    QCoro::Task<> refreshAfterOwnWrite() { return refreshShown(true, m_boxInList ? BoxRead::Already : BoxRead::Again); }

    // One more refresh after a load or an offline push the server did not take (VLServerRetry):
    // whether the list is loaded after it, or why nothing was sent.
    QCoro::Task<VLServerRetry::Try> refreshAndTellLoaded()
    {
        using Try = VLServerRetry::Try;
        if (sessionEnded())
            co_return Try::Ended;
        if (signOutState() != SignOut::None)
            co_return Try::Held;
        const QPointer<VLListControllerBase> alive(this);
        co_await refresh();
        // A sync under way runs once more for this refresh: the due pushes go with that one.
        while (alive && isSyncing())
            co_await qCoro(this, &VLListControllerBase::syncFinished);
        if (!alive)
            co_return Try::Ended;
        co_return serverLoaded() ? Try::Loaded : Try::NotLoaded;
    }

    // Whether the local list holds the box as read a moment ago (by the load that runs first).
    enum class BoxRead { Again, Already };

    QCoro::Task<> refreshShown(bool retryLoad, BoxRead box = BoxRead::Again)
    {
        const QPointer<VLListControllerBase> alive(this);
        const bool online = m_context->connected();
        // Also a first load that failed: a list stays not loaded until a load succeeds.
        if (retryLoad && online && !serverLoaded() && !m_loading) {
            co_await loadServer();
            if (!alive)
                co_return;
        }
        if (m_context->offlineMode()) {
            if (box == BoxRead::Again)
                co_await readLocal();
            else
                co_await shareWithServer();
            if (!alive)
                co_return;
            if (online && serverLoaded()) {
                co_await sync();
                if (!alive)
                    co_return;
            }
            // Every change of the box was shown as it was made.
            if (m_shownList == Shown::Local)
                co_return;
        } else if (online) {
            // Each change of the server list was shown when it was made, unless the box was
            // shown then: views are not made to rebuild for a list they already show.
            if (m_shownList != Shown::Server || m_shownServerGeneration != m_serverGeneration)
                setShown(m_server);
            co_return;
        }
        emit shownChanged();
    }

    QCoro::Task<> loadServer()
    {
        const QPointer<VLListControllerBase> alive(this);
        m_retry.tryBegins();
        setLoading(true, loadFailed());
        VLServerListRead<R> list;
        for (;;) {
            const quint64 signOuts = signOutsBegun();
            try {
                // The records the lists have now stand for the equal ones read, so a list read
                // again holds no second copy of what did not change, not even while it is read.
                list = co_await fetchServerList(m_context->companyUuid(),
                                                VLKnownRecords<R>({m_server.snapshot(), m_local.snapshot()}));
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "server list not loaded:" << e.what();
                list = VLServerListRead<R>(vlLoadFailureOf(e));
            }
            // A sign-out ends the lists' reads. One the device could not finish hands the list
            // back as it was: the load goes on, read again, and nothing says it failed.
            if (list || !alive || (signOuts == signOutsBegun() && signOutState() == SignOut::None))
                break;
            if (!co_await afterSignOut())
                break;
            qCInfo(lcSync) << "the server list is read again: the sign-out that ended its read did not finish";
        }
        std::optional<std::pair<List, QHash<QString, std::size_t>>> records;
        if (list) {
            // The list's uuid index is made on a worker: 100,000 hash inserts are longer than a
            // slice.
            records = co_await vlOnWorker([records = std::move(list->records)]() mutable {
                QHash<QString, std::size_t> at = Keyed::indexOf(records);
                return std::pair(std::move(records), std::move(at));
            });
        }
        if (!alive) {
            // Let go of with its controller (a sign-out): a company's list is freed on a worker.
            vlGiveBackOnWorker(std::move(records));
            co_return;
        }
        if (list) {
            vlFreeOnWorker(std::exchange(m_server, std::move(records->first)));
            m_serverAt = std::move(records->second);
            ++m_serverGeneration;
            m_serverUndecoded = QSet<QString>(list->undecoded.cbegin(), list->undecoded.cend());
            emit serverListChanged();
            if (m_shownList == Shown::Server)
                emit shownChanged();
            setServerLoaded(true);
            setInitialised(true);
            m_retry.settled(QString());
        } else {
            // A failed load is not an empty server: the previous list stays, and no sync runs
            // until a load succeeds.
            qCWarning(lcSync) << "the server list could not be loaded; keeping" << m_server.size() << "records";
            m_retry.follow(QString());
        }
        m_loadFailure = list ? VLLoadFailure::None
                             : list.failure == VLLoadFailure::None ? VLLoadFailure::NoAnswer : list.failure;
        setLoading(false, !list);
        emit loadFinished();
    }

    // One sync at a time; a request during a sync runs one more sync after it. While a sign-out
    // empties the boxes none starts, and one under way stops at the box (its writes end there):
    // should the sign-out not finish, the sync runs then (resumeAfterSignOut).
    QCoro::Task<> sync()
    {
        if (signOutState() != SignOut::None) {
            m_syncCut = true;
            co_return;
        }
        if (m_syncing) {
            m_syncAgain = true;
            co_return;
        }
        const QPointer<VLListControllerBase> alive(this);
        m_syncing = true;
        do {
            m_syncAgain = false;
            const quint64 signOuts = signOutsBegun();
            try {
                co_await syncOnce();
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "sync stopped:" << e.what();
            }
            if (!alive)
                co_return;
            if (signOuts != signOutsBegun()) {
                // Cut by a sign-out: planned again once it has not finished, at once when that is
                // known already.
                if (signOutState() == SignOut::None) {
                    m_syncAgain = true;
                } else {
                    m_syncAgain = false;
                    m_syncCut = true;
                }
            }
        } while (m_syncAgain);
        m_syncing = false;
        emit syncFinished();
    }

    QCoro::Task<> syncOnce()
    {
        using Kind = VLSyncAction::Kind;
        const QPointer<VLListControllerBase> alive(this);
        // Plan from the lists as they are now. Records a write is carrying to the server are left
        // to that write, marks included: clearing the mark of an insert still travelling would
        // drop the record from the box if that insert then fails. The planner sees uuids and
        // stamps only and runs on a worker; its input is gathered and its plan carried out a slice
        // at a time. When either list changes, or a write takes off, before the box side is
        // written, this plan is dropped and the sync plans again from the lists as they are then.
        const quint64 localGeneration = m_localGeneration;
        const quint64 serverGeneration = m_serverGeneration;
        const quint64 flightStarts = m_inFlightStarts;
        auto planStillHolds = [&] {
            return alive && localGeneration == m_localGeneration && serverGeneration == m_serverGeneration
                && flightStarts == m_inFlightStarts;
        };
        QElapsedTimer slice;
        slice.start();
        auto sliceDue = [&](std::size_t i) { return i % 256 == 0 && slice.elapsed() >= kSliceMs; };
        std::vector<std::size_t> localAt;
        std::vector<std::size_t> serverAt;
        VLSyncInput input;
        localAt.reserve(m_local.size());
        input.local.reserve(m_local.size());
        for (std::size_t i = 0; i < m_local.size(); ++i) {
            if (sliceDue(i)) {
                co_await vlYield();
                if (!planStillHolds())
                    co_return dropPlan(alive);
                slice.restart();
            }
            const R &r = m_local[i];
            if (!m_inFlight.contains(r.uuid)) {
                localAt.push_back(i);
                input.local.push_back({r.uuid, r.synchronized_in});
            }
        }
        input.server.emplace();
        serverAt.reserve(m_server.size());
        input.server->reserve(m_server.size());
        for (std::size_t i = 0; i < m_server.size(); ++i) {
            if (sliceDue(i)) {
                co_await vlYield();
                if (!planStillHolds())
                    co_return dropPlan(alive);
                slice.restart();
            }
            const R &r = m_server[i];
            if (!m_inFlight.contains(r.uuid)) {
                serverAt.push_back(i);
                input.server->push_back({r.uuid, r.synchronized_in});
            }
        }
        input.serverUndecoded = m_serverUndecoded;
        const VLPendingMarks marks = m_localRepository->pendingMarks();
        input.pendingInserts = marks.inserts - m_inFlight;
        input.pendingDeletes = marks.deletes - m_inFlight;
        input.pendingEdits = marks.edits - m_inFlight;
        std::vector<VLSyncAction> plan =
            co_await vlOnWorker([input = std::move(input)] { return VLSyncPlanner::plan(input); });
        if (!planStillHolds())
            co_return dropPlan(alive);

        // The box side, a slice at a time. Equal stamps write nothing when the box holds that
        // record already (the device's picture kept as forBox says); a box copy equal to the
        // server copy then becomes the server's record itself, so the two lists hold one copy of
        // each such record, and the next sync finds them equal without comparing them. Changes
        // are kept as steps of the plan and made into records only when they are written.
        auto localHandleOf = [&](const VLSyncAction &a) {
            return a.local >= 0 ? &m_local.handles()[localAt[std::size_t(a.local)]] : nullptr;
        };
        auto localOf = [&](const VLSyncAction &a) { return derefOrNull(localHandleOf(a)); };
        auto serverHandleOf = [&](const VLSyncAction &a) {
            return a.server >= 0 ? &m_server.handles()[serverAt[std::size_t(a.server)]] : nullptr;
        };
        auto serverOf = [&](const VLSyncAction &a) { return derefOrNull(serverHandleOf(a)); };
        // Box copies let go of for the server's, freed together on a worker.
        typename List::Handles released;
        auto changeFor = [&](const VLSyncAction &a) {
            switch (a.kind) {
            case Kind::RemoveLocal:
                return VLLocalChange<R>::remove(a.uuid);
            case Kind::ClearMark:
                return VLLocalChange<R>::markOnly(a.uuid, VLPendingMark::Clear);
            default: {
                const R *local = localOf(a);
                return VLLocalChange<R>::put(forBox(*serverOf(a), local ? std::optional<R>(*local) : std::nullopt));
            }
            }
        };
        struct ServerStep {
            Kind kind;
            QString uuid;
            std::optional<R> server;
            std::optional<R> local;
        };
        std::vector<std::size_t> boxSteps;
        // Server records the box lacks: a first fill when there are many.
        std::vector<std::size_t> fillSteps;
        std::vector<ServerStep> serverSteps;
        slice.restart();
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (i % 64 == 0 && slice.elapsed() >= kSliceMs) {
                if (!released.empty())
                    vlFreeOnWorker(std::exchange(released, {}));
                co_await vlYield();
                if (!planStillHolds())
                    co_return dropPlan(alive);
                slice.restart();
            }
            const VLSyncAction &a = plan[i];
            Handle *localHandle = localHandleOf(a);
            const R *local = derefOrNull(localHandle);
            const R *server = serverOf(a);
            switch (a.kind) {
            case Kind::WriteLocal:
                if (!local) {
                    fillSteps.push_back(i);
                } else if (local == server) {
                    // The same record already.
                } else if (*server == *local) {
                    released.push_back(std::exchange(*localHandle, *serverHandleOf(a)));
                } else if (!(forBox(*server, *local) == *local)) {
                    boxSteps.push_back(i);
                }
                break;
            case Kind::RemoveLocal:
            case Kind::ClearMark:
                boxSteps.push_back(i);
                break;
            default:
                serverSteps.push_back({a.kind, a.uuid, server ? std::optional<R>(*server) : std::nullopt,
                                       local ? std::optional<R>(*local) : std::nullopt});
            }
        }
        if (!released.empty())
            vlFreeOnWorker(std::exchange(released, {}));
        settleFailingNotSent(serverSteps);
        // The box entry of a record the box lacks is the server's copy itself (forBox).
        typename List::Handles fills;
        if (fillSteps.size() <= kChangesInMemory) {
            boxSteps.insert(boxSteps.end(), fillSteps.begin(), fillSteps.end());
        } else {
            fills.reserve(fillSteps.size());
            for (const std::size_t i : fillSteps)
                fills.push_back(*serverHandleOf(plan[i]));
        }
        if (boxSteps.size() <= kChangesInMemory) {
            // The box side lands in one transaction.
            if (!boxSteps.empty()) {
                std::vector<VLLocalChange<R>> changes;
                changes.reserve(boxSteps.size());
                for (const std::size_t i : boxSteps)
                    changes.push_back(changeFor(plan[i]));
                applyToBox(changes);
            }
        } else {
            // Many records (a first sync fills the box): batches of about a slice, each its own
            // transaction, then one read of the box on a worker. A write by the user between two
            // batches stops this plan: it may be about the records of the next batch.
            std::size_t batch = 64;
            std::exception_ptr failed;
            for (std::size_t at = 0; at < boxSteps.size();) {
                const std::size_t end = std::min(boxSteps.size(), at + batch);
                slice.restart();
                try {
                    std::vector<VLLocalChange<R>> part;
                    part.reserve(end - at);
                    for (std::size_t k = at; k < end; ++k)
                        part.push_back(changeFor(plan[boxSteps[k]]));
                    m_localRepository->apply(part);
                } catch (...) {
                    failed = std::current_exception();
                    break;
                }
                at = end;
                // Kept well inside a slice: a commit now and then also copies the store's
                // journal back into its file, which takes about as long again.
                if (slice.elapsed() < kSliceMs / 4)
                    batch *= 2;
                else if (slice.elapsed() > kSliceMs / 2 && batch > 1)
                    batch /= 2;
                co_await vlYield();
                if (!planStillHolds())
                    break;
            }
            if (!alive)
                co_return;
            const bool stopped = !planStillHolds();
            vlFreeOnWorker(std::move(plan));
            co_await readLocal();
            if (!alive)
                co_return;
            if (failed)
                std::rethrow_exception(failed);
            // The read shared each box copy equal to the server copy with the server list.
            if (stopped)
                co_return dropPlan(alive);
        }

        if (!fills.empty()) {
            // A first fill: on a worker, in few large transactions, the records joining the local
            // list as they were stored, with no read of the box. An entry the user wrote meanwhile
            // is not overwritten; the box's copy of it is read then.
            const quint64 generation = m_localGeneration;
            const quint64 starts = m_inFlightStarts;
            // A sign-out's clear ends the fill where it is; what it wrote goes with the box.
            std::optional<VLAddedToBox<R>> added;
            try {
                added = co_await vlOnWorker([repository = m_localRepository, fills = std::move(fills)]() mutable {
                    VLAddedToBox<R> added = repository->addAbsent(std::move(fills));
                    Keyed::sortByUuid(added.records.handles());
                    return added;
                });
            } catch (const VLBoxWriteEnded &) {
            }
            if (!alive || !added) {
                // The controller's lists went on a worker: these records, and the plan naming
                // them, may be the last of the company, too many to free on the window's thread.
                vlGiveBackOnWorker(std::make_pair(std::move(added), std::move(plan)));
                co_return;
            }
            const bool wroteMeanwhile = generation != m_localGeneration || starts != m_inFlightStarts;
            addToLocal(std::move(added->records));
            if (!added->present.empty()) {
                co_await readLocal();
                if (!alive)
                    co_return;
            }
            if (wroteMeanwhile)
                co_return dropPlan(alive);
        }

        // Every server action is awaited; one that fails is logged and left for the next sync.
        slice.restart();
        for (ServerStep &step : serverSteps) {
            if (slice.elapsed() >= kSliceMs) {
                co_await vlYield();
                if (!alive)
                    co_return;
                slice.restart();
            }
            // A push refused for what it holds waits for the next change of its record; in a try
            // of the list's own, one that failed before waits for its own turn (VLServerRetry).
            if (step.local && m_pushes.refused(step.uuid, step.local->synchronized_in))
                continue;
            if (m_retry.leftForLater(step.uuid))
                continue;
            try {
                if (step.kind == Kind::SendEdit)
                    co_await m_pushes.edit(std::move(*step.server), std::move(*step.local), Origin::Sync);
                else if (step.kind == Kind::InsertServer)
                    co_await m_pushes.insert(std::move(*step.local), Origin::Sync);
                else if (step.kind == Kind::DeleteServer)
                    co_await m_pushes.remove(std::move(*step.server), Origin::Sync);
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "sync: action on" << step.uuid << "failed:" << e.what();
            }
            if (!alive)
                co_return;
        }
    }

    // A push that failed and that a whole plan no longer sends was settled otherwise (the server
    // holds a later copy, the record is gone, the kind dropped its mark): it is not tried again.
    template<typename Steps>
    void settleFailingNotSent(const Steps &serverSteps)
    {
        const QStringList failing = m_retry.failing();
        if (failing.isEmpty())
            return;
        QSet<QString> sent;
        for (const auto &step : serverSteps)
            sent.insert(step.uuid);
        for (const QString &change : failing) {
            // The empty change is the list's load; a record a write carries was left out of the plan.
            if (!change.isEmpty() && !sent.contains(change) && !m_inFlight.contains(change))
                m_retry.settled(change);
        }
    }

    // A plan that no longer holds: one more sync plans again, unless the controller is gone (a
    // static function, so nothing is called on a controller destroyed while the sync waited).
    static void dropPlan(const QPointer<VLListControllerBase> &alive)
    {
        if (alive)
            static_cast<VLListController *>(alive.data())->m_syncAgain = true;
    }

    // Shows the server list or the local list (no copy is made) and tells the views.
    void setShown(const List &list)
    {
        m_shownList = &list == &m_local ? Shown::Local : Shown::Server;
        m_shownServerGeneration = m_serverGeneration;
        emit shownChanged();
    }

    // Shows the server list after its record at `at` was replaced: views that show it already
    // redraw that one row.
    void showReplaced(std::optional<std::size_t> at)
    {
        if (m_shownList != Shown::Server || !at) {
            setShown(m_server);
            return;
        }
        m_shownServerGeneration = m_serverGeneration;
        m_replacedRow = at;
        emit shownChanged();
        m_replacedRow.reset();
    }

    // `records` in key order, as a read of the box sorts them on its worker.
    void setLocal(List records)
    {
        vlFreeOnWorker(std::exchange(m_local, std::move(records)));
        localChanged();
    }

    // `replaced`: the row of the one record replaced in place, which views showing the local list
    // redraw instead of every row.
    void localChanged(std::optional<std::size_t> replaced = std::nullopt)
    {
        ++m_localGeneration;
        emit localListChanged();
        if (!m_context->offlineMode())
            return;
        if (!replaced || m_shownList != Shown::Local) {
            setShown(m_local);
            return;
        }
        m_replacedRow = replaced;
        emit shownChanged();
        m_replacedRow.reset();
    }

    // A change of either list, for a sync planning from them.
    void touched(const List &list) { ++(&list == &m_local ? m_localGeneration : m_serverGeneration); }

    // A server record changes by a new handle in its place: the old record may be the box list's
    // too. A record the server list lacks is appended.
    void replaceOrAppend(const R &record)
    {
        touched(m_server);
        if (Handle *present = serverHandle(record.uuid)) {
            *present = std::make_shared<const R>(record);
            return;
        }
        m_server.handles().push_back(std::make_shared<const R>(record));
        m_serverAt->insert(record.uuid, m_server.size() - 1);
    }

    // An entry removed while the update was under way stays removed; the next refresh settles it.
    // The position of the record replaced, if any.
    std::optional<std::size_t> replaceIfPresent(const R &record)
    {
        touched(m_server);
        Handle *present = serverHandle(record.uuid);
        if (!present)
            return std::nullopt;
        *present = std::make_shared<const R>(record);
        return std::size_t(present - m_server.handles().data());
    }

    void eraseFrom(List &list, const QString &uuid)
    {
        touched(list);
        typename List::Handles &handles = list.handles();
        // A server list with an index entry for each record repeats no uuid: its record goes at
        // the place the index gives. The walk comparing every record's uuid read a company's
        // records on the window's thread, cold since a worker decoded them, at a delete's answer.
        if (&list == &m_server && m_serverAt && std::size_t(m_serverAt->size()) == handles.size()) {
            const auto at = m_serverAt->constFind(uuid);
            if (at == m_serverAt->cend())
                return;
            handles.erase(handles.begin() + std::ptrdiff_t(*at));
            Keyed::forgetInIndex(m_serverAt, uuid, 1);
            return;
        }
        const auto kept = std::remove_if(handles.begin(), handles.end(), [&](const Handle &r) { return r->uuid == uuid; });
        const auto removed = handles.end() - kept;
        handles.erase(kept, handles.end());
        if (&list == &m_server && removed > 0)
            Keyed::forgetInIndex(m_serverAt, uuid, std::size_t(removed));
    }

    // The sign-in session this list was made under has ended (a sign-out): nothing of it goes to
    // the server any more.
    bool sessionEnded() const { return m_context->session() != m_session; }
    // Whether the list may ask the server now: its session goes on, and no sign-out holds it.
    bool maySend() const { return signOutState() == SignOut::None && !sessionEnded(); }

    // Takes a write off to the server: a sync plans without its record from now on.
    void takeOff(const QString &uuid)
    {
        m_inFlight.insert(uuid);
        ++m_inFlightStarts;
    }

    // A push of the box's change of `uuid` as stamped `stamp` goes to the server: until it is
    // answered, and after its answer was lost, the server may hold that change or not.
    void pushSent(const QString &uuid, const VLTimestamp &stamp) { m_pushesUnanswered.insert(uuid, stamp); }
    // The server answered the push of `uuid` (took it, or did not), or a look-up settled it.
    void pushAnswered(const QString &uuid) { m_pushesUnanswered.remove(uuid); }

    // The records whose pending mark stands for a change the server may hold: its last push is
    // awaited or its answer was lost, and the box holds that change still (a delete, or the
    // record as pushed, not changed again since). The marks are read for these few records only.
    QSet<QString> uncertainMarkUuids() const
    {
        QSet<QString> uuids;
        for (auto at = m_pushesUnanswered.cbegin(); at != m_pushesUnanswered.cend(); ++at) {
            VLPendingMark mark = VLPendingMark::Keep;
            try {
                mark = m_localRepository->pendingMark(at.key());
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "the pending mark of" << at.key() << "cannot be read:" << e.what();
                continue;
            }
            if (mark == VLPendingMark::Keep)
                continue;
            const typename List::Handles &local = m_local.handles();
            const auto found = std::lower_bound(local.begin(), local.end(), at.key(),
                                                [](const Handle &r, const QString &key) { return r->uuid < key; });
            const bool pushedCopy = found == local.end() || (*found)->uuid != at.key()
                                    || (*found)->synchronized_in == at.value();
            if (mark == VLPendingMark::Delete || pushedCopy)
                uuids.insert(at.key());
        }
        return uuids;
    }

    // A sign-out the device could not finish: a sync it cut or kept from starting runs now. Loads
    // and reads of the box it cut run again by themselves.
    void resumeAfterSignOut() override
    {
        if (std::exchange(m_syncCut, false))
            vlStartDetached(refresh(), QStringLiteral("refresh after a sign-out that did not finish"));
    }

    // Slices of work on the window's thread end after this many milliseconds: half a frame, so the
    // rest of the turn (a paint, a layout) still fits beside one on a busy machine.
    static constexpr qint64 kSliceMs = 8;
    // A sync writes up to this many box changes in one transaction and follows them in the local
    // list; more are written in batches and the box read again.
    static constexpr std::size_t kChangesInMemory = 256;
    // Up to this many record changes are made in place in the local list; more are merged into it.
    static constexpr std::size_t kInPlaceChanges = 8;

    // Shared with the worker that reads the box, which may still run when the controller goes.
    std::shared_ptr<VLLocalListRepositoryInterface<R>> m_localRepository;
    std::unique_ptr<VLListContext> m_context;
    List m_server;
    // uuid -> position in m_server, made when first needed (see findServer).
    std::optional<QHash<QString, std::size_t>> m_serverAt;
    List m_local;
    // Whether m_local holds the box: it was read once, and every write since followed in it.
    bool m_boxInList = false;
    // Reads of the box under way.
    int m_boxReads = 0;
    // Which of the two lists is shown; none until a refresh shows one.
    enum class Shown { None, Server, Local };
    Shown m_shownList = Shown::None;
    // Counts the changes of each list, so work that awaited something knows whether they changed.
    quint64 m_localGeneration = 0;
    quint64 m_serverGeneration = 0;
    // m_serverGeneration when the server list was last shown.
    quint64 m_shownServerGeneration = 0;
    QSet<QString> m_serverUndecoded;
    // Records a write is carrying to the server right now; a sync leaves them alone.
    QSet<QString> m_inFlight;
    // Counts the writes taken off, so a sync that gathered its input meanwhile plans again.
    quint64 m_inFlightStarts = 0;
    // Edits in flight per uuid.
    QHash<QString, int> m_editing;
    // Offline pushes sent and not answered (awaited, or their answer lost): uuid -> the stamp of
    // the change pushed.
    QHash<QString, VLTimestamp> m_pushesUnanswered;
    // A sync was kept from starting, or stopped, by a sign-out under way.
    bool m_syncCut = false;
    VLListWrites<R> m_writes{*this};
    VLListPushes<R> m_pushes{*this};
    // Online writes whose outcome is unknown, and deletes whose answer was lost, until the server
    // tells how they ended.
    Unknown m_unknown;
    // A load that failed and offline pushes the server did not take, tried again until it does.
    VLServerRetry m_retry;
    // The sign-in session the list works for (VLListContext::session()).
    quint64 m_session = 0;
};
