#pragma once

#include "controllers/sync/vl_sign_out_gate.h"
#include "platform/vl_async.h"
#include "repositories/api/hasura/vl_load_failure.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

#include <cstddef>
#include <optional>

// The signals every list controller (roles, users, clients, customers) gives its views. The lists
// themselves live in VLListController<R>; a change replaces a list and emits once.
class VLListControllerBase : public QObject {
    Q_OBJECT

public:
    explicit VLListControllerBase(QObject *parent = nullptr)
        : QObject(parent)
    {
        living().append(this);
    }
    ~VLListControllerBase() override { living().removeAll(this); }

    // Loads the server list unless a load succeeded already (see VLListController::getData): what
    // the dashboard starts.
    virtual QCoro::Task<> getData() = 0;

    // What a list whose load failed offers as "Load Again": as reopening the dashboard does, every
    // list controller that has not loaded loads again (a page also shows what other lists hold,
    // such as the role badges of the employees), side by side. Completes when `list` has loaded
    // or failed again.
    static QCoro::Task<> loadAgain(VLListControllerBase *list)
    {
        const QPointer<VLListControllerBase> own(list);
        const QList<QPointer<VLListControllerBase>> all(living().cbegin(), living().cend());
        for (const QPointer<VLListControllerBase> &other : all) {
            if (other && other != own && !other->initialised())
                other->startData();
        }
        if (own)
            co_await own->getData();
    }

    // The writes of this list the server may hold or not: online writes still waiting for their
    // answer, those whose outcome is not known yet (see VLUnknownWrites), and the pending marks
    // whose push may have landed (uncertainMarks); of this list, and of every list controller
    // alive.
    virtual int uncertainWrites() const { return 0; }
    static int uncertainWritesOfAll() { return sumOfAll(&VLListControllerBase::uncertainWrites); }

    // Changes made on this device whose offline push the server may have taken or not: its
    // answer is awaited or was lost. Their pending marks are counted as changes that may not have
    // reached the server, not as ones that have not; of this list, and of every list alive.
    virtual int uncertainMarks() const { return 0; }
    static int uncertainMarksOfAll() { return sumOfAll(&VLListControllerBase::uncertainMarks); }

    // Where a list stands with a sign-out: none under way; one emptying the boxes (Clearing),
    // while which the list sends nothing to the server (a retry that comes due tries again later,
    // a sync is left for its end), a save waits before it writes to the box, and a load or a read
    // of the box that the sign-out cut waits to run again; or its company signed out (Over), after
    // which its syncs and retries send nothing and its offline saves end not carried out (the
    // lists of the next sign-in are new ones).
    enum class SignOut { None, Clearing, Over };
    SignOut signOutState() const { return m_signOut; }
    // Every list alive now. A list whose company signed out already stays so.
    static void signOutBegins()
    {
        ++signOutsBegun();
        for (VLListControllerBase *list : std::as_const(living())) {
            if (list->m_signOut == SignOut::None)
                list->m_signOut = SignOut::Clearing;
        }
    }
    // `signedOut`: the boxes were emptied. Else the device could not finish: the lists are handed
    // back as they were, and what the sign-out cut runs again (resumeAfterSignOut).
    static void signOutEnds(bool signedOut)
    {
        const QList<QPointer<VLListControllerBase>> all(living().cbegin(), living().cend());
        for (VLListControllerBase *list : std::as_const(living())) {
            if (list->m_signOut == SignOut::Clearing)
                list->m_signOut = signedOut ? SignOut::Over : SignOut::None;
        }
        emit VLSignOutGate::instance().signOutEnded();
        if (signedOut)
            return;
        for (const QPointer<VLListControllerBase> &list : all) {
            if (list && list->m_signOut == SignOut::None)
                list->resumeAfterSignOut();
        }
    }

