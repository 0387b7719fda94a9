#include "sendrix/sendrix.h"

#include "platform/vl_build_settings.h"
#include "platform/vl_delete_later.h"
#include "platform/vl_logging.h"
#include "platform/vl_one_shot_body.h"
#include "repositories/others/vl_input_validator.h"
#include "sendrix/sendrix_error.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

// A relay that accepted the connection but never answers must not hold the mail forever.
constexpr int kTransferTimeoutMs = 30000;

void appendField(QByteArray &form, const char *key, const QString &value)
{
    if (!form.isEmpty())
        form.append('&');
    form.append(key);
    form.append('=');
    form.append(QUrl::toPercentEncoding(value));
}

} // namespace

Sendrix::Sendrix()
    : Sendrix(SendrixSettings::fromBuildSettings(VLBuildSettings::current()))
{
}

Sendrix::Sendrix(SendrixSettings settings)
    : m_settings(std::move(settings))
{
}

QByteArray Sendrix::formBody(const SendrixSettings &settings, const SendrixMessage &message)
{
    QByteArray form;
    appendField(form, "host", settings.host);
    appendField(form, "username", settings.username);
    appendField(form, "password", settings.password);
    appendField(form, "port", QString::number(settings.port));
    appendField(form, "name", settings.name);
    appendField(form, "auth", settings.authentication ? QStringLiteral("true") : QStringLiteral("false"));
    appendField(form, "secure", settings.secure);
    appendField(form, "mailto", message.mailto);
    appendField(form, "subject", message.subject);
    appendField(form, "body", message.body);
    // The relay's form always carries the text "null" here: the mails are plain text.
    appendField(form, "html", QStringLiteral("null"));
    return form;
}

bool Sendrix::isAcceptableRecipient(const QString &mailto)
{
    if (mailto.contains(QLatin1Char('\r')) || mailto.contains(QLatin1Char('\n')))
        return false;
    return !VLInputValodator::emailValidator(mailto).has_value();
}

QCoro::Task<bool> Sendrix::send(SendrixMessage message) const
{
    // Settings and message are copied into the form before anything is awaited.
    const QByteArray form = formBody(m_settings, message);
    QUrl address(m_settings.relayAddress);
    if (!isAcceptableRecipient(message.mailto)) {
        qCWarning(lcMail) << "mail not sent: the recipient is no valid e-mail address";
        co_return false;
    }
    if (!address.isValid() || address.scheme().isEmpty()) {
        qCWarning(lcMail) << "mail not sent: the relay address is not set";
        co_return false;
    }
    if (address.path().isEmpty())
        address.setPath(QStringLiteral("/"));

    qCInfo(lcMail).noquote() << "mail send process started...";

    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(kTransferTimeoutMs);
    // The form carries the mail account's password: a redirect is an answer other than 200,
    // never a reason to send the form to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // At most one relay request per call: a connection that drops is a failed mail, never a
    // second one sent by the network layer (the form may carry a new account's password).
    request.setHeader(QNetworkRequest::ContentLengthHeader, form.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    VLLaterPtr<QNetworkAccessManager> client(new QNetworkAccessManager);
    VLLaterPtr<QNetworkReply> reply(client->post(request, new VLOneShotBody(form, client.get())));
    co_await reply.get();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttr.isValid()) {
        // No HTTP answer at all: the failure goes to the caller. The reason names the address
        // at most, never the form.
        const QString reason = reply->error() == QNetworkReply::ContentReSendError
                                   ? QStringLiteral("the relay closed the connection without an answer")
                                   : reply->errorString();
        throw SendrixError("the mail relay could not be reached: " + reason.toStdString());
    }
    co_return statusAttr.toInt() == 200;
}
