#pragma once

#include "repositories/api/ftp_service/vl_ftp_kept_file.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "repositories/api/hasura/vl_server_record.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class VLAuthHasuraRepositoryInterface;
class VLHasuraConnection;
class VLSMTPRepositoryInterface;
template<typename R>
class VLLocalListRepositoryInterface;

// The server side of an account record, the same for every kind of account (users, clients):
// each is a row of its own table beside a log-in row in `auth`, may carry a picture on the
// storage, and gets the account mails. A kind gives its documents and names; this does the rest:
//
//   get     the row by uuid; none when there is none or the server failed
//   getAll  the company's rows in the server's order, one that does not decode reported by its
//           uuid; none when the server could not be asked (never an empty list in its place)
//   add     the log-in row, the device's picture, the row, then the welcome mail (not awaited). A
//           taken e-mail ("Email in use" has been shown) drops the record's box copy and its
//           mark, and is kept for takeEmailTaken. A log-in row with the record's id and e-mail
//           that an earlier try left is this add's own: it goes on with it. A row sent without an
//           answer is read back: found, it landed (its mail goes, the log-in row stays). When the
//           row does not land the log-in row is taken back, so the e-mail is not left in use and
//           a retry is not refused as a duplicate; a take-back without an answer is checked by
//           looking the row up, and sent again while it is there.
//   edit    only when the edited copy is stamped later than the stored one: the log-in row, the
//           device's picture when the stored row lacks it (VLUnsentPicture), the row. A taken
//           e-mail is kept for takeEmailTaken. The log-in update only sets values: one without an
//           answer is checked against the log-in row and sent again while the row does not hold
//           them. A row sent without an answer is read back: found with the edit's stamp, it
//           landed. When the picture or the row does not land, a log-in row whose e-mail or
//           password changed is set back to the stored values the same way; so after an edit
//           the log-in row and the row agree, and a failed edit has changed neither.
//
// A picture that does not reach the storage stops the add or edit (none): the row is not sent
// without it, and the record waits on the device with its picture for the next try. The file an
// upload replaces is kept first and put back when the row does not land, so a failed add or edit
// leaves the storage as it was.
//   remove  the log-in row (the server drops the row with it), then the picture and the notice
//           mail (not awaited). A log-in row that is gone already is not deleted (an error
//           answer): whether the account is gone is for the caller to look up.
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
        QString addDocument;    // the record's server form as variables
        QString editDocument;   // the same
        QString loginType;      // the log-in row's type: "user", "client"
        QString mailType;       // the account type the mails name (a translation key): "User", "Client"
        std::shared_ptr<VLAuthHasuraRepositoryInterface> auth;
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
    QCoro::Task<VLServerRecord<R>> add(R record) const;
    // The record as stored, or none when skipped or when the server has no such row (no failure),
    // or with why it was refused or failed.
    QCoro::Task<VLServerRecord<R>> edit(R stored, R edited) const;
    // None when the account is gone from the server, else why it is not.
    QCoro::Task<VLLoadFailure> remove(R record) const;
    // True when an add or edit of this uuid was refused because another log-in row has its
    // e-mail ("Email in use" has been shown) and nobody has asked since; asking clears it.
    bool takeEmailTaken(const QString &uuid) const;
    // Starts the welcome mail of `record` (not awaited), as an add that landed starts it.
    void sendWelcomeMail(R record) const;
    // Starts the picture's delete and the notice mail of `record` (not awaited), as a remove that
    // was answered starts them.
    void removed(R record) const;

private:
    // Shared with the calls in flight, so a call outlives a repository dropped meanwhile.
    std::shared_ptr<const Parts> m_parts;
    std::shared_ptr<QSet<QString>> m_emailTaken;
};
