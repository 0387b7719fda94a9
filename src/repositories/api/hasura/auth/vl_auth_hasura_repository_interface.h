#pragma once

#include "models/auth/vl_auth_model.h"
#include "models/vl_timestamp.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The operations on the server table of log-in rows.
class VLAuthHasuraRepositoryInterface {
public:
    // How the server's refusal of a log-in row whose e-mail another one has begins.
    static inline const QString duplicateMarker =
        QStringLiteral("Uniqueness violation. duplicate key value violates unique constraint \"auth_email_key");

    virtual ~VLAuthHasuraRepositoryInterface() = default;

    // The account's sign-in record when the e-mail exists and the password matches, else none.
    // Shows its own dialogs; never throws.
    virtual QCoro::Task<std::optional<VLAuthModel>> getAuth(QString email, QString password) = 0;
    // Stamps the row's last login; the row's id. Errors are thrown to the caller.
    virtual QCoro::Task<QString> updateLogin(QString uuid, VLTimestamp lastLoginIn) = 0;
};
