#pragma once

#include "controllers/sync/vl_write_outcome.h"
#include "models/vl_user_model.h"
#include "repositories/api/hasura/vl_load_failure.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <optional>

class VLUsersController;

// One payroll item list of one employee: loads the user, and turns each add, edit or removal into
// one save-and-reload cycle of the whole user through the users controller.
//
//   - Every change is made on a copy of the loaded user; the shown user changes only once the
//     save is done, and a reload then shows what is stored. A refused save (the not-allowed dialog
//     has been shown) or a failed one (the caller reports it) leaves the list as it was and reads
//     nothing back.
//   - A change may start while earlier cycles still wait for the server (the list is busy until
//     all have ended): its save goes after theirs (the users controller sends the saves of one
//     record one after another) and keeps what they stored wherever it changed nothing, so the
//     user it was made on being older than theirs loses nothing.
//   - A load overtaken by a newer one, or bringing a record older than the one shown, is dropped.
//   - A save whose outcome was unknown shows in the list once it settles (the users controller's
//     recordSettled), whatever the reload after it got. Every save keeps what the server holds
//     wherever the change did not touch it (see VLListController::editRecord).
//   - Edits and removals name the entry by its position and its id, as read when the action
//     started; when the entry there no longer has that id, nothing is written, the person is told,
//     and the outcome is Cancelled.
class VLPayrollItemsController : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // `key`: the JSON key of the list in the user record (see VLPayrollItems).
    VLPayrollItemsController(VLUsersController *users, QString key, QString userUuid, QObject *parent = nullptr);

    QString key() const { return m_key; }
    QString userUuid() const { return m_userUuid; }
    bool isLoaded() const { return m_user.has_value(); }
    // A cycle runs.
    bool isBusy() const { return m_cycles > 0; }
    const std::optional<VLUserModel> &user() const { return m_user; }
    // The list's items as shown now (an empty list before the first load).
    Json items() const;

    // Loads the user; false when none came (not found, no connection, no users controller).
    QCoro::Task<bool> load();
    // Why the last load that brought no user brought none: None when the server answered that it
    // has no such user, so a list opened while the server is silent does not say it was deleted.
    VLLoadFailure loadFailure() const { return m_loadFailure; }
    // Each change is one cycle: Done, Refused, Failed (an item that is none of the kind, a failed
    // save), or Cancelled (not loaded, or the entry moved).
    // Appends `item` (its id made free within the list), saves, reloads.
    QCoro::Task<VLWriteOutcome> add(Json item);
    // Puts `item` at `position` if the entry there has `id`; saves, reloads. With the entry its
    // editor started from, only what the editor changed replaces the stored entry's values.
    QCoro::Task<VLWriteOutcome> replace(int position, QString id, Json item, std::optional<Json> startedFrom = {});
    // Removes the entry at `position` if it has `id`; saves, reloads.
    QCoro::Task<VLWriteOutcome> remove(int position, QString id);

    // The message when an entry moved or went before an action on it ended (a translation key).
    static QString itemChangedText();

signals:
    // The shown user (and so the items) changed.
    void userChanged();
    void busyChanged(bool busy);

private:
    using Change = std::function<bool(Json &items)>;
    QCoro::Task<VLWriteOutcome> save(Change change);
    // A cycle starts (+1) or ends (-1).
    void countCycle(int step);

    QPointer<VLUsersController> m_users;
    QString m_key;
    QString m_userUuid;
    std::optional<VLUserModel> m_user;
    int m_cycles = 0;
    quint64 m_loadTicket = 0;
    VLLoadFailure m_loadFailure = VLLoadFailure::None;
};
