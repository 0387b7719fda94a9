#pragma once

#include "models/vl_record_list.h"
#include "platform/vl_logging.h"
#include "platform/vl_worker.h"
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

// Decodes each row of `rows` (a JSON list) on its own; a row that fails is logged and reported by
// its uuid instead of hiding the others. Each row is let go of once read: the records take the
// memory the rows leave, so a company's list never needs its answer and its records at once.
// Throws when `rows` is not a list.
template<typename R, typename Decode>
VLServerList<R> vlDecodeServerRows(nlohmann::ordered_json &rows, Decode decode, const char *kind)
{
    if (!rows.is_array())
        throw std::runtime_error(std::string("the answer holds no list of ") + kind);
    VLServerList<R> list;
    typename VLRecordList<R>::Handles &handles = list.records.handles();
    handles.reserve(rows.size());
    for (nlohmann::ordered_json &row : rows) {
        try {
            handles.push_back(VLRecordList<R>::made([&] { return decode(row); }));
        } catch (const std::exception &e) {
            const auto uuid = row.is_object() ? row.find("uuid") : row.end();
            const QString id = (row.is_object() && uuid != row.end() && uuid->is_string())
                                   ? QString::fromStdString(uuid->template get<std::string>())
                                   : QString();
            qCWarning(lcGraphql).noquote() << kind << "row" << id << "skipped:" << e.what();
            if (!id.isEmpty())
                list.undecoded.append(id);
        }
        row = nullptr;
    }
    return list;
}

// The same for a whole answer (taken over) whose rows are at data.`list`, on a worker: a company's
// list takes longer to decode, and to let go of, than the window's thread may be busy.
template<typename R, typename Decode>
QCoro::Task<VLServerList<R>> vlDecodeServerAnswer(nlohmann::ordered_json answer, std::string list, Decode decode)
{
    co_return co_await vlOnWorker([answer = std::move(answer), list = std::move(list), decode]() mutable {
        return vlDecodeServerRows<R>(answer.at("data").at(list), decode, list.c_str());
    });
}
