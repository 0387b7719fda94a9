/*
 * Turns a GraphQL document and its variables into one HTTP POST, and the answer into JSON or a
 * VLGraphQLError. Queries, mutations and row-by-row list reads all end in send(), which checks the
 * document, posts off the calling thread, sorts the failures and parses on a worker. A list read
 * also registers its stop handle in a process-wide list under a mutex, which is how endListReads()
 * reaches reads of other connections while they run.
 */
#include "repositories/api/hasura/vl_hasura_connection.h"

#include "platform/vl_build_settings.h"
#include "platform/vl_logging.h"
#include "platform/vl_network_thread.h"
#include "platform/vl_worker.h"
#include "repositories/api/hasura/vl_graphql_error.h"
#include "repositories/api/hasura/vl_json_row_splitter.h"
#include "routes/api_routes/vl_paths.h"

#include <QNetworkRequest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

using nlohmann::ordered_json;

namespace {

// The list reads under way, for endListReads().
std::mutex readsLock;
// Guarded by readsLock. Holds the same handle that the read's row callback and send() test, so a
// stop made through this list is seen by both.
std::vector<std::shared_ptr<VLHttpStop>> runningReads;
std::atomic<quint64> endedReads{0};

// Counts a list read as under way for as long as it lives.
class RunningRead {
public:
    explicit RunningRead(std::shared_ptr<VLHttpStop> stop)
        : m_stop(std::move(stop))
    {
        const std::lock_guard<std::mutex> lock(readsLock);
        runningReads.push_back(m_stop);
    }
    // Runs when the read ends by an exception too. The handle is found by pointer identity, which
    // is enough because each list read makes its own.
    ~RunningRead()
    {
        const std::lock_guard<std::mutex> lock(readsLock);
        runningReads.erase(std::remove(runningReads.begin(), runningReads.end(), m_stop), runningReads.end());
    }
    // A copy's destructor would take the handle out while the read still runs, and endListReads()
    // would then miss it.
    RunningRead(const RunningRead &) = delete;
    RunningRead &operator=(const RunningRead &) = delete;

private:
    std::shared_ptr<VLHttpStop> m_stop;
};

// What a list read's rows meet once it has been ended; the read ends as a datasource error.
struct ReadEnded : std::runtime_error {
    ReadEnded()
        : std::runtime_error("the read was ended")
    {
    }
};

VLGraphQLError endedError()
{
    return VLGraphQLError(VLGraphQLError::Kind::Datasource, QStringLiteral("DatasourceError: the read was ended"));
}

} // namespace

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

QCoro::Task<ordered_json> VLHasuraConnection::queryRows(QString document, ordered_json variables, std::string list,
                                                       std::function<void(std::string_view row)> onRow,
                                                       std::function<void()> onList)
{
    auto stop = std::make_shared<VLHttpStop>();
    // Lives in the coroutine's frame, so the read stays registered across the co_await below until
    // send() has returned or thrown.
    const RunningRead running(stop);
    // Rows are decoded as they arrive; an ended read decodes no further row, even of a piece
    // already received.
    auto rows = std::make_shared<VLJsonRowSplitter>(
        std::move(list),
        [stop, onRow = std::move(onRow)](std::string_view row) {
            if (stop->stopped())
                throw ReadEnded();
            onRow(row);
        },
        std::move(onList));
    co_return co_await send(std::move(document), std::move(variables), QStringLiteral("query"), std::move(rows), stop);
}

void VLHasuraConnection::endListReads()
{
    // Raised before any read is stopped, so code that resumes because its read ended already finds
    // the new count.
    ++endedReads;
    std::vector<std::shared_ptr<VLHttpStop>> reads;
    {
        // The handles are copied under the lock and stopped after it is released, so a read that
        // finishes meanwhile can unregister without waiting. The shared pointers keep the handles
        // alive even then. A read registered after the copy is not stopped.
        const std::lock_guard<std::mutex> lock(readsLock);
        reads = runningReads;
    }
    for (const std::shared_ptr<VLHttpStop> &read : reads)
        read->stop();
}

quint64 VLHasuraConnection::signOutsBegun()
{
    return endedReads;
}

