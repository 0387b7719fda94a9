#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class VLHttpStop;
class VLJsonRowSplitter;

// The one connection to the GraphQL server. Each call opens its own HTTP client; calls may
// overlap. Ends with VLGraphQLError (request, connection or datasource error).
class VLHasuraConnection : public QObject {
    Q_OBJECT
public:
    explicit VLHasuraConnection(QObject *parent = nullptr);

    QCoro::Task<nlohmann::ordered_json> query(QString document, nlohmann::ordered_json variables = nlohmann::ordered_json::object());
    QCoro::Task<nlohmann::ordered_json> mutation(QString document, nlohmann::ordered_json variables = nlohmann::ordered_json::object());

    // A query whose answer holds a list at data.`list`: each row's text goes to `onRow` as it
    // arrives (on the network thread, in order), so the answer is never held whole; `onList` says
    // that a list begins and the rows before it no longer count (a key written twice). Returns the
    // answer without its rows, each standing as 0. Ends as query() of the same answer does; what
    // `onRow` throws ends it too (a JSON error as an answer that is not JSON). endListReads() ends
    // it as a datasource error, `onRow` called no more.
    QCoro::Task<nlohmann::ordered_json> queryRows(QString document, nlohmann::ordered_json variables, std::string list,
                                                  std::function<void(std::string_view row)> onRow,
                                                  std::function<void()> onList);

    // Ends every list read under way, of every connection (a sign-out: nothing of the company
    // signed out is taken in any more). Its request is aborted and what it decoded is dropped.
    static void endListReads();
    // Counts the calls of endListReads(), each made as a sign-out begins: a write begun before one
    // reads nothing back after it (what it would ask belongs to the account signing out), and its
    // outcome stays unknown, for its list to follow up should that account stay signed in.
    static quint64 signOutsBegun();

    // The exact request body for a document and its variables ("query", "variables", "headers": null).
    static QByteArray requestBody(const QString &document, const nlohmann::ordered_json &variables);

private:
    QCoro::Task<nlohmann::ordered_json> send(QString document, nlohmann::ordered_json variables, QString operation,
                                             std::shared_ptr<VLJsonRowSplitter> rows = {},
                                             std::shared_ptr<VLHttpStop> stop = {});
};
