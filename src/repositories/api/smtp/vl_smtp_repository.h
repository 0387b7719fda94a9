#pragma once

#include "repositories/api/smtp/vl_smtp_dialog_interface.h"
#include "repositories/api/smtp/vl_smtp_repository_interface.h"
#include "sendrix/sendrix.h"

#include <memory>

class VLSMTPRepository : public VLSMTPRepositoryInterface {
public:
    // Without dialogs of its own the repository uses the VLSMTPDialogInterface registered in
    // VLRegistry at the moment a dialog is due.
    explicit VLSMTPRepository(Sendrix sendrix = Sendrix(), std::shared_ptr<VLSMTPDialogInterface> dialogs = {});

    QCoro::Task<std::optional<bool>> sendEmailCreateAccount(QString email, QString name, QString password,
                                                            QString type) override;
    QCoro::Task<bool> sendEmailDeletedAccount(QString email, QString name, QString type) override;

    // The mails as they go out, exposed so the texts can be checked without a relay.
    static SendrixMessage welcomeMessage(const QString &email, const QString &name, const QString &password,
                                         const QString &type);
    static SendrixMessage deletedMessage(const QString &email, const QString &name, const QString &type);

private:
    static void showSendFailure(const std::shared_ptr<VLSMTPDialogInterface> &dialogs, const QString &type);

    Sendrix m_sendrix;
    std::shared_ptr<VLSMTPDialogInterface> m_dialogs;
};
