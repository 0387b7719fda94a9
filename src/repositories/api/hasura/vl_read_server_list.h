#pragma once

#include "platform/vl_worker.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_server_list.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

// Reads a company's list (the rows at data.`list` of the answer to `document`) a row at a time as
// the answer arrives: each row is decoded and let go of before the next is read, and a record equal
// to a known one is let go of for it. So neither the answer nor a second copy of unchanged records
// is ever held whole. Throws as the connection's queries do, and when the answer holds no list.
template<typename R, typename Decode>
QCoro::Task<VLServerList<R>> vlReadServerList(VLHasuraConnection &connection, QString document,
                                              nlohmann::ordered_json variables, std::string list, Decode decode,
                                              VLKnownRecords<R> known)
{
    struct Read {
        VLServerList<R> list;
        Decode decode;
        VLKnownRecords<R> known;
        std::string kind;
    };
    auto read = std::make_shared<Read>(Read{{}, decode, std::move(known), list});
    nlohmann::ordered_json rest;
    try {
        rest = co_await connection.queryRows(
            std::move(document), std::move(variables), list, [read](std::string_view text) {
                // A row that is not JSON makes the whole answer unreadable, as it would be parsed whole.
                const nlohmann::ordered_json row = nlohmann::ordered_json::parse(text);
                vlDecodeServerRow(read->list, row, read->decode, read->kind.c_str(), read->known);
            },
            // The same list written again replaces the rows read before it, as in a parse of the whole answer.
            [read] { read->list = {}; });
    } catch (...) {
        // A read that failed or was ended (a sign-out) may have decoded most of a company: it goes
        // on a worker with the known records, and its memory back to the system.
        vlGiveBackOnWorker(std::make_pair(std::exchange(read->list, VLServerList<R>()),
                                          std::exchange(read->known, VLKnownRecords<R>())));
        throw;
    }
    // The known records' index and handles go on a worker: letting go of a company's worth of
    // them is longer than the window's thread may be busy.
    vlFreeOnWorker(std::exchange(read->known, VLKnownRecords<R>()));
    const auto data = rest.find("data");
    const bool hasList = data != rest.end() && data->is_object() && data->contains(list) && (*data)[list].is_array();
    if (!hasList)
        throw std::runtime_error("the answer holds no list of " + list);
    co_return std::move(read->list);
}
