#include "repositories/api/hasura/vl_hasura_connection.h"

#include "platform/vl_build_settings.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/vl_graphql_error.h"
#include "routes/api_routes/vl_paths.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

using nlohmann::ordered_json;

VLHasuraConnection::VLHasuraConnection(QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<ordered_json> VLHasuraConnection::query(QString document, ordered_json variables)
{
    co_return co_await send(std::move(document), std::move(variables), QStringLiteral("query"));
}

QCoro::Task<ordered_json> VLHasuraConnection::mutation(QString document, ordered_json variables)
{
    co_return co_await send(std::move(document), std::move(variables), QStringLiteral("mutation"));
}

QByteArray VLHasuraConnection::requestBody(const QString &document, const ordered_json &variables)
{
    ordered_json body = ordered_json::object();
    body["query"] = document.toStdString();
    body["variables"] = variables.is_null() ? ordered_json::object() : variables;
    body["headers"] = nullptr;
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<ordered_json> VLHasuraConnection::send(QString document, ordered_json variables, QString operation)
{
    int start = 0;
    while (start < document.size() && document.at(start).isSpace())
        ++start;
    const QString trimmed = document.mid(start);
    if (!trimmed.startsWith(operation))
        throw VLGraphQLError(VLGraphQLError::Kind::Document,
                             QStringLiteral("the document is not a %1").arg(operation));

    const VLBuildSettings &settings = VLBuildSettings::current();
    QNetworkRequest request{QUrl(settings.graphqlEndpoint)};
    request.setRawHeader("Content-type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("x-hasura-admin-secret", VLPaths::hasuraSecret().toUtf8());
    if (settings.graphqlTimeoutMs > 0)
        request.setTransferTimeout(settings.graphqlTimeoutMs);

    // A client of its own per request, closed once the answer is handled.
    auto client = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> reply(client->post(request, requestBody(trimmed, variables)));
    co_await reply.get();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    if (status != 0 && status != 200)
        throw VLGraphQLError(VLGraphQLError::Kind::Connection, QStringLiteral("Connection Rejected"));
    if (reply->error() != QNetworkReply::NoError) {
        const QString reason = reply->error() == QNetworkReply::OperationCanceledError
            ? QStringLiteral("the server did not answer within %1 ms").arg(settings.graphqlTimeoutMs)
            : reply->errorString();
        qCWarning(lcGraphql).noquote() << operation << "failed in transport:" << reason;
        throw VLGraphQLError(VLGraphQLError::Kind::Datasource, QStringLiteral("DatasourceError: ") + reason);
    }

    const QByteArray payload = reply->readAll();
    ordered_json decoded;
    try {
        decoded = ordered_json::parse(payload.constData(), payload.constData() + payload.size());
    } catch (const nlohmann::json::exception &e) {
        throw VLGraphQLError(VLGraphQLError::Kind::Datasource,
                             QStringLiteral("DatasourceError: ") + QString::fromUtf8(e.what()));
    }
    if (!decoded.is_object())
        throw VLGraphQLError(VLGraphQLError::Kind::Datasource,
                             QStringLiteral("DatasourceError: the answer is not a JSON object"));

    if (decoded.contains("errors")) {
        QString message;
        const ordered_json &errors = decoded["errors"];
        if (errors.is_array() && !errors.empty() && errors[0].is_object()) {
            const ordered_json &first = errors[0];
            if (first.contains("message") && first["message"].is_string())
                message = QString::fromStdString(first["message"].get<std::string>());
        }
        throw VLGraphQLError(VLGraphQLError::Kind::Request, message);
    }
    co_return decoded;
}
