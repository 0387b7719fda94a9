#include "models/vl_record_merge.h"

#include "models/vl_json_codec.h"
#include "repositories/others/vl_pass_hash.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace {

using Json = VLRecordMerge::Json;

// The object or list a part kept as JSON text holds; none for any other value.
std::optional<Json> nested(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const std::string &text = value.get_ref<const std::string &>();
    if (text.empty() || (text.front() != '{' && text.front() != '['))
        return std::nullopt;
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_structured())
        return std::nullopt;
    return parsed;
}

std::optional<QString> deciphered(const Json &value)
{
    try {
        return VLPassHash::decrypt(VLJsonCodec::toQString(value));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A list entry by entry: each entry's id, numbered by how often the id came before it (payroll
// items of stored lists may share an id). None when an entry has no id.
std::optional<std::vector<QString>> entryKeys(const Json &list)
{
    if (!list.is_array())
        return std::nullopt;
    std::vector<QString> keys;
    keys.reserve(list.size());
    QHash<QString, int> seen;
    for (const Json &entry : list) {
        if (!entry.is_object() || !entry.contains("uuid") || !entry["uuid"].is_string())
            return std::nullopt;
        const QString id = VLJsonCodec::toQString(entry["uuid"]);
        keys.push_back(id + QLatin1Char('#') + QString::number(seen[id]++));
    }
    return keys;
}

std::optional<Json> mergeEntries(const Json &startedFrom, const Json &edited, const Json &server)
{
    const auto startKeys = entryKeys(startedFrom);
    const auto editedKeys = entryKeys(edited);
    const auto serverKeys = entryKeys(server);
    if (!startKeys || !editedKeys || !serverKeys)
        return std::nullopt;
    QHash<QString, const Json *> started;
    for (std::size_t i = 0; i < startKeys->size(); ++i)
        started.insert((*startKeys)[i], &startedFrom[i]);
    QHash<QString, const Json *> typed;
    for (std::size_t i = 0; i < editedKeys->size(); ++i)
        typed.insert((*editedKeys)[i], &edited[i]);
    QSet<QString> onServer;
    Json out = Json::array();
    for (std::size_t i = 0; i < serverKeys->size(); ++i) {
        const QString &key = (*serverKeys)[i];
        onServer.insert(key);
        const Json *before = started.value(key);
        const Json *after = typed.value(key);
        if (before && !after)
            continue; // removed in the editor
        out.push_back(after ? VLRecordMerge::merge(before ? *before : Json(), *after, server[i]) : server[i]);
    }
    for (std::size_t i = 0; i < editedKeys->size(); ++i) {
        const QString &key = (*editedKeys)[i];
        if (onServer.contains(key))
            continue;
        const Json *before = started.value(key);
        // Gone from the server: it stays gone unless the person changed it meanwhile.
        if (!before || !VLRecordMerge::same(*before, edited[i]))
            out.push_back(edited[i]);
    }
    return out;
}

} // namespace

bool VLRecordMerge::same(const Json &a, const Json &b)
{
    if (a == b)
        return true;
    if (!a.is_string() || !b.is_string())
        return false;
    const std::optional<Json> innerA = nested(a);
    const std::optional<Json> innerB = nested(b);
    if (innerA || innerB)
        return innerA && innerB && same(*innerA, *innerB);
    const std::optional<QString> plainA = deciphered(a);
    return plainA && plainA == deciphered(b);
}

VLRecordMerge::Json VLRecordMerge::merge(const Json &startedFrom, const Json &edited, const Json &server)
{
    if (same(edited, startedFrom))
        return server;
    const std::optional<Json> innerEdited = nested(edited);
    if (innerEdited) {
        const std::optional<Json> innerStart = nested(startedFrom);
        const std::optional<Json> innerServer = nested(server);
        if (innerStart && innerServer)
            return VLJsonCodec::compact(merge(*innerStart, *innerEdited, *innerServer));
        return edited;
    }
    if (edited.is_object() && startedFrom.is_object() && server.is_object()) {
        Json out = server;
        for (auto it = edited.begin(); it != edited.end(); ++it) {
            const Json before = startedFrom.contains(it.key()) ? startedFrom[it.key()] : Json();
            const Json now = server.contains(it.key()) ? server[it.key()] : Json();
            out[it.key()] = merge(before, it.value(), now);
        }
        for (auto it = startedFrom.begin(); it != startedFrom.end(); ++it) {
            if (!edited.contains(it.key()))
                out.erase(it.key());
        }
        return out;
    }
    if (edited.is_array()) {
        if (std::optional<Json> entries = mergeEntries(startedFrom, edited, server))
            return *entries;
    }
    return edited;
}
