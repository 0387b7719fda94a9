#pragma once

#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// What tests read from and write into a record box, through the box's own repository
// (VLUserLocalDBRepository, VLClientLocalDBRepository, ...).
namespace vl_box_rows {

// The uuids marked as inserted (or deleted) on this device and not yet confirmed, sorted.
template<typename Repository>
QStringList pendingInserts()
{
    QStringList out = Repository().pendingMarks().inserts.values();
    out.sort();
    return out;
}

template<typename Repository>
QStringList pendingDeletes()
{
    QStringList out = Repository().pendingMarks().deletes.values();
    out.sort();
    return out;
}

// The mark a test names: "insert", "delete"; none leaves the mark as it is.
inline VLPendingMark markNamed(const char *name)
{
    if (name && QByteArray(name) == "insert")
        return VLPendingMark::Insert;
    if (name && QByteArray(name) == "delete")
        return VLPendingMark::Delete;
    return VLPendingMark::Keep;
}

// Writes box entries (and their mark) in one transaction, as a device would have left them.
template<typename Repository, typename R>
void putInBox(const std::vector<R> &records, VLPendingMark mark = VLPendingMark::Keep)
{
    std::vector<VLLocalChange<R>> changes;
    changes.reserve(records.size());
    for (const R &record : records)
        changes.push_back(VLLocalChange<R>::put(record, mark));
    Repository().apply(changes);
}

} // namespace vl_box_rows