QByteArray VLHasuraConnection::requestBody(const QString &document, const ordered_json &variables)
{
    ordered_json body = ordered_json::object();
    body["query"] = document.toStdString();
    // Null variables go out as an empty object. The ordered type keeps the keys in the order they
    // are written here.
    body["variables"] = variables.is_null() ? ordered_json::object() : variables;
    body["headers"] = nullptr;
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<ordered_json> VLHasuraConnection::send(QString document, ordered_json variables, QString operation,
                                                  std::shared_ptr<VLJsonRowSplitter> rows, std::shared_ptr<VLHttpStop> stop)
{
    // Skips leading white space, so "\n  query Q" is checked and sent as "query Q". The shorthand
    // form that begins with a brace is refused, as it does not start with the operation's word.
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
    // With 0 or less no limit is set on the transfer here.
    if (settings.graphqlTimeoutMs > 0)
        request.setTransferTimeout(settings.graphqlTimeoutMs);
    // A redirect ends the call like any other status but 200; following it would carry the admin
    // secret header to wherever the answer points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    const QByteArray body = requestBody(trimmed, variables);
    // The length has to be known beforehand for an upload that Qt does not buffer, so this header
    // and the attribute below belong together.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // Stays empty without a splitter, and the body is then taken whole further down. With one,
    // each piece is fed as it arrives.
    VLAnswerTaker taker;
    if (rows)
        taker = [rows](const QByteArray &piece) { rows->feed(std::string_view(piece.constData(), std::size_t(piece.size()))); };
    VLHttpExchange answer = co_await vlPostOffThread(request, body, std::move(taker), stop);

    // The order of these checks decides which error is told: an ended read comes before the
    // transport error its abort may leave, and a bad status before a body that is not JSON, so a
    // 502 with an HTML page is told as HTTP 502. Status 0 passes on to the transport check.
    if (answer.ended)
        throw endedError();
    if (answer.status != 0 && answer.status != 200)
        throw VLGraphQLError(VLGraphQLError::Kind::Connection,
                             QStringLiteral("the server answered HTTP %1").arg(answer.status));
    // Only a JSON error is turned into a datasource error; whatever else a row callback threw
    // leaves with its own type.
    if (answer.takerFailed) {
        try {
            std::rethrow_exception(answer.takerFailed);
        } catch (const nlohmann::json::exception &e) {
            throw VLGraphQLError(VLGraphQLError::Kind::Datasource,
                                 QStringLiteral("DatasourceError: ") + QString::fromUtf8(e.what()));
        }
    }
    if (answer.error != QNetworkReply::NoError) {
        QString reason = answer.errorString;
        // An ended read has already left above, so a cancelled operation is told as the time-out.
        if (answer.error == QNetworkReply::OperationCanceledError)
            reason = QStringLiteral("the server did not answer within %1 ms").arg(settings.graphqlTimeoutMs);
        else if (answer.error == QNetworkReply::ContentReSendError)
            reason = QStringLiteral("the server closed the connection without an answer");
        qCWarning(lcGraphql).noquote() << operation << "failed in transport:" << reason;
        throw VLGraphQLError(VLGraphQLError::Kind::Datasource, QStringLiteral("DatasourceError: ") + reason);
    }

    // A company's list is hundreds of megabytes: joined and parsed on a worker, so the window
    // keeps answering.
    ordered_json decoded;
    try {
        // The answer is moved into the worker and must not be used after this. A JSON error from
        // either branch comes back through the co_await to the catch below.
        decoded = co_await vlOnWorker([answer = std::move(answer), rows]() mutable {
            if (rows)
                return rows->takeRest();
            const QByteArray payload = answer.takeBody();
            return ordered_json::parse(payload.constData(), payload.constData() + payload.size());
        });
    } catch (const nlohmann::json::exception &e) {
        throw VLGraphQLError(VLGraphQLError::Kind::Datasource,
                             QStringLiteral("DatasourceError: ") + QString::fromUtf8(e.what()));
    }
    // Tested again because the read can be ended after its transfer finished, while the worker was
    // still parsing.
    if (stop && stop->stopped())
        throw endedError();
    if (!decoded.is_object())
        throw VLGraphQLError(VLGraphQLError::Kind::Datasource,
                             QStringLiteral("DatasourceError: the answer is not a JSON object"));

    // The key's presence alone makes the call fail, even beside "data". Only the first error is
    // read; a missing or oddly typed message or code stays empty. A code of
    // "constraint-violation", for instance, makes refusesItsContent() true.
    if (decoded.contains("errors")) {
        QString message;
        QString code;
        const ordered_json &errors = decoded["errors"];
        if (errors.is_array() && !errors.empty() && errors[0].is_object()) {
            const ordered_json &first = errors[0];
            if (first.contains("message") && first["message"].is_string())
                message = QString::fromStdString(first["message"].get<std::string>());
            const auto extensions = first.find("extensions");
            if (extensions != first.end() && extensions->is_object()) {
                const auto given = extensions->find("code");
                if (given != extensions->end() && given->is_string())
                    code = QString::fromStdString(given->get<std::string>());
            }
        }
        throw VLGraphQLError(VLGraphQLError::Kind::Request, message, code);
    }
    // The whole answer is returned, so callers look for their fields under "data".
    co_return decoded;
}
