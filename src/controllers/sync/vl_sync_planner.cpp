#include "controllers/sync/vl_sync_planner.h"

#include "controllers/sync/vl_uuid_index.h"

#include <QSet>

#include <optional>
#include <vector>

std::vector<VLSyncAction> VLSyncPlanner::plan(const VLSyncInput &input)
{
    using Kind = VLSyncAction::Kind;
    std::vector<VLSyncAction> actions;
    if (!input.server)
        return actions;
    const std::vector<VLSyncEntry> &server = *input.server;
    const int localCount = int(input.local.size());

    // One hash lookup per record, as any merge by uuid needs; everything else is looked up once
    // per pending mark or undecoded row (few) and kept per local index. A box never repeats a key
    // and a server list should not repeat a uuid; where one does, its first occurrence is the
    // record and the others are ignored.
    VLUuidIndex localIndex(input.local, input.local.size());
    bool repeatedKeys = false;
    for (int i = 0; i < localCount; ++i) {
        if (localIndex.insert(i) != i)
            repeatedKeys = true;
    }
    auto indexedOf = [&](int li) { return repeatedKeys ? localIndex.find(input.local[li].uuid) : li; };
    // A server entry met before is known by its box copy's flag; one the box lacks (few, but all
    // of them on a first sync) by an index of the server-only entries, made when the first comes.
    std::optional<VLUuidIndex> serverOnlySeen;
    enum Flag : unsigned char { OnServer = 1, PendingInsert = 2, PendingDelete = 4, SeenInServerList = 8, PendingEdit = 16 };
    std::vector<unsigned char> flags(localCount, 0);
    auto flagLocal = [&](const QSet<QString> &uuids, Flag flag) {
        for (const QString &uuid : uuids) {
            const int li = localIndex.find(uuid);
            if (li >= 0)
                flags[li] |= flag;
        }
    };
    flagLocal(input.serverUndecoded, OnServer);
    flagLocal(input.pendingInserts, PendingInsert);
    flagLocal(input.pendingDeletes, PendingDelete);
    flagLocal(input.pendingEdits, PendingEdit);
    // Marked uuids met in the server list, to tell which marks the server has settled.
    QSet<QString> markedOnServer;

    QSet<QString> cleared;
    auto clearMark = [&](const QString &uuid) {
        if (!cleared.contains(uuid)) {
            cleared.insert(uuid);
            actions.push_back({Kind::ClearMark, uuid});
        }
    };

    actions.reserve(server.size() + std::size_t(localCount) / 4);
    for (int si = 0; si < int(server.size()); ++si) {
        const VLSyncEntry &s = server[si];
        const int li = localIndex.find(s.uuid);
        if (li >= 0) {
            if (flags[li] & SeenInServerList)
                continue;
            flags[li] |= SeenInServerList;
        } else {
            if (!serverOnlySeen)
                serverOnlySeen.emplace(server, server.size());
            if (serverOnlySeen->insert(si) != si)
                continue;
        }
        bool pendingDelete;
        bool pendingInsert;
        if (li >= 0) {
            flags[li] |= OnServer;
            pendingDelete = flags[li] & PendingDelete;
            pendingInsert = flags[li] & PendingInsert;
        } else {
            pendingDelete = !input.pendingDeletes.isEmpty() && input.pendingDeletes.contains(s.uuid);
            pendingInsert = !input.pendingInserts.isEmpty() && input.pendingInserts.contains(s.uuid);
        }
        if (pendingDelete || pendingInsert)
            markedOnServer.insert(s.uuid);
        if (pendingDelete) {
            // Deleted here: the deletion wins over any copy.
            actions.push_back({Kind::DeleteServer, s.uuid, li, si});
            if (li >= 0)
                actions.push_back({Kind::RemoveLocal, s.uuid, li, si});
            continue;
        }
        if (pendingInsert)
            clearMark(s.uuid); // the insert arrived; its answer was lost
        if (li < 0) {
            actions.push_back({Kind::WriteLocal, s.uuid, -1, si});
            continue;
        }
        const VLTimestamp &localStamp = input.local[li].stamp;
        if (localStamp > s.stamp) {
            actions.push_back({Kind::SendEdit, s.uuid, li, si});
            continue;
        }
        actions.push_back({Kind::WriteLocal, s.uuid, li, si});
        // The server holds the edit, or a later copy that wins over it.
        if (flags[li] & PendingEdit)
            clearMark(s.uuid);
    }

    for (int li = 0; li < localCount; ++li) {
        const int indexed = indexedOf(li);
        const unsigned char flag = flags[indexed];
        if (flag & OnServer) {
            if (flag & PendingInsert)
                clearMark(input.local[li].uuid);
            continue;
        }
        if (indexed != li)
            continue; // a repeated key is handled once
        if (flag & PendingInsert) {
            actions.push_back({Kind::InsertServer, input.local[li].uuid, li, -1});
            continue;
        }
        actions.push_back({Kind::RemoveLocal, input.local[li].uuid, li, -1});
        if (flag & PendingEdit)
            clearMark(input.local[li].uuid); // deleted on the server: the deletion wins
    }

    // Marks that nothing is left to act on: a delete the server confirmed, an insert whose record
    // left the box.
    auto onServer = [&](const QString &uuid) { return markedOnServer.contains(uuid) || input.serverUndecoded.contains(uuid); };
    for (const QString &uuid : input.pendingDeletes) {
        if (!onServer(uuid))
            clearMark(uuid);
    }
    for (const QString &uuid : input.pendingInserts) {
        if (!onServer(uuid) && localIndex.find(uuid) < 0)
            clearMark(uuid);
    }
    for (const QString &uuid : input.pendingEdits) {
        if (localIndex.find(uuid) < 0)
            clearMark(uuid);
    }
    return actions;
}
