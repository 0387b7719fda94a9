#include "controllers/sync/vl_sync_planner.h"

#include <QHash>

std::vector<VLSyncAction> VLSyncPlanner::plan(const VLSyncInput &input)
{
    using Kind = VLSyncAction::Kind;
    std::vector<VLSyncAction> actions;
    if (!input.server)
        return actions;
    const std::vector<VLSyncEntry> &server = *input.server;

    // A box never repeats a key and a server list should not repeat a uuid; where one does, its
    // first occurrence is the record and the others are ignored.
    QHash<QString, int> localIndex;
    localIndex.reserve(int(input.local.size()));
    for (int i = 0; i < int(input.local.size()); ++i) {
        if (!localIndex.contains(input.local[i].uuid))
            localIndex.insert(input.local[i].uuid, i);
    }
    QHash<QString, int> serverIndex;
    serverIndex.reserve(int(server.size()));
    for (int i = 0; i < int(server.size()); ++i) {
        if (!serverIndex.contains(server[i].uuid))
            serverIndex.insert(server[i].uuid, i);
    }
    QSet<QString> onServer = input.serverUndecoded;
    onServer.reserve(int(server.size() + input.serverUndecoded.size()));
    for (const VLSyncEntry &s : server)
        onServer.insert(s.uuid);

    QSet<QString> cleared;
    auto clearMark = [&](const QString &uuid) {
        if (!cleared.contains(uuid)) {
            cleared.insert(uuid);
            actions.push_back({Kind::ClearMark, uuid});
        }
    };

    for (int si = 0; si < int(server.size()); ++si) {
        const VLSyncEntry &s = server[si];
        if (serverIndex.value(s.uuid) != si)
            continue;
        const auto found = localIndex.constFind(s.uuid);
        const int li = found == localIndex.cend() ? -1 : found.value();
        if (input.pendingDeletes.contains(s.uuid)) {
            // Deleted here: the deletion wins over any copy.
            actions.push_back({Kind::DeleteServer, s.uuid, li, si});
            if (li >= 0)
                actions.push_back({Kind::RemoveLocal, s.uuid, li, si});
            continue;
        }
        if (input.pendingInserts.contains(s.uuid))
            clearMark(s.uuid); // the insert arrived; its answer was lost
        if (li < 0) {
            actions.push_back({Kind::WriteLocal, s.uuid, -1, si});
            continue;
        }
        const VLTimestamp &localStamp = input.local[li].stamp;
        if (localStamp > s.stamp)
            actions.push_back({Kind::SendEdit, s.uuid, li, si});
        else
            actions.push_back({Kind::WriteLocal, s.uuid, li, si});
    }

    for (int li = 0; li < int(input.local.size()); ++li) {
        const QString &uuid = input.local[li].uuid;
        if (onServer.contains(uuid)) {
            if (input.pendingInserts.contains(uuid))
                clearMark(uuid);
            continue;
        }
        if (localIndex.value(uuid) != li)
            continue;
        if (input.pendingInserts.contains(uuid))
            actions.push_back({Kind::InsertServer, uuid, li, -1});
        else
            actions.push_back({Kind::RemoveLocal, uuid, li, -1});
    }

    // Marks that nothing is left to act on: a delete the server confirmed, an insert whose record
    // left the box.
    for (const QString &uuid : input.pendingDeletes) {
        if (!onServer.contains(uuid))
            clearMark(uuid);
    }
    for (const QString &uuid : input.pendingInserts) {
        if (!onServer.contains(uuid) && !localIndex.contains(uuid))
            clearMark(uuid);
    }
    return actions;
}
