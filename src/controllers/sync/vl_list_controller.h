#pragma once

#include "controllers/sync/vl_list_context.h"
#include "controllers/sync/vl_list_controller_base.h"
#include "controllers/sync/vl_sync_planner.h"
#include "controllers/sync/vl_write_outcome.h"
#include "models/vl_timestamp.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <QCoroSignal>
#include <QCoroTask>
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
    {
    }

    // The shown list: the box's content in offline mode, else the server list.
    const std::vector<R> &shown() const { return m_shown; }
    const std::vector<R> &serverList() const { return m_server; }
    const std::vector<R> &localList() const { return m_local; }

    // The shown record with this uuid, as a copy.
    std::optional<R> findShown(const QString &uuid) const { return findIn(m_shown, uuid); }

    // True while an insert or a delete is on its way to the server; a sync leaves those records
    // and their marks to that write.
    bool isWriting() const { return !m_inFlight.isEmpty(); }

    // Loads the server list once per process, then refreshes. A call made while the load runs
    // waits for that same load.
    QCoro::Task<> getData()
    {
        if (initialised())
            co_return;
        const QPointer<VLListControllerBase> alive(this);
        if (m_loading) {
            co_await qCoro(this, &VLListControllerBase::loadFinished);
            co_return;
        }
        co_await loadServer();
        if (!alive)
            co_return;
        setInitialised(true);
        // A load that failed just now is not asked again at once; the next refresh asks.
        co_await refreshShown(false);
    }

    // The refresh table (connectivity x offline mode). Online and offline mode: reload the box,
    // then sync once the server list has loaded. Online only: show the server list. No
    // connection and offline mode: reload the box. A server list that failed to load is loaded
    // again here, before anything else.
    QCoro::Task<> refresh() { return refreshShown(true); }

    // The record for an editor. Online: the server's copy (none when it has none). Offline mode:
    // the newer of the box copy and the server copy, never a server copy older than the box.
    // Without a connection and outside offline mode: the shown record.
    QCoro::Task<std::optional<R>> getRecord(QString uuid)
    {
        const QPointer<VLListControllerBase> alive(this);
        std::optional<R> fromServer;
        if (m_context->connected()) {
            fromServer = co_await fetchServerRecord(uuid);
            if (!alive)
                co_return std::nullopt;
        }
        if (m_context->offlineMode()) {
            std::optional<R> fromBox = m_localRepository->read(uuid);
            if (fromBox && (!fromServer || fromBox->synchronized_in >= fromServer->synchronized_in))
                co_return fromBox;
            co_return fromServer;
        }
        if (m_context->connected())
            co_return fromServer;
        co_return findShown(uuid);
    }

    // The stored copy of a record once the edits this controller is carrying for its uuid have
    // ended (see getRecord); what the sign-in state takes after an own-profile save, so the
    // record is written once.
    QCoro::Task<std::optional<R>> savedRecord(QString uuid)
    {
        const QPointer<VLListControllerBase> alive(this);
        while (alive && m_editing.contains(uuid))
            co_await qCoro(this, &VLListControllerBase::editsFinished);
        if (!alive)
            co_return std::nullopt;
        co_return co_await getRecord(uuid);
    }

