#include "models/vl_record_merge.h"

#include "models/vl_json_codec.h"
#include "repositories/others/vl_pass_hash.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

} // namespace

// A list of items (objects), item by item. Each entry of the copy the editor started from is
// matched to the edited entry and to the server's entry that stand for it: an order-keeping
// alignment that pairs whole equal entries first, then the entries most alike (equal fields); two
// entries whose ids ("uuid") differ never pair, so items whose ids repeat within a list are still
// told apart by their contents and places. Then:
//   - an item on the server the person kept: merged field by field (the person's fields win
//     where typed), at the server's place;
//   - an item the person removed: gone; one the server removed: gone, unless the person changed it;
//   - an item the server added: as the server has it; one the person added: after the item it
//     follows in the editor (after what the server added there), once if the server holds it
//     already.
// None when an entry is no object: such a list is one value.
namespace {
namespace list_merge {

using Pairs = std::vector<std::ptrdiff_t>; // for each entry of `from`, its partner in `to` or -1

constexpr std::int64_t kWhole = std::int64_t(1) << 24;
// Beyond this many cells the middle of two lists is paired by place alone.
constexpr std::size_t kMostCells = std::size_t(1) << 22;

bool allItems(const Json &list)
{
    return std::all_of(list.begin(), list.end(), [](const Json &entry) { return entry.is_object(); });
}

// How much `a` and `b` look like one item: 0 when they cannot be (different ids), else more the
// more they share.
std::int64_t likeness(const Json &a, const Json &b)
{
    const auto id = [](const Json &item) -> const Json * {
        const auto found = item.find("uuid");
        return found != item.end() && !found->is_null() ? &*found : nullptr;
    };
    const Json *idA = id(a);
    const Json *idB = id(b);
    if (idA && idB && *idA != *idB)
        return 0;
    if (VLRecordMerge::same(a, b))
        return kWhole;
    std::int64_t shared = 1;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (it.value().is_null() || it.key() == "uuid")
            continue;
        // Plain equality: item fields hold no cipher texts, and deciphering every pair would cost.
        const auto other = b.find(it.key());
        if (other != b.end() && it.value() == *other)
            shared += 2;
    }
    return shared;
}

Pairs align(const Json &from, const Json &to)
{
    Pairs pairs(from.size(), -1);
    std::size_t head = 0;
    while (head < from.size() && head < to.size() && VLRecordMerge::same(from[head], to[head])) {
        pairs[head] = std::ptrdiff_t(head);
        ++head;
    }
    std::size_t tail = 0;
    while (tail + head < from.size() && tail + head < to.size()
           && VLRecordMerge::same(from[from.size() - 1 - tail], to[to.size() - 1 - tail])) {
        pairs[from.size() - 1 - tail] = std::ptrdiff_t(to.size() - 1 - tail);
        ++tail;
    }
    const std::size_t n = from.size() - head - tail;
    const std::size_t m = to.size() - head - tail;
    if (n == 0 || m == 0)
        return pairs;
    if (n * m > kMostCells) {
        for (std::size_t i = 0; i < std::min(n, m); ++i) {
            if (likeness(from[head + i], to[head + i]) > 0)
                pairs[head + i] = std::ptrdiff_t(head + i);
        }
        return pairs;
    }
    // best[i][j]: the best total likeness of the middles' entries from i and j on.
    std::vector<std::int64_t> best((n + 1) * (m + 1), 0);
    std::vector<std::int64_t> like(n * m, 0);
    const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            const std::int64_t l = likeness(from[head + i], to[head + j]);
            like[i * m + j] = l;
            std::int64_t value = std::max(best[at(i + 1, j)], best[at(i, j + 1)]);
            if (l > 0)
                value = std::max(value, l + best[at(i + 1, j + 1)]);
            best[at(i, j)] = value;
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        const std::int64_t l = like[i * m + j];
        if (l > 0 && best[at(i, j)] == l + best[at(i + 1, j + 1)]) {
            pairs[head + i] = std::ptrdiff_t(head + j);
            ++i;
            ++j;
        } else if (best[at(i, j)] == best[at(i + 1, j)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

Pairs inverse(const Pairs &pairs, std::size_t size)
{
    Pairs back(size, -1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] >= 0)
            back[std::size_t(pairs[i])] = std::ptrdiff_t(i);
    }
    return back;
}

std::optional<Json> merge(const Json &startedFrom, const Json &edited, const Json &server)
{
    const Json start = startedFrom.is_null() ? Json::array() : startedFrom;
    if (!start.is_array() || !server.is_array() || !allItems(start) || !allItems(edited) || !allItems(server))
        return std::nullopt;
    const Pairs kept = align(start, edited);
    const Pairs held = align(start, server);
    const Pairs editedFrom = inverse(kept, edited.size());
    const Pairs serverFrom = inverse(held, server.size());

    // The person's own entries, by the start entry they follow in the editor (0: none, i + 1:
    // start entry i) among those the server still holds.
    std::vector<std::vector<const Json *>> added(start.size() + 1);
    std::size_t anchor = 0;
    for (std::size_t j = 0; j < edited.size(); ++j) {
        const std::ptrdiff_t i = editedFrom[j];
        if (i >= 0 && held[std::size_t(i)] >= 0) {
            anchor = std::size_t(i) + 1;
            continue;
        }
        // Gone from the server: it stays gone unless the person changed it.
        if (i < 0 || !VLRecordMerge::same(start[std::size_t(i)], edited[j]))
            added[anchor].push_back(&edited[j]);
    }

    Json out = Json::array();
    // The server's own new entries since the last entry both hold begin here in `out`.
    std::size_t gapStart = 0;
    const auto placeAdded = [&](std::size_t at) {
        // One the server holds already (an earlier try of this save that landed) goes once.
        std::vector<bool> taken(out.size() - gapStart, false);
        const std::size_t gapEnd = out.size();
        for (const Json *entry : added[at]) {
            bool there = false;
            for (std::size_t e = gapStart; e < gapEnd && !there; ++e) {
                if (!taken[e - gapStart] && VLRecordMerge::same(out[e], *entry))
                    there = taken[e - gapStart] = true;
            }
            if (!there)
                out.push_back(*entry);
        }
    };
    std::size_t pending = 0;
    for (std::size_t k = 0; k < server.size(); ++k) {
        const std::ptrdiff_t i = serverFrom[k];
        if (i < 0) {
            out.push_back(server[k]);
            continue;
        }
        placeAdded(pending);
        pending = std::size_t(i) + 1;
        const std::ptrdiff_t j = kept[std::size_t(i)];
        // Else removed in the editor.
        if (j >= 0)
            out.push_back(VLRecordMerge::merge(start[std::size_t(i)], edited[std::size_t(j)], server[k]));
        gapStart = out.size();
    }
    placeAdded(pending);
    return out;
}

} // namespace list_merge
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
        if (std::optional<Json> items = list_merge::merge(startedFrom, edited, server))
            return *items;
    }
    return edited;
}
