#pragma once

#include <QCoroTask>
#include <QObject>

#include <cstddef>
#include <optional>

// The signals every list controller (roles, users, clients, customers) gives its views. The lists
// themselves live in VLListController<R>; a change replaces a list and emits once.
class VLListControllerBase : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Loads the server list unless a load succeeded already (see VLListController::getData): what
    // the dashboard starts, and what a list whose load failed offers as "Load Again".
    virtual QCoro::Task<> getData() = 0;

    bool serverLoaded() const { return m_serverLoaded; }
    // The last load of the server list failed and none has succeeded since: a view with nothing
    // to show says the list could not be loaded instead of looking empty.
    bool loadFailed() const { return m_loadFailed; }
    bool initialised() const { return m_initialised; }
    bool isLoading() const { return m_loading; }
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
    // loadFailed() or isLoading() changed.
    void loadStateChanged();
    // A sync and the syncs coalesced into it ended.
    void syncFinished();
    // The last edit in flight of the record with this uuid ended (whatever its outcome).
    void editsFinished(const QString &uuid);

protected:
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
    std::optional<std::size_t> m_replacedRow;

private:
    bool m_serverLoaded = false;
    bool m_initialised = false;
    bool m_loadFailed = false;
};
