#pragma once

#include "repositories/api/ftp_service/vl_ftp_kept_file.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"
#include "repositories/api/hasura/vl_email_in_use.h"
#include "repositories/api/hasura/vl_server_delete.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "repositories/api/hasura/vl_server_record.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class VLHasuraConnection;
class VLSMTPRepositoryInterface;
template<typename R>
class VLLocalListRepositoryInterface;

// The server side of an account record, the same for every kind of account (users, clients):
// each is a row of its own table beside a log-in row in `auth`, may carry a picture on the
// storage, and gets the account mails. A kind gives its documents and names; this does the rest.
//
// Each write of an account is one request whose mutation carries both root fields, the log-in
// row's and the account row's; the server runs them in one transaction. Whatever answer is lost,
// both rows hold the write or neither does, so a write whose answer was lost is settled by
// reading the account row alone, and nothing is ever set back, taken back or sent again:
//
//   get     the row by uuid; none when there is none or the server failed
//   getAll  the company's rows in the server's order, one that does not decode reported by its
//           uuid; none when the server could not be asked (never an empty list in its place)
//   add     the device's picture, then both rows, then the welcome mail (not awaited). A taken
//           e-mail (told as VLEmailInUse says) drops the record's box copy and its mark, and is
//           kept for takeEmailTaken. Without an answer (or meeting its own key, a repeat
//           of an add whose answer was lost) the row is read back: found under the add's own
//           log-in row, it landed (its mail goes, once); not there, it failed.
//   edit    only when the edited copy is stamped later than the stored one: the device's picture
//           when the stored row lacks it (VLUnsentPicture), then both rows. A taken e-mail
//           (told as VLEmailInUse says) is kept for takeEmailTaken. Without an answer the row is read back: found with the
//           edit's stamp, it landed; else it failed.
//   remove  one request deletes the account row (by uuid) and the log-in row (by auth_uuid),
//           whichever is there; then the picture and, when a log-in row went, the notice mail
//           (not awaited). Deleted when either row went, an account whose log-in row was gone
//           already included; Gone when neither was there (deleted before, also by an earlier
//           delete whose answer was lost: the caller confirms that one with removed(), and one
//           deleted elsewhere with removedElsewhere()).
//
// Add and edit share one write path. A read-back without an answer leaves the outcome unknown
// (VLServerRecord::unknown()): both rows agree, and the next look-up or try tells which way. A
// picture that does not reach the storage stops the add or edit before anything is sent, and the
// record waits on the device with its picture for the next try. The file an upload replaces is kept first and put back when the write failed, so a failed
// add or edit leaves the storage as it was; an unsettled one leaves it to what the rows hold.
//
// None of the operations throws. A record without a password is never sent: its log-in row
// could not be signed in with. Values travel only as variables.
template<typename R>
class VLAccountRecords {
public:
    struct Parts {
        VLHasuraConnection *connection = nullptr; // the shared connection (not owned)
        // The kind's table: reads answer under it, the mutations under "insert_" and "update_" it.
        QString table;
        QString getAllDocument; // the company's rows, by $company_uuid
        QString getDocument;    // one row, by $uuid
        // The writes, each with the log-in row's field beside the row's.
        QString addDocument;    // the record's server form and $type as variables
        QString editDocument;   // the same
        QString deleteDocument; // by $uuid and $auth_uuid
        QString loginType;      // the log-in row's type: "user", "client"
        QString mailType;       // the account type the mails name (a translation key): "User", "Client"
        std::shared_ptr<VLSMTPRepositoryInterface> mail;
        std::shared_ptr<VLLocalListRepositoryInterface<R>> local;
        // Uploads the record's device picture; none when the upload failed.
        std::function<QCoro::Task<std::optional<VLFTPResultModel>>(R record)> savePicture;
        std::function<QCoro::Task<>(R record)> deletePicture;
        // The record's picture file as the storage holds it before an upload (none when it cannot
        // be read), and putting it back, when the record does not land.
        std::function<QCoro::Task<std::optional<VLFTPKeptFile>>(R record)> keepPicture;
        std::function<QCoro::Task<bool>(VLFTPKeptFile kept)> restorePicture;
    };

    explicit VLAccountRecords(Parts parts);

    QCoro::Task<VLServerRecord<R>> get(QString uuid) const;
    QCoro::Task<VLServerListRead<R>> getAll(QString companyUuid, VLKnownRecords<R> known = {}) const;
    // The record as stored, or none with why it is not.
    QCoro::Task<VLServerRecord<R>> add(R record, VLEmailInUse emailInUse) const;
    // The record as stored, or none when skipped or when the server has no such row (no failure),
    // or with why it was refused or failed.
    QCoro::Task<VLServerRecord<R>> edit(R stored, R edited, VLEmailInUse emailInUse = VLEmailInUse::Shown) const;
    // Deleted or Gone once the account is not on the server, else why it may still be.
    QCoro::Task<VLServerDelete> remove(R record) const;
    // True when an add or edit of this uuid was refused because another log-in row has its
    // e-mail ("Email in use" has been shown) and nobody has asked since; asking clears it.
    bool takeEmailTaken(const QString &uuid) const;
    // Starts the welcome mail of `record` (not awaited), as an add that landed starts it.
    void sendWelcomeMail(R record) const;
    // Starts the picture's delete and the notice mail of `record` (not awaited), as a remove that
    // was answered starts them.
    void removed(R record) const;
    // Starts the picture's delete of `record` (not awaited), whose rows were deleted elsewhere
    // (by hand, or the log-in row by itself): the picture stayed on the storage. No mail, as
    // for an account without a log-in row.
    void removedElsewhere(R record) const;

private:
    // Shared with the calls in flight, so a call outlives a repository dropped meanwhile.
    std::shared_ptr<const Parts> m_parts;
    std::shared_ptr<QSet<QString>> m_emailTaken;
};
