#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// The two account mails: the welcome mail of a new user or client and the deletion notice.
class VLSMTPRepositoryInterface {
public:
    virtual ~VLSMTPRepositoryInterface() = default;

    // True when the relay took the mail, false when it refused it, none when it could not be
    // reached. A mail that did not go out is reported to the user with one "Oops" dialog.
    // `type` is the account type as a translation key: "User" or "Client".
    virtual QCoro::Task<std::optional<bool>> sendEmailCreateAccount(QString email, QString name, QString password,
                                                                    QString type) = 0;

    // True when the relay took the mail, false otherwise; nothing is shown. An unreachable
    // relay is raised to the caller.
    virtual QCoro::Task<bool> sendEmailDeletedAccount(QString email, QString name, QString type) = 0;
};
