#pragma once

#include "platform/vl_logging.h"
#include "repositories/api/hasura/vl_load_failure.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>

// One record read from the server, or the row a write returned. `record` is none when the server
// has no such record (or its row does not decode), and also when the read or write failed:
// `failure` tells these apart (none: the server answered), so a screen never says a record may
// have been deleted when it only could not ask, and says whether no answer came or the server
// answered with an error. A write whose answer was lost and whose read-back went unanswered
// too has an unknown outcome: the server holds it or it does not.
template<typename R>
struct VLServerRecord {
    std::optional<R> record;
    VLLoadFailure failure = VLLoadFailure::None;
    bool outcomeUnknown = false;
    // A write the server refused for what it sends (a constraint, a value it does not take): the
    // same sent again is refused again.
    bool refusedForContent = false;

    // The answer says what the server holds: the record, or that it has none (a write: its row,
    // or that it wrote nothing). Silence says nothing either way, and neither does an error answer
    // (an HTTP 500, a GraphQL error), although the server was reached.
    bool conclusive() const { return failure == VLLoadFailure::None; }
    static VLServerRecord failed(VLLoadFailure why = VLLoadFailure::NoAnswer) { return VLServerRecord{std::nullopt, why}; }
    static VLServerRecord unknown() { return VLServerRecord{std::nullopt, VLLoadFailure::NoAnswer, true}; }
    // A write that ended with `e`.
    static VLServerRecord failedWith(const std::exception &e)
    {
        VLServerRecord failed{std::nullopt, vlLoadFailureOf(e)};
        failed.refusedForContent = vlRefusedForContent(e);
        return failed;
    }
};

// The row an insert's answer returned; an answer without it is an error answer.
template<typename R>
VLServerRecord<R> vlWrittenRow(std::optional<R> row)
{
    if (!row)
        return VLServerRecord<R>::failed(VLLoadFailure::ErrorAnswer);
    return {std::move(row)};
}

// The first row under data.<table> of a read's answer: none for no row, or for a row that does not
// decode (logged); failed (an error answer) when the answer holds no such list.
template<typename R>
VLServerRecord<R> vlFirstServerRecord(const nlohmann::ordered_json &answer, const std::string &table)
{
    const auto data = answer.find("data");
    if (data == answer.end() || !data->contains(table) || !data->at(table).is_array()) {
        qCWarning(lcGraphql).noquote() << "the answer holds no list of" << QString::fromStdString(table);
        return VLServerRecord<R>::failed(VLLoadFailure::ErrorAnswer);
    }
    const auto &rows = data->at(table);
    if (rows.empty())
        return {};
    try {
        return {R::fromJson(rows.front())};
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << QString::fromStdString(table) << "row not decoded:" << e.what();
    }
    return {};
}
