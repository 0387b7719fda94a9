#pragma once

#include "models/auth/vl_auth_model.h"
#include "models/vl_timestamp.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The operations on the server table of log-in rows.
class VLAuthHasuraRepositoryInterface {
public:
    // What addAuth and editAuth return instead of an id when the e-mail is taken. Callers compare
    // with it and stop; it is never an id.
    static inline const QString duplicateMarker =
        QStringLiteral("Uniqueness violation. duplicate key value violates unique constraint \"auth_email_key");

    virtual ~VLAuthHasuraRepositoryInterface() = default;

    // The account's sign-in record when the e-mail exists and the password matches, else none.
    // Shows its own dialogs; never throws.
    virtual QCoro::Task<std::optional<VLAuthModel>> getAuth(QString email, QString password) = 0;
    // Stamps the row's last login; the row's id. Errors are thrown to the caller.
    virtual QCoro::Task<QString> updateLogin(QString uuid, VLTimestamp lastLoginIn) = 0;
    // The new row's id, the duplicate marker, or none for another server error; transport
    // failures are thrown. `password` is enciphered.
    virtual QCoro::Task<std::optional<QString>> addAuth(QString uuid, QString companyUuid, QString email,
                                                        QString password, QString type) = 0;
    // `uuid` back, the duplicate marker, or none for another server error; transport failures
    // are thrown. `password` is enciphered.
    virtual QCoro::Task<std::optional<QString>> editAuth(QString uuid, QString companyUuid, QString email,
                                                         QString password, QString type) = 0;
    // The deleted row's id. Throws when the id is empty, when no row was deleted and on any
    // server failure.
    virtual QCoro::Task<QString> deleteAuth(QString uuid) = 0;
};