    bool serverLoaded() const { return m_serverLoaded; }
    // The last load of the server list failed and none has succeeded since: a view with nothing
    // to show says the list could not be loaded instead of looking empty.
    bool loadFailed() const { return m_loadFailed; }
    // Why the last load failed (none while loadFailed() is false): no answer, or an error answer.
    VLLoadFailure loadFailure() const { return m_loadFailed ? m_loadFailure : VLLoadFailure::None; }
    bool initialised() const { return m_initialised; }
    bool isLoading() const { return m_loading; }
    // The list to show is being fetched for the first time and there is nothing to show yet (the
    // box in offline mode, read on workers; else the server list): a page says it loads instead
    // of looking empty. Changes are told by loadStateChanged.
    virtual bool awaitsFirstList() const = 0;
    // The shown list holds no record (the box in offline mode, else the server list), whatever a
    // page's search leaves of it.
    virtual bool showsNothing() const = 0;
    bool isSyncing() const { return m_syncing; }
    // While shownChanged is emitted: the row whose record was replaced when that one record is
    // the whole change (a saved edit), so a view redraws that row instead of every row it shows.
    std::optional<std::size_t> replacedRow() const { return m_replacedRow; }

signals:
    // The shown list was replaced, or one record in it (replacedRow()): views rebuild.
    void shownChanged();
    void serverListChanged();
    void localListChanged();
    void serverLoadedChanged(bool loaded);
    void initialisedChanged(bool initialised);
    // A load of the server list ended (whether or not it succeeded).
    void loadFinished();
    // loadFailed(), isLoading() or awaitsFirstList() changed.
    void loadStateChanged();
    // A sync and the syncs coalesced into it ended.
    void syncFinished();
    // The last edit in flight of the record with this uuid ended (whatever its outcome).
    void editsFinished(const QString &uuid);
    // A write of the record with this uuid whose outcome was unknown is settled: the lists show
    // what the server holds (the record, or none once it is gone). Views holding a copy of the
    // record take the list's.
    void recordSettled(const QString &uuid);

protected:
    // Waits while a sign-out empties the boxes. True when the list may go on with its box and the
    // server (no sign-out under way, or one the device could not finish); false once the list is
    // gone or its company signed out.
    QCoro::Task<bool> afterSignOut()
    {
        const QPointer<VLListControllerBase> alive(this);
        while (alive && alive->m_signOut == SignOut::Clearing)
            co_await qCoro(&VLSignOutGate::instance(), &VLSignOutGate::signOutEnded);
        co_return alive && alive->m_signOut == SignOut::None;
    }
    // How many sign-outs the process has begun: work that sees the count change while it waited
    // may have been cut by one.
    static quint64 &signOutsBegun()
    {
        static quint64 begun = 0;
        return begun;
    }
    // A count of every list alive, added up.
    static int sumOfAll(int (VLListControllerBase::*count)() const)
    {
        int sum = 0;
        for (const VLListControllerBase *list : std::as_const(living()))
            sum += (list->*count)();
        return sum;
    }
    // A sign-out the device could not finish has handed the list back: what it cut runs again.
    virtual void resumeAfterSignOut() {}

    void setServerLoaded(bool loaded)
    {
        if (m_serverLoaded != loaded) {
            m_serverLoaded = loaded;
            emit serverLoadedChanged(loaded);
        }
    }
    void setInitialised(bool initialised)
    {
        if (m_initialised != initialised) {
            m_initialised = initialised;
            emit initialisedChanged(initialised);
        }
    }

    void setLoading(bool loading, bool failed)
    {
        m_loading = loading;
        m_loadFailed = failed;
        emit loadStateChanged();
    }

    bool m_loading = false;
    bool m_syncing = false;
    bool m_syncAgain = false;
    VLLoadFailure m_loadFailure = VLLoadFailure::None;
    std::optional<std::size_t> m_replacedRow;

private:
    void startData() { vlStartDetached(getData(), QStringLiteral("list load again")); }

    // Never destroyed: a controller that outlives every static (one a registry still holds when
    // the process ends) still takes itself out of it.
    static QList<VLListControllerBase *> &living()
    {
        static auto *const controllers = new QList<VLListControllerBase *>;
        return *controllers;
    }

    bool m_serverLoaded = false;
    SignOut m_signOut = SignOut::None;
    bool m_initialised = false;
    bool m_loadFailed = false;
};
