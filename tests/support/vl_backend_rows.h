#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

class QImage;

// What tests read back from the local backend (see VLTestBackend), and small inputs they send it.
namespace vl_backend_rows {

// A JSON text value as a QString; empty for anything else.
QString text(const nlohmann::ordered_json &value);
// The row of `table` whose `column` holds `value`, or null.
nlohmann::ordered_json serverRow(const char *table, const QString &value, const char *column = "uuid");
// The rows of `table` that hold `value` in `column`, in the server's order.
nlohmann::ordered_json serverRows(const char *table, const char *column, const QString &value);
// How many rows of `table` hold `value` in `column`.
int serverCount(const char *table, const char *column, const QString &value);
// The GraphQL requests since the last clear whose document starts with `prefix` (after its
// leading spaces), e.g. "mutation addClient".
nlohmann::ordered_json requestsOf(const QString &prefix);
int requestCount();
// A document as the connection sends it: without its leading spaces.
QString asSent(const QString &document);
// The mails the relay accepted, as their forms: {"mailto", "subject", "body", ...}.
nlohmann::ordered_json mails();
// An answer with `status` for the next GraphQL request of `operation` (other requests pass).
void failOperation(const QString &operation, int status = 500);
// The GraphQL request that follows the next picture upload of this process (the row of a save
// whose picture has reached the storage) is held until VLTestBackend::releaseHeld(), then
// answered with `status` (none: its normal answer).
void holdTheRequestAfterTheNextUpload(std::optional<int> status = 500);
// Deletes a log-in row on the server as a person by hand or another device would (its account
// row goes with it by the cascade), with a GraphQL request of its own.
void deleteLoginRowElsewhere(const QString &authUuid);
// Where the storage keeps the file of a picture address.
QString storagePath(const QString &address);
// A small real picture (PNG), of one colour; pictures of other colours have other bytes.
QByteArray pictureBytes(const QColor &colour = QColor(20, 140, 90));
// Whether `picture` is near enough `colour` for a picture of one colour that went through the
// storage's JPEG compression.
bool looksLike(const QImage &picture, const QColor &colour);

} // namespace vl_backend_rows
