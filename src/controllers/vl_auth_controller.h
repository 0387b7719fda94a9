#pragma once

#include "models/auth/vl_auth_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class VLAuthHasuraRepositoryInterface;
class VLAuthLocalDBRepositoryInterface;
class VLConnectivityInterface;
class VLLocalDBGlobalRepository;
class VLOwnClientEditorInterface;
class VLOwnUserEditorInterface;

// The changes a sign-out would discard: `unsent` surely have not reached the server (the lists'
// pending marks not sent yet, or whose last push was refused or answered with an error);
// `uncertain` were sent and have no answer yet, lost their answer, or have an unknown outcome
// (they may have landed), online writes and offline pushes alike.
struct VLUnsentChanges {
    int unsent = 0;
    int uncertain = 0;
    int total() const { return unsent + uncertain; }
};

// The sign-in state of the process: the signed-in account, its company's offline flag and the
// device's connectivity. Registered once by the home binding and found by type.
class VLAuthController : public QObject {
    Q_OBJECT

public:
    // What the controller works with. Parts left empty get the real ones (the sign-in
    // repository over the shared connection, the stored sign-in on the open box "auth", the box
    // cleaner, QNetworkInformation, the navigator); tests pass their own.
    struct Parts {
        std::shared_ptr<VLAuthHasuraRepositoryInterface> authRepository;
        std::unique_ptr<VLAuthLocalDBRepositoryInterface> localRepository;
        std::unique_ptr<VLOwnClientEditorInterface> clientRepository;
        std::unique_ptr<VLOwnUserEditorInterface> userRepository;
        std::unique_ptr<VLLocalDBGlobalRepository> boxCleaner;
        std::unique_ptr<VLConnectivityInterface> connectivity;
        // Replaces the whole page stack with a route.
        std::function<void(const QString &route)> offAllNamed;
    };

    explicit VLAuthController(QObject *parent = nullptr);
    explicit VLAuthController(Parts parts, QObject *parent = nullptr);
    ~VLAuthController() override;

    // The signed-in account; none before the first sign-in. Kept after logOut until the next one.
    const std::optional<VLAuthModel> &authModel() const { return m_authModel; }
    // The company's offline mode; true until a sign-in says otherwise.
    bool offlineMode() const { return m_offlineMode; }

    // Interactive sign-in. True when signed in. The refusals and a failing server show their
    // own dialogs. Throws when the sign-in cannot be stored.
    QCoro::Task<bool> getLogin(QString email, QString password);
    // Restores the stored sign-in without contacting the server first. A missing or unreadable
    // stored record counts as signed out (false).
    QCoro::Task<bool> getLocalUser();
    // Ends the lists' loads under way, empties the five boxes, says signedOut, then shows "/login".
    // Throws (and stays) when a box cannot be emptied: the lists then go on as before it (a load
    // or a sync it cut runs again, a save that waited for it is stored).
    QCoro::Task<> logOut();
    // What every sign-out entry of the screens starts: with changes that have not reached the
    // server (unsentChanges), it first asks whether to discard them, and Cancel (or the dialog
    // closed) keeps everything as it is. True once signed out. A sign-out the device could not
    // finish (its store busy) is told, and the account stays signed in: the next one tries again.
    QCoro::Task<bool> signOut();
    // The changes made on this device that the server does not hold for sure: the lists' pending
    // marks (offline adds, edits and deletes not taken yet), their online writes and offline
    // pushes still waiting for an answer, and those whose answer was lost or whose outcome is
    // unknown (told as changes that may not have reached the server). A sign-out discards them.
    VLUnsentChanges unsentChanges() const;
    // Counts the sign-outs of this process: a task begun under one session and ended under
    // another belongs to an account signed out, and neither shows nor stores what it ends with.
    quint64 session() const { return m_session; }
    // Saves the signed-in user's or client's own profile, edited as `data` (the record's JSON
    // map). Company accounts save nothing. Reports nothing when nothing was saved.
    QCoro::Task<> updateMyInfos(nlohmann::ordered_json data);
    // False only when the device reports no connection at all.
    bool getInternetStatus() const;
    // What the server holds of the signed-in user's or client's own record, once a write of it
    // whose outcome was unknown has settled: kept and stored as a profile save keeps it, so the
    // profile and the page frame show it. A record of another account changes nothing.
    void takeOwnRecord(const VLUserModel &user);
    void takeOwnRecord(const VLClientModel &client);

    // Of the signed-in account's own record, by account type.
    std::optional<QString> image() const;
    std::optional<QString> image64() const;
    QString nameUser() const;

    // The user and client repositories, once they exist.
    void setUserRepository(std::unique_ptr<VLOwnUserEditorInterface> repository);
    void setClientRepository(std::unique_ptr<VLOwnClientEditorInterface> repository);

signals:
    void authModelChanged();
    void offlineModeChanged(bool offlineMode);
    // What was kept for the signed-out company (outside the boxes) is to be let go of.
    void signedOut();

private:
    void setOfflineMode(bool offlineMode);
    void startLastLoginStamp(const VLAuthModel &record);
    template<typename R>
    void takeOwn(std::optional<R> VLAuthModel::*part, const QString &type, const R &record);
    // Waits while a sign-out empties the boxes; false once the controller is gone.
    QCoro::Task<bool> afterClearing();

    Parts m_parts;
    std::optional<VLAuthModel> m_authModel;
    bool m_offlineMode = true;
    quint64 m_session = 0;
    // A sign-out is emptying the boxes: nothing is stored in them until it ends.
    bool m_clearing = false;
};
