#pragma once

#include "repositories/api/smtp/vl_smtp_repository_interface.h"
#include "sendrix/sendrix.h"

class VLSMTPRepository : public VLSMTPRepositoryInterface {
public:
    // A failed welcome mail is told through VLUserMessages::current() at the moment it is due.
    explicit VLSMTPRepository(Sendrix sendrix = Sendrix());

    QCoro::Task<std::optional<bool>> sendEmailCreateAccount(QString email, QString name, QString password,
                                                            QString type) override;
    QCoro::Task<bool> sendEmailDeletedAccount(QString email, QString name, QString type) override;

    // The mails as they go out, exposed so the texts can be checked without a relay.
    static SendrixMessage welcomeMessage(const QString &email, const QString &name, const QString &password,
                                         const QString &type);
    static SendrixMessage deletedMessage(const QString &email, const QString &name, const QString &type);

private:
    static void showSendFailure(const QString &type);

    Sendrix m_sendrix;
};
