/*
 * Builds the two account mails and hands them to the Sendrix relay client. Each send is a
 * coroutine that copies the client, has a static builder fill in the message, then awaits the
 * relay's answer. The welcome path turns an exception or a refusal into a dialog and a result
 * value, while the deletion path passes both on to its caller. Past the await neither path reads a
 * member, and the dialog helper is static for the same use.
 */
#include "repositories/api/smtp/vl_smtp_repository.h"

#include "language/vl_shared_texts.h"
#include "language/vl_translator.h"
#include "platform/vl_logging.h"
#include "platform/vl_user_messages.h"
#include "repositories/others/vl_global_strings.h"
#include "sendrix/sendrix_error.h"

#include <utility>

VLSMTPRepository::VLSMTPRepository(Sendrix sendrix)
    : m_sendrix(std::move(sendrix))
{
}

// `type` is a translation key: it is looked up on its own first, and the result then fills @type
// in the translated body.
SendrixMessage VLSMTPRepository::welcomeMessage(const QString &email, const QString &name, const QString &password,
                                                const QString &type)
{
    SendrixMessage message;
    message.mailto = email;
    message.subject = VLTranslator::get(QStringLiteral("Your new account"));
    // The translator fills each placeholder once, so an address such as "ann@typeform.com" is not
    // filled again by the "type" parameter.
    message.body = VLTranslator::get(
        QStringLiteral("Hello @user, welcome to @appName! Here is your login details as @type. "
                       "Email: @email Password: @password"),
        {{QStringLiteral("user"), name},
         {QStringLiteral("appName"), VLGlobalStrings::appName},
         {QStringLiteral("email"), email},
         {QStringLiteral("password"), password},
         {QStringLiteral("type"), VLTranslator::get(type)}});
    return message;
}

SendrixMessage VLSMTPRepository::deletedMessage(const QString &email, const QString &name, const QString &type)
{
    SendrixMessage message;
    message.mailto = email;
    message.subject = VLTranslator::get(QStringLiteral("Account deleted"));
    // The notice names the account type as passed in, untranslated.
    message.body = VLTranslator::get(
        QStringLiteral("Hi @user! Your @type account has been deleted from our platform, if you "
                       "have any questions, please contact your registry provider."),
        {{QStringLiteral("type"), type}, {QStringLiteral("user"), name}});
    return message;
}

QCoro::Task<std::optional<bool>> VLSMTPRepository::sendEmailCreateAccount(QString email, QString name,
                                                                          QString password, QString type)
{
    // Callers do not wait for the mail, so the repository may be gone when the relay answers:
    // the call keeps its own copies.
    const Sendrix sendrix = m_sendrix;
    // Kept in a named local, so the message lives in the coroutine's frame for as long as the send
    // is suspended.
    const SendrixMessage message = welcomeMessage(email, name, password, type);
    bool sent = false;
    try {
        QCoro::Task<bool> sending = sendrix.send(message);
        sent = co_await std::move(sending);
    } catch (const std::exception &e) {
        // Only exceptions derived from std::exception become none; anything else leaves through
        // the task.
        qCWarning(lcMail).noquote() << "welcome mail failed:" << e.what();
        showSendFailure(type);
        co_return std::nullopt;
    }
    // Reached only when the relay answered, so false here means a refusal, and the two failure
    // branches cannot both show a dialog.
    if (!sent) {
        showSendFailure(type);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> VLSMTPRepository::sendEmailDeletedAccount(QString email, QString name, QString type)
{
    // A QCoro task runs at once up to its first suspension, so this copy is made while the
    // repository still exists.
    const Sendrix sendrix = m_sendrix;
    const SendrixMessage message = deletedMessage(email, name, type);
    QCoro::Task<bool> sending = sendrix.send(message);
    co_return co_await std::move(sending);
}

// Takes the untranslated key, as the senders received it, and translates it for the dialog.
void VLSMTPRepository::showSendFailure(const QString &type)
{
    VLUserMessages::current().showMessage(
        VLSharedTexts::oops(),
        QStringLiteral("We were unable to send a welcome email to the new @typeCreate, please "
                       "check your internet connection."),
        {{QStringLiteral("typeCreate"), VLTranslator::get(type)}});
}