protected:
    // ---- What each kind supplies -------------------------------------------------------------
    // The company's records; none when the server could not be asked or answered with an error.
    virtual QCoro::Task<std::optional<VLServerList<R>>> fetchServerList(QString companyUuid) = 0;
    virtual QCoro::Task<std::optional<R>> fetchServerRecord(QString uuid) = 0;
    // Inserts the record with everything it needs (log-in row, picture, mail); the inserted row,
    // or none when it did not land (a two-step insert undoes its first step).
    virtual QCoro::Task<std::optional<R>> insertOnServer(R record) = 0;
    // Updates the server when `edited` is later than `stored`; the updated row, or none when
    // skipped or failed.
    virtual QCoro::Task<std::optional<R>> updateOnServer(R stored, R edited) = 0;
    virtual QCoro::Task<bool> deleteOnServer(R record) = 0;
    // The entry to keep in the box for a server copy; `boxCopy` is what the box holds now. Kinds
    // with pictures keep the device's picture here.
    virtual R forBox(const R &serverCopy, const std::optional<R> &boxCopy) const
    {
        Q_UNUSED(boxCopy);
        return serverCopy;
    }
    // forBox of the kinds with pictures: the server never holds the picture itself, so the
    // device's base64 copy stays while it is the same picture (its stamp unchanged).
    static R keepDevicePicture(const R &serverCopy, const std::optional<R> &boxCopy)
    {
        R entry = serverCopy;
        if (!entry.image_64 && boxCopy && boxCopy->image_64
            && boxCopy->image_synchronized_in == serverCopy.image_synchronized_in)
            entry.image_64 = boxCopy->image_64;
        return entry;
    }
    // Whether an online edit waits for the refresh that follows it (customers) instead of only
    // starting it.
    virtual bool editAwaitsRefresh() const { return false; }
    // An insert that landed though its answer was lost, found on the server when it was about to
    // be sent again: what the lost answer would have started (kinds with accounts: the welcome
    // mail, which goes only after an answer) starts here.
    virtual void lostInsertConfirmed(const R &sent) { Q_UNUSED(sent); }

    // ---- The writes, for the kinds' named operations ----------------------------------------
    // Stamps the record and adds it. Offline mode: into the box with a pending insert, then to the
    // server without waiting (Done once it is in the box). Otherwise: Done once the server has it.
    QCoro::Task<VLWriteOutcome> addRecord(R record)
    {
        record.synchronized_in = VLTimestamp::now();
        if (m_context->offlineMode()) {
            if (!saveToBox({VLLocalChange<R>::put(record, VLPendingMark::Insert)}, "insert", record.uuid))
                co_return VLWriteOutcome::Failed;
            vlStartDetached(pushInsert(record, Origin::User), QStringLiteral("insert ") + record.uuid);
            co_return VLWriteOutcome::Done;
        }
        const QPointer<VLListControllerBase> alive(this);
        const QString uuid = record.uuid;
        m_inFlight.insert(uuid);
        std::optional<R> row = co_await insertOnServer(std::move(record));
        if (!alive)
            co_return row ? VLWriteOutcome::Done : VLWriteOutcome::Failed;
        m_inFlight.remove(uuid);
        if (!row)
            co_return VLWriteOutcome::Failed;
        replaceOrAppend(m_server, *row);
        emit serverListChanged();
        setShown(m_server);
        refreshAfterWrite();
        co_return VLWriteOutcome::Done;
    }

    // Stamps the edited copy and saves it over the stored record with the same uuid (the box copy
    // in offline mode, else the server copy). Failed when there is no such record. A list that has
    // not loaded yet (an own profile saved before any list page opened) is loaded first.
    QCoro::Task<VLWriteOutcome> editRecord(R edited)
    {
        // Counted before anything is awaited, so a reader of the saved copy that starts right
        // after this call waits for it.
        const EditCount counting(this, edited.uuid);
        const QPointer<VLListControllerBase> alive(this);
        if (!initialised()) {
            co_await getData();
            if (!alive)
                co_return VLWriteOutcome::Failed;
        }
        const bool offline = m_context->offlineMode();
        const std::optional<R> stored = offline ? findIn(m_local, edited.uuid) : findIn(m_server, edited.uuid);
        if (!stored) {
            qCWarning(lcSync).noquote() << "edit of" << edited.uuid << "refused: no such record";
            co_return VLWriteOutcome::Failed;
        }
        edited.synchronized_in = VLTimestamp::now();
        if (offline) {
            // A copy read from the server never holds the picture itself: written into the box as
            // it is, it would drop the device's picture.
            edited = forBox(edited, stored);
            if (!saveToBox({VLLocalChange<R>::put(edited)}, "edit", edited.uuid))
                co_return VLWriteOutcome::Failed;
            vlStartDetached(pushEdit(*stored, edited, Origin::User), QStringLiteral("edit ") + edited.uuid);
            co_return VLWriteOutcome::Done;
        }
        std::optional<R> row = co_await updateOnServer(*stored, edited);
        if (!alive)
            co_return row ? VLWriteOutcome::Done : VLWriteOutcome::Failed;
        if (!row)
            co_return VLWriteOutcome::Failed;
        replaceIfPresent(m_server, *row);
        emit serverListChanged();
        setShown(m_server);
        if (editAwaitsRefresh())
            co_await refresh();
        else
            refreshAfterWrite();
        co_return VLWriteOutcome::Done;
    }

    // Removes the record with this uuid. Offline mode: out of the box with a pending delete, then
    // from the server (Done once it left the box; the mark carries the delete to the next sync).
    // Otherwise: Done once the server deleted it.
    QCoro::Task<VLWriteOutcome> removeRecord(QString uuid)
    {
        const bool offline = m_context->offlineMode();
        std::optional<R> record = offline ? findIn(m_local, uuid) : std::nullopt;
        if (!record)
            record = findIn(m_server, uuid);
        if (!record)
            record = findShown(uuid);
        if (!record) {
            qCWarning(lcSync).noquote() << "delete of" << uuid << "refused: no such record";
            co_return VLWriteOutcome::Failed;
        }
        if (offline) {
            if (!saveToBox({VLLocalChange<R>::remove(uuid, VLPendingMark::Delete)}, "delete", uuid))
                co_return VLWriteOutcome::Failed;
            try {
                co_await pushDelete(*record, Origin::User);
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "delete of" << uuid << "not sent; it stays pending:" << e.what();
            }
            co_return VLWriteOutcome::Done;
        }
        const QPointer<VLListControllerBase> alive(this);
        m_inFlight.insert(uuid);
        const bool deleted = co_await deleteOnServer(*record);
        if (!alive)
            co_return deleted ? VLWriteOutcome::Done : VLWriteOutcome::Failed;
        m_inFlight.remove(uuid);
        if (!deleted)
            co_return VLWriteOutcome::Failed;
        eraseFrom(m_server, uuid);
        emit serverListChanged();
        setShown(m_server);
        refreshAfterWrite();
        co_return VLWriteOutcome::Done;
    }

    // The delete of every kind: asks the confirmation (`name` fills "@name" of the message; the
    // buttons are "Delete" and "Cancel"), then removes the record with this uuid. Cancelled when
    // the answer is "Cancel" or the dialog was closed.
    QCoro::Task<VLWriteOutcome> confirmRemove(QString titleKey, QString messageKey, QString name, QString uuid)
    {
        const QPointer<VLListControllerBase> alive(this);
        const std::optional<bool> confirmed = co_await VLUserMessages::current().confirm(
            titleKey, messageKey, {{QStringLiteral("name"), name}}, QStringLiteral("Delete"), QStringLiteral("Cancel"));
        if (!confirmed.value_or(false))
            co_return VLWriteOutcome::Cancelled;
        if (!alive)
            co_return VLWriteOutcome::Failed;
        co_return co_await removeRecord(std::move(uuid));
    }

    VLLocalListRepositoryInterface<R> &localRepository() { return *m_localRepository; }
    VLListContext &context() { return *m_context; }

    // Re-reads the box into the local list; in offline mode it becomes the shown list.
    void reloadLocal()
    {
        VLLocalList<R> list = m_localRepository->readAll();
        m_local = std::move(list.records);
        emit localListChanged();
        if (m_context->offlineMode())
            setShown(m_local);
    }

    // Writes a user's change to the box and reloads it; false (logged) when the store refused
    // it, so the write reports Failed instead of escaping as an exception.
    bool saveToBox(const std::vector<VLLocalChange<R>> &changes, const char *what, const QString &uuid)
    {
        try {
            m_localRepository->apply(changes);
        } catch (const std::exception &e) {
            qCWarning(lcSync).noquote() << what << "of" << uuid << "not written to the box:" << e.what();
            return false;
        }
        try {
            reloadLocal();
        } catch (const std::exception &e) {
            qCWarning(lcSync).noquote() << "box not read back after the" << what << "of" << uuid << ":" << e.what();
        }
        return true;
    }

    static std::optional<R> findIn(const std::vector<R> &list, const QString &uuid)
    {
        const auto it = std::find_if(list.begin(), list.end(), [&](const R &r) { return r.uuid == uuid; });
        if (it == list.end())
            return std::nullopt;
        return *it;
    }

