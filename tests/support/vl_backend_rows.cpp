/*
 * Reads the local test backend's tables, requests and mails back as JSON, and prepares faults and
 * small pictures for tests. The readers fetch from the one shared backend on each call and return
 * copies, so a result does not follow later changes. The fault helpers must run before the request
 * they are meant for, since they only arm the backend and send nothing themselves.
 */
#include "support/vl_backend_rows.h"

#include "platform/vl_picture_revisions.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <stdexcept>

using nlohmann::ordered_json;

namespace vl_backend_rows {

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

} // namespace

QString text(const ordered_json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The first match wins when several rows hold the value. The JSON null returned otherwise can be
// told from a row with is_null().
ordered_json serverRow(const char *table, const QString &value, const char *column)
{
    // Held here: a row must not outlive the tables it was read from.
    const ordered_json tables = backend().tables();
    // The table must exist in the snapshot: a const JSON object cannot add a missing key on
    // access.
    for (const ordered_json &row : tables[table]) {
        if (row[column] == value.toStdString())
            return row;
    }
    return nullptr;
}

ordered_json serverRows(const char *table, const char *column, const QString &value)
{
    ordered_json rows = ordered_json::array();
    const ordered_json tables = backend().tables();
    for (const ordered_json &row : tables[table]) {
        if (row[column] == value.toStdString())
            rows.push_back(row);
    }
    return rows;
}

int serverCount(const char *table, const char *column, const QString &value)
{
    return int(serverRows(table, column, value).size());
}

ordered_json requestsOf(const QString &prefix)
{
    ordered_json matching = ordered_json::array();
    for (const ordered_json &request : backend().graphqlRequests()) {
        // A request without a text query reads as an empty string here, so it matches no prefix
        // except an empty one.
        if (text(request["query"]).trimmed().startsWith(prefix))
            matching.push_back(request);
    }
    return matching;
}

int requestCount()
{
    return int(backend().graphqlRequests().size());
}

QString asSent(const QString &document)
{
    qsizetype start = 0;
    while (start < document.size() && document.at(start).isSpace())
        ++start;
    return document.mid(start);
}

ordered_json mails()
{
    ordered_json out = ordered_json::array();
    for (const ordered_json &mail : backend().mails())
        out.push_back(mail["form"]);
    return out;
}

void failOperation(const QString &operation, int status)
{
    VLTestFault fault;
    fault.status = status;
    fault.operationName = operation;
    backend().injectFault(QStringLiteral("graphql"), 1, fault);
}

// The connection is kept in a shared pointer because the lambda needs the handle that connect()
// returns only after the lambda has been built.
void holdTheRequestAfterTheNextUpload(std::optional<int> status)
{
    // An upload counts the new writing of its address before its save goes on: the fault is
    // armed before the save's next request is sent.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&VLPictureRevisions::instance(), &VLPictureRevisions::pictureReplaced, [once, status] {
        // Disconnecting first limits this to one upload; otherwise every later picture would arm
        // another held request.
        QObject::disconnect(*once);
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = status, .hold = true});
    });
}

void deleteLoginRowElsewhere(const QString &authUuid)
{
    nlohmann::ordered_json variables = nlohmann::ordered_json::object();
    variables["uuid"] = authUuid.toStdString();
    vlWaitFor(VLHasuraRepository::hasuraConnect().mutation(
        QStringLiteral("mutation deleteLogin($uuid: String!) { delete_auth(where: {uuid: {_eq: $uuid}}) { affected_rows } }"),
        variables));
}

QString storagePath(const QString &address)
{
    const QString marker = QStringLiteral("/files/");
    // The address must contain the marker; what follows it is the path below the storage root, so
    // "…/files/a/b.png" gives "<root>/a/b.png".
    return backend().storageRoot() + QLatin1Char('/') + address.mid(address.indexOf(marker) + marker.size());
}

QByteArray pictureBytes(const QColor &colour)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool looksLike(const QImage &picture, const QColor &colour)
{
    if (picture.isNull())
        return false;
    // The middle pixel stands for the whole picture. Each channel may differ by at most 23:
    // against a red of 20, a shown red of 43 passes and 44 does not.
    const QColor shown = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    return std::abs(shown.red() - colour.red()) < 24 && std::abs(shown.green() - colour.green()) < 24
        && std::abs(shown.blue() - colour.blue()) < 24;
}

} // namespace vl_backend_rows
