#pragma once

#include "models/vl_user_model.h"
#include "repositories/api/hasura/vl_email_in_use.h"
#include "repositories/api/hasura/vl_server_delete.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "repositories/api/hasura/vl_server_record.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The server table `user` together with what belongs to each user beside it: the log-in row, the
// stored picture and the account mails. None of the operations throws.
class VLIUserHasuraRepositoryInterface {
public:
    virtual ~VLIUserHasuraRepositoryInterface() = default;

    // The company's users in the server's order, a row that does not decode reported by its uuid;
    // none when the server could not be asked or answered with an error.
    virtual QCoro::Task<VLServerListRead<VLUserModel>> getAllUsers(QString companyUuid,
                                                                   VLKnownRecords<VLUserModel> known = {}) = 0;
    // The user, or none when no row has the uuid or the server failed.
    virtual QCoro::Task<VLServerRecord<VLUserModel>> getUser(QString uuid) = 0;
    // The picture, then the log-in row and the user row in one request (all or nothing), then the
    // welcome mail (not awaited). The stored row (also one that landed with its answer lost, read
    // back), or none with why: for a taken e-mail (told as `emailInUse` says; the box copy is
    // dropped) and for any failure.
    virtual QCoro::Task<VLServerRecord<VLUserModel>> addUser(VLUserModel user, VLEmailInUse emailInUse) = 0;
    // Sent only when `edited` is stamped later than `stored`: the picture, then the log-in row and
    // the user row in one request (VLAccountRecords). The updated row (also one that landed with
    // its answer lost), or none when skipped or without such a row (no failure), or refused or
    // failed (with why; a taken e-mail told as `emailInUse` says). `stored` is the server's row: a device picture it lacks
    // (VLUnsentPicture) goes up before the row.
    virtual QCoro::Task<VLServerRecord<VLUserModel>> editUser(VLUserModel stored, VLUserModel edited,
                                                              VLEmailInUse emailInUse = VLEmailInUse::Shown) = 0;
    // Deletes the user row and its log-in row in one request (whichever is there), then starts the
    // picture delete and, when a log-in row went, the notice mail. Deleted, Gone when neither row
    // was there, else why not (see VLAccountRecords::remove).
    virtual QCoro::Task<VLServerDelete> deleteUser(VLUserModel user) = 0;
    // True when the last add or edit of this uuid was refused because another log-in row has its
    // e-mail (the "Email in use" dialog has been shown); asking clears it.
    virtual bool takeEmailTaken(const QString &uuid) = 0;
    // Starts the welcome mail of an add that landed though its answer was lost (the mail goes
    // only after an answer); `user` is the copy that was sent, with its password.
    virtual void sendWelcomeMail(VLUserModel user) = 0;
    // Starts the picture delete and the notice mail of a delete that landed though its answer was
    // lost (both go only after an answer).
    virtual void deletedUnanswered(VLUserModel user) = 0;
    // Starts the picture delete of a user whose rows a delete found gone, deleted elsewhere: the
    // picture stayed on the storage (no mail: nobody could sign in as it).
    virtual void deletedElsewhere(VLUserModel user) = 0;
};