private:
    // Who pushes a write: a user's write starts the refresh once it has landed; the writes a sync
    // makes belong to that sync and ask for no other.
    enum class Origin { User, Sync };

    // After a user's write reached the server: the refresh, which runs the sync in offline mode,
    // so marks left by pushes that failed earlier follow as soon as the server takes writes
    // again. Started, not awaited; during a sync it becomes the one more sync after it.
    void refreshAfterWrite() { vlStartDetached(refresh(), QStringLiteral("refresh after a write")); }

    // Counts an edit of a uuid while it runs; the last one to end says so.
    class EditCount {
    public:
        EditCount(VLListController *owner, QString uuid)
            : m_owner(owner)
            , m_alive(owner)
            , m_uuid(std::move(uuid))
        {
            ++m_owner->m_editing[m_uuid];
        }
        ~EditCount()
        {
            if (!m_alive || --m_owner->m_editing[m_uuid] > 0)
                return;
            m_owner->m_editing.remove(m_uuid);
            emit m_owner->editsFinished(m_uuid);
        }
        EditCount(const EditCount &) = delete;
        EditCount &operator=(const EditCount &) = delete;

    private:
        VLListController *m_owner;
        QPointer<VLListControllerBase> m_alive;
        QString m_uuid;
    };

    QCoro::Task<> refreshShown(bool retryLoad)
    {
        const QPointer<VLListControllerBase> alive(this);
        const bool online = m_context->connected();
        if (retryLoad && online && initialised() && !serverLoaded() && !m_loading) {
            co_await loadServer();
            if (!alive)
                co_return;
        }
        if (m_context->offlineMode()) {
            reloadLocal();
            if (online && serverLoaded()) {
                co_await sync();
                if (!alive)
                    co_return;
            }
        } else if (online) {
            setShown(m_server);
        }
        emit shownChanged();
    }

    QCoro::Task<> loadServer()
    {
        const QPointer<VLListControllerBase> alive(this);
        m_loading = true;
        std::optional<VLServerList<R>> list;
        try {
            list = co_await fetchServerList(m_context->companyUuid());
        } catch (const std::exception &e) {
            qCWarning(lcSync).noquote() << "server list not loaded:" << e.what();
        }
        if (!alive)
            co_return;
        if (list) {
            m_server = std::move(list->records);
            m_serverUndecoded = QSet<QString>(list->undecoded.cbegin(), list->undecoded.cend());
            emit serverListChanged();
            setServerLoaded(true);
        } else {
            // A failed load is not an empty server: the previous list stays, and no sync runs
            // until a load succeeds.
            qCWarning(lcSync) << "the server list could not be loaded; keeping" << m_server.size() << "records";
        }
        m_loading = false;
        emit loadFinished();
    }

    // One sync at a time; a request during a sync runs one more sync after it.
    QCoro::Task<> sync()
    {
        if (m_syncing) {
            m_syncAgain = true;
            co_return;
        }
        const QPointer<VLListControllerBase> alive(this);
        m_syncing = true;
        do {
            m_syncAgain = false;
            try {
                co_await syncOnce();
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "sync stopped:" << e.what();
            }
            if (!alive)
                co_return;
        } while (m_syncAgain);
        m_syncing = false;
        emit syncFinished();
    }

    QCoro::Task<> syncOnce()
    {
        using Kind = VLSyncAction::Kind;
        // Plan from the lists as they are now. Records a write is carrying to the server are left
        // to that write, marks included: clearing the mark of an insert still travelling would
        // drop the record from the box if that insert then fails.
        std::vector<R> local;
        std::vector<R> server;
        VLSyncInput input;
        for (const R &r : m_local) {
            if (!m_inFlight.contains(r.uuid)) {
                local.push_back(r);
                input.local.push_back({r.uuid, r.synchronized_in});
            }
        }
        input.server.emplace();
        for (const R &r : m_server) {
            if (!m_inFlight.contains(r.uuid)) {
                server.push_back(r);
                input.server->push_back({r.uuid, r.synchronized_in});
            }
        }
        input.serverUndecoded = m_serverUndecoded;
        const VLPendingMarks marks = m_localRepository->pendingMarks();
        input.pendingInserts = marks.inserts - m_inFlight;
        input.pendingDeletes = marks.deletes - m_inFlight;

        const std::vector<VLSyncAction> plan = VLSyncPlanner::plan(input);
        std::vector<VLLocalChange<R>> boxChanges;
        std::vector<VLSyncAction> serverActions;
        for (const VLSyncAction &a : plan) {
            switch (a.kind) {
            case Kind::WriteLocal: {
                const std::optional<R> boxCopy = a.local >= 0 ? std::optional<R>(local[a.local]) : std::nullopt;
                boxChanges.push_back(VLLocalChange<R>::put(forBox(server[a.server], boxCopy)));
                break;
            }
            case Kind::RemoveLocal:
                boxChanges.push_back(VLLocalChange<R>::remove(a.uuid));
                break;
            case Kind::ClearMark:
                boxChanges.push_back(VLLocalChange<R>::markOnly(a.uuid, VLPendingMark::Clear));
                break;
            default:
                serverActions.push_back(a);
            }
        }
        // The box side lands in one transaction.
        if (!boxChanges.empty())
            m_localRepository->apply(boxChanges);

        // Every server action is awaited; one that fails is logged and left for the next sync.
        const QPointer<VLListControllerBase> alive(this);
        for (const VLSyncAction &a : serverActions) {
            try {
                if (a.kind == Kind::SendEdit)
                    co_await pushEdit(server[a.server], local[a.local], Origin::Sync);
                else if (a.kind == Kind::InsertServer)
                    co_await pushInsert(local[a.local], Origin::Sync);
                else if (a.kind == Kind::DeleteServer)
                    co_await pushDelete(server[a.server], Origin::Sync);
            } catch (const std::exception &e) {
                qCWarning(lcSync).noquote() << "sync: action on" << a.uuid << "failed:" << e.what();
            }
            if (!alive)
                co_return;
        }
        reloadLocal();
    }

    // Sends a record the box holds with a pending insert; on success the mark goes and the box
    // takes the server's row, unless the box copy was edited meanwhile (then the next sync sends
    // that edit).
    // An earlier push may have landed with its answer lost, so a sync reads the uuid before it
    // sends the insert again: a server copy confirms the insert (no second log-in row, no second
    // mail). An insert that did not land (a duplicate key among the reasons) is read the same way.
    QCoro::Task<> pushInsert(R record, Origin origin)
    {
        const QString uuid = record.uuid;
        if (m_inFlight.contains(uuid))
            co_return;
        const QPointer<VLListControllerBase> alive(this);
        m_inFlight.insert(uuid);
        std::optional<R> row;
        bool found = false; // read back, not returned by the insert
        try {
            if (origin == Origin::Sync) {
                row = co_await fetchServerRecord(uuid);
                found = row.has_value();
            }
            if (!row && alive) {
                row = co_await insertOnServer(record);
                // A refusal that dropped the record (an e-mail taken elsewhere) left no mark.
                if (!row && alive && m_localRepository->pendingMarks().inserts.contains(uuid)) {
                    row = co_await fetchServerRecord(uuid);
                    found = row.has_value();
                }
            }
        } catch (...) {
            if (alive)
                m_inFlight.remove(uuid);
            throw;
        }
        if (!alive)
            co_return;
        m_inFlight.remove(uuid);
        if (!row) {
            qCWarning(lcSync).noquote() << "insert of" << uuid << "did not land; it stays pending";
            // Unless the kind dropped it (an account whose e-mail is taken): the local list must not
            // go on showing it.
            if (m_context->offlineMode())
                reloadLocal();
            co_return;
        }
        replaceOrAppend(m_server, *row);
        emit serverListChanged();
        if (m_localRepository->pendingMarks().deletes.contains(uuid)) {
            // Deleted on this device while the insert travelled: the delete mark stays (clearing
            // it would copy the record back at the next sync) and the delete follows now.
            co_await pushDelete(*row, origin);
            co_return;
        }
        if (found)
            lostInsertConfirmed(record);
        const std::optional<R> boxCopy = m_localRepository->read(uuid);
        if (boxCopy && boxCopy->synchronized_in > row->synchronized_in)
            m_localRepository->apply({VLLocalChange<R>::markOnly(uuid, VLPendingMark::Clear)});
        else if (boxCopy)
            m_localRepository->apply({VLLocalChange<R>::put(forBox(*row, boxCopy), VLPendingMark::Clear)});
        else
            m_localRepository->apply({VLLocalChange<R>::markOnly(uuid, VLPendingMark::Clear)});
        reloadLocal();
        if (origin == Origin::User)
            refreshAfterWrite();
    }

    // Sends an edit the box holds. The updated row replaces the box copy (keeping the device's
    // picture), so the box holds what the server made of it, such as a new picture's address,
    // and the next edit does not send an older one; unless the box copy was edited again
    // meanwhile: its later stamp carries that edit to the next sync, as it does for a push that
    // did not land.
    QCoro::Task<> pushEdit(R stored, R edited, Origin origin)
    {
        const QPointer<VLListControllerBase> alive(this);
        const QString uuid = edited.uuid;
        std::optional<R> row = co_await updateOnServer(std::move(stored), std::move(edited));
        if (!alive)
            co_return;
        if (!row) {
            qCInfo(lcSync).noquote() << "update of" << uuid << "did not land; the next sync sends it";
            co_return;
        }
        replaceIfPresent(m_server, *row);
        emit serverListChanged();
        const std::optional<R> boxCopy = m_localRepository->read(uuid);
        if (boxCopy && !(boxCopy->synchronized_in > row->synchronized_in)) {
            m_localRepository->apply({VLLocalChange<R>::put(forBox(*row, boxCopy))});
            if (origin == Origin::User)
                reloadLocal(); // a sync reloads once at its end
        }
        if (origin == Origin::Sync)
            co_return;
        if (editAwaitsRefresh())
            co_await refresh();
        else
            refreshAfterWrite();
    }

    QCoro::Task<> pushDelete(R record, Origin origin)
    {
        const QString uuid = record.uuid;
        if (m_inFlight.contains(uuid))
            co_return;
        const QPointer<VLListControllerBase> alive(this);
        m_inFlight.insert(uuid);
        bool deleted = false;
        try {
            deleted = co_await deleteOnServer(std::move(record));
        } catch (...) {
            if (alive)
                m_inFlight.remove(uuid);
            throw;
        }
        if (!alive)
            co_return;
        m_inFlight.remove(uuid);
        if (!deleted) {
            qCWarning(lcSync).noquote() << "delete of" << uuid << "did not land; it stays pending";
            co_return;
        }
        m_localRepository->apply({VLLocalChange<R>::markOnly(uuid, VLPendingMark::Clear)});
        eraseFrom(m_server, uuid);
        emit serverListChanged();
        if (origin == Origin::User)
            refreshAfterWrite();
    }

    void setShown(const std::vector<R> &list)
    {
        m_shown = list;
        emit shownChanged();
    }

    static void replaceOrAppend(std::vector<R> &list, const R &record)
    {
        const auto it = std::find_if(list.begin(), list.end(), [&](const R &r) { return r.uuid == record.uuid; });
        if (it == list.end())
            list.push_back(record);
        else
            *it = record;
    }

    // An entry removed while the update was under way stays removed; the next refresh settles it.
    static void replaceIfPresent(std::vector<R> &list, const R &record)
    {
        const auto it = std::find_if(list.begin(), list.end(), [&](const R &r) { return r.uuid == record.uuid; });
        if (it != list.end())
            *it = record;
    }

    static void eraseFrom(std::vector<R> &list, const QString &uuid)
    {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const R &r) { return r.uuid == uuid; }), list.end());
    }

    std::unique_ptr<VLLocalListRepositoryInterface<R>> m_localRepository;
    std::unique_ptr<VLListContext> m_context;
    std::vector<R> m_shown;
    std::vector<R> m_server;
    std::vector<R> m_local;
    QSet<QString> m_serverUndecoded;
    // Records a write is carrying to the server right now; a sync leaves them alone.
    QSet<QString> m_inFlight;
    // Edits in flight per uuid.
    QHash<QString, int> m_editing;
};
