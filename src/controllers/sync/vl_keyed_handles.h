#pragma once

#include "models/vl_record_list.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

// The list engine's work on the handles of a record list kept in key order (the uuid), as the box
// reads: finding, sorting, indexing, sharing equal records with the server list, and merging
// changes in. Pure functions over handles, some of them run on workers.
template<typename R>
struct VLKeyedHandles {
    using List = VLRecordList<R>;
    using Handle = typename List::Handle;
    using Handles = typename List::Handles;

    // Key order, as the box reads; kept by every change of the local list.
    static void sortByUuid(Handles &list)
    {
        const auto byUuid = [](const Handle &a, const Handle &b) { return a->uuid < b->uuid; };
        if (!std::is_sorted(list.begin(), list.end(), byUuid))
            std::stable_sort(list.begin(), list.end(), byUuid);
    }

    // A copy of the first record of `list` with this uuid, found by walking it (any order).
    static std::optional<R> findIn(const List &list, const QString &uuid)
    {
        const auto it = std::find_if(list.begin(), list.end(), [&](const R &r) { return r.uuid == uuid; });
        return it == list.end() ? std::nullopt : std::optional<R>(*it);
    }

    // The first handle of a list in key order whose uuid is not before `uuid`.
    static typename Handles::iterator lowerBound(Handles &list, const QString &uuid)
    {
        return std::lower_bound(list.begin(), list.end(), uuid,
                                [](const Handle &r, const QString &key) { return r->uuid < key; });
    }

    // uuid -> position of its first record in `list`.
    static QHash<QString, std::size_t> indexOf(const List &list)
    {
        QHash<QString, std::size_t> at;
        at.reserve(qsizetype(list.size()));
        // Backwards, so the first of a repeated uuid is the one that stays.
        for (std::size_t i = list.size(); i-- > 0;)
            at.insert(list[i].uuid, i);
        return at;
    }

    // An index made by indexOf after `removed` records with this uuid left its list. One record out
    // (a delete): the index follows it in place, as making it again was 100,000 inserts on the
    // window's thread at the next look-up, and the old one freed there too. Else it goes.
    static void forgetInIndex(std::optional<QHash<QString, std::size_t>> &index, const QString &uuid,
                              std::size_t removed)
    {
        if (!index)
            return;
        const auto at = index->constFind(uuid);
        if (removed > 1 || at == index->cend()) {
            index.reset();
            return;
        }
        const std::size_t gone = *at;
        index->erase(at);
        for (auto it = index->begin(); it != index->end(); ++it) {
            if (*it > gone)
                --*it;
        }
    }

    // The handles of a snapshot; none for an empty list's.
    static const Handles &orNone(const typename List::Snapshot &held)
    {
        static const Handles none;
        return held ? *held : none;
    }

    // The box's entries, each replaced by the server's own handle when the server's record with
    // its uuid (its first, as the list controller's findServer) is equal to it; the decoded
    // duplicate is let go of there. Runs on a worker.
    static List shared(List read, const Handles &server, std::size_t *replaced = nullptr)
    {
        QHash<QString, const Handle *> byUuid;
        byUuid.reserve(qsizetype(server.size()));
        for (const Handle &handle : server)
            if (!byUuid.contains(handle->uuid))
                byUuid.insert(handle->uuid, &handle);
        for (Handle &handle : read.handles()) {
            const auto at = byUuid.constFind(handle->uuid);
            if (at != byUuid.cend() && at.value()->get() != handle.get() && **at.value() == *handle) {
                handle = *at.value();
                if (replaced)
                    ++*replaced;
            }
        }
        return read;
    }

    // The box's entries in key order, each one equal to a record the lists hold (`local`, or the
    // server's first of its uuid, which wins) taking that record's handle: a read beside the lists
    // needs no second copy of their records. Runs on a worker.
    static List readBox(VLLocalListRepositoryInterface<R> &repository, const Handles &server, const Handles &local)
    {
        QHash<QString, const Handle *> byUuid;
        byUuid.reserve(qsizetype(server.size() + local.size()));
        for (const Handle &handle : local)
            byUuid.insert(handle->uuid, &handle);
        // Backwards: the server's first record of a uuid is the one that stays.
        for (auto at = server.crbegin(); at != server.crend(); ++at)
            byUuid.insert((*at)->uuid, &*at);
        List read = std::move(repository.readAll([&](const QString &uuid) -> const Handle * {
                                            const auto at = byUuid.constFind(uuid);
                                            return at == byUuid.cend() ? nullptr : at.value();
                                        }).records);
        sortByUuid(read.handles());
        return shared(std::move(read), server);
    }

    // Brings a list in key order in line with box changes (mark-only ones left out): up to
    // `inPlace` changes are made in place, more by one merge of the list with the changes in key
    // order instead of moving the tail of the list for each insert (the last change of a uuid is
    // the one that holds). `handleFor` makes the handle of a record written. The row of the one
    // record replaced when that is all the changes did; the handles let go of go to `released`.
    template<typename HandleFor>
    static std::optional<std::size_t> apply(Handles &local, std::vector<const VLLocalChange<R> *> records,
                                            std::size_t inPlace, HandleFor handleFor, Handles &released)
    {
        using Op = typename VLLocalChange<R>::Op;
        std::optional<std::size_t> replacedAt;
        if (records.size() <= inPlace) {
            for (const VLLocalChange<R> *change : records) {
                const auto at = lowerBound(local, change->uuid);
                const bool present = at != local.end() && (*at)->uuid == change->uuid;
                if (change->op == Op::Remove) {
                    if (present)
                        local.erase(at);
                } else if (present) {
                    *at = handleFor(*change->record);
                    if (records.size() == 1)
                        replacedAt = std::size_t(at - local.begin());
                } else {
                    local.insert(at, handleFor(*change->record));
                }
            }
            return replacedAt;
        }
        std::stable_sort(records.begin(), records.end(),
                         [](const VLLocalChange<R> *a, const VLLocalChange<R> *b) { return a->uuid < b->uuid; });
        Handles merged;
        merged.reserve(local.size() + records.size());
        auto old = local.begin();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const QString &uuid = records[i]->uuid;
            if (i + 1 < records.size() && records[i + 1]->uuid == uuid)
                continue;
            while (old != local.end() && (*old)->uuid < uuid)
                merged.push_back(std::move(*old++));
            if (old != local.end() && (*old)->uuid == uuid)
                released.push_back(std::move(*old++));
            if (records[i]->op == Op::Put)
                merged.push_back(handleFor(*records[i]->record));
        }
        std::move(old, local.end(), std::back_inserter(merged));
        local.swap(merged);
        return replacedAt;
    }

    // Records added to the box join a list in key order; one the list holds already was written
    // after them and stays. What is left of `added` (those, and moved-from handles) is let go of
    // by the caller.
    static void addAbsent(Handles &local, Handles &added)
    {
        if (local.empty()) {
            local.swap(added);
            return;
        }
        Handles merged;
        merged.reserve(local.size() + added.size());
        auto old = local.begin();
        for (Handle &handle : added) {
            while (old != local.end() && (*old)->uuid < handle->uuid)
                merged.push_back(std::move(*old++));
            if (old == local.end() || (*old)->uuid != handle->uuid)
                merged.push_back(std::move(handle));
        }
        std::move(old, local.end(), std::back_inserter(merged));
        local.swap(merged);
    }
};
