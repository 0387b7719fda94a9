#pragma once

#include "repositories/api/ftp_service/vl_ftp_result_model.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class VLAuthHasuraRepositoryInterface;
class VLSMTPRepositoryInterface;
template<typename R>
class VLLocalListRepositoryInterface;

// What an account record goes through on the server, the same for every kind of account (users,
// clients): each is a row of its own table beside a log-in row in `auth`, may carry a picture on
// the storage, and gets the account mails. The kind gives only its own row's operations:
//
//   add     the log-in row, the picked picture, the kind's row, then the welcome mail (not
//           awaited). A taken e-mail ("Email in use" has been shown) drops the record's box copy
//           and its mark. When the kind's row does not land the log-in row is taken back, so the
//           e-mail is not left in use and a retry is not refused as a duplicate.
//   edit    only when the edited copy is stamped later than the stored one: the log-in row, the
//           picked picture, the kind's row. When the row does not land, a log-in row whose e-mail
//           or password changed is set back to the stored values.
//   remove  the log-in row (the server drops the kind's row with it), then the picture and the
//           notice mail (not awaited). When the log-in row cannot be deleted, a kind that gives
//           a read of its row has it read again: gone as well means the account is deleted
//           already (done, nothing sent); still there or unreadable means failed.
//
// None of the operations throws. A record without a password is never sent: its log-in row
// could not be signed in with.
template<typename R>
class VLAccountRecordSteps {
public:
    struct Parts {
        QString loginType; // the log-in row's type: "user", "client"
        QString mailType;  // the account type the mails name (a translation key): "User", "Client"
        std::shared_ptr<VLAuthHasuraRepositoryInterface> auth;
        std::shared_ptr<VLSMTPRepositoryInterface> mail;
        std::shared_ptr<VLLocalListRepositoryInterface<R>> local;
        // Uploads the record's picked picture; none when the upload failed (and then, when asked,
        // the box copy has lost its base64 picture).
        std::function<QCoro::Task<std::optional<VLFTPResultModel>>(R record, bool clearLocalOnFailure)> savePicture;
        std::function<QCoro::Task<>(R record)> deletePicture;
    };

    // The kind's row written: the row as stored, or none when it did not land; may throw.
    using WriteRow = std::function<QCoro::Task<std::optional<R>>(R record)>;
    // The kind's row read by uuid: none when the server has no such row; throws when the server
    // cannot be asked.
    using ReadRow = std::function<QCoro::Task<std::optional<R>>(QString uuid)>;

    explicit VLAccountRecordSteps(Parts parts);

    // The record as stored, or none.
    QCoro::Task<std::optional<R>> add(R record, WriteRow insertRow) const;
    // The record as stored, or none when skipped, refused or failed.
    QCoro::Task<std::optional<R>> edit(R stored, R edited, WriteRow updateRow) const;
    // True when the account is gone from the server. Without `readRow`, false whenever the
    // log-in row could not be deleted.
    QCoro::Task<bool> remove(R record, ReadRow readRow = {}) const;

private:
    // Shared with the calls in flight, so a call outlives a repository dropped meanwhile.
    std::shared_ptr<const Parts> m_parts;
};
