#pragma once

#include "models/vl_known_records.h"
#include "models/vl_record_list.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/vl_load_failure.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A list as the server gave it: the rows that decoded, in the server's order, and the uuids of
// the rows that did not. A list controller treats an undecodable uuid as present on the server,
// so a sync never takes its box copy for a record deleted there.
template<typename R>
struct VLServerList {
    VLRecordList<R> records;
    QStringList undecoded;
};

// A read of a company's list: the list, or none and why not (a none that does not say counts as
// no answer).
template<typename R>
struct VLServerListRead : std::optional<VLServerList<R>> {
    using std::optional<VLServerList<R>>::optional;
    VLServerListRead() = default;
    explicit VLServerListRead(VLLoadFailure why)
        : failure(why)
    {
    }

    VLLoadFailure failure = VLLoadFailure::None;
};

// Decodes one row of a company's list into `list`, the known record equal to it standing for it;
// a row that fails is logged and reported by its uuid instead of hiding the others.
template<typename R, typename Decode>
void vlDecodeServerRow(VLServerList<R> &list, const nlohmann::ordered_json &row, Decode &decode, const char *kind,
                       const VLKnownRecords<R> &known = {})
{
    try {
        list.records.handles().push_back(known.standFor(VLRecordList<R>::made([&] { return decode(row); })));
    } catch (const std::exception &e) {
        const auto uuid = row.is_object() ? row.find("uuid") : row.end();
        const QString id = (row.is_object() && uuid != row.end() && uuid->is_string())
                               ? QString::fromStdString(uuid->template get<std::string>())
                               : QString();
        qCWarning(lcGraphql).noquote() << kind << "row" << id << "skipped:" << e.what();
        if (!id.isEmpty())
            list.undecoded.append(id);
    }
}
