#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

// The one connection to the GraphQL server. Each call opens its own HTTP client; calls may
// overlap. Ends with VLGraphQLError (request, connection or datasource error).
class VLHasuraConnection : public QObject {
    Q_OBJECT
public:
    explicit VLHasuraConnection(QObject *parent = nullptr);

    QCoro::Task<nlohmann::ordered_json> query(QString document, nlohmann::ordered_json variables = nlohmann::ordered_json::object());
    QCoro::Task<nlohmann::ordered_json> mutation(QString document, nlohmann::ordered_json variables = nlohmann::ordered_json::object());

    // The exact request body for a document and its variables ("query", "variables", "headers": null).
    static QByteArray requestBody(const QString &document, const nlohmann::ordered_json &variables);

private:
    QCoro::Task<nlohmann::ordered_json> send(QString document, nlohmann::ordered_json variables, QString operation);
};
