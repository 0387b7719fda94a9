#pragma once

#include "models/vl_timestamp.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// One record as the planner sees it: its id and its last-change stamp.
struct VLSyncEntry {
    QString uuid;
    VLTimestamp stamp;
};

// What a sync starts from: the box, the server list (none when it could not be loaded), the
// uuids the server holds but that did not decode, and the pending marks of this device.
struct VLSyncInput {
    std::vector<VLSyncEntry> local;
    std::optional<std::vector<VLSyncEntry>> server;
    QSet<QString> serverUndecoded;
    QSet<QString> pendingInserts;
    QSet<QString> pendingDeletes;
    // Records edited on this device that the server has not taken yet (no insert or delete mark).
    QSet<QString> pendingEdits;
};

// One step of a sync. `local` and `server` index the input's lists (-1: not involved).
struct VLSyncAction {
    enum class Kind {
        WriteLocal,   // put the server copy into the box
        RemoveLocal,  // drop the box copy: the record was deleted on the server
        SendEdit,     // the box copy is newer: update the server (stored = server, edited = box)
        InsertServer, // created on this device and not yet on the server
        DeleteServer, // deleted on this device and still on the server
        ClearMark,    // the server confirmed an insert, a delete or an edit (its answer lost),
                      // or holds a later copy than the edit
    };
    Kind kind;
    QString uuid;
    int local = -1;
    int server = -1;

    bool operator==(const VLSyncAction &) const = default;
};

// Merges a box with the server by uuid and stamp. Pure: no store, no server, no event loop.
// Linear in the number of records (hash lookups by uuid).
class VLSyncPlanner {
public:
    // The later stamp wins, compared to the microsecond; equal stamps rewrite the box with the
    // server copy and send nothing. A local-only record is inserted on the server only when it
    // carries a pending insert, else it was deleted there and leaves the box. A server-only
    // record with a pending delete is deleted on the server, else copied into the box. A failed
    // server load plans nothing; an undecodable server row touches neither copy. An edit mark
    // goes once the server holds the edit or a later copy, or no longer holds the record.
    static std::vector<VLSyncAction> plan(const VLSyncInput &input);
};
