#pragma once

#include "models/vl_record_list.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What a change does to the record's pending mark (kept beside the box, written with it).
enum class VLPendingMark {
    Keep,   // leave any mark as it is
    Insert, // created on this device; the server has not confirmed it yet
    Delete, // deleted on this device; the server has not confirmed it yet
    Edit,   // edited on this device (a record the server has); the server has not taken it yet
    Clear,  // the server confirmed it
};

struct VLPendingMarks {
    QSet<QString> inserts;
    QSet<QString> deletes;
    QSet<QString> edits;
};

// The box as read: every entry that decoded, in ascending key order, and the keys that did not.
template<typename R>
struct VLLocalList {
    VLRecordList<R> records;
    QStringList undecoded;
};

// One change of a batch: put a record, remove an entry or only set a mark.
template<typename R>
struct VLLocalChange {
    enum class Op { Put, Remove, MarkOnly };
    Op op = Op::MarkOnly;
    QString uuid;
    std::optional<R> record;
    VLPendingMark mark = VLPendingMark::Keep;

    static VLLocalChange put(R record, VLPendingMark mark = VLPendingMark::Keep)
    {
        QString uuid = record.uuid;
        return {Op::Put, std::move(uuid), std::move(record), mark};
    }
    static VLLocalChange remove(QString uuid, VLPendingMark mark = VLPendingMark::Keep)
    {
        return {Op::Remove, std::move(uuid), std::nullopt, mark};
    }
    static VLLocalChange markOnly(QString uuid, VLPendingMark mark)
    {
        return {Op::MarkOnly, std::move(uuid), std::nullopt, mark};
    }
};

// Records added to a box by a fill: as a read of the box gives them back (the same handles where
// stored unchanged), and the uuids the box held already and kept.
template<typename R>
struct VLAddedToBox {
    VLRecordList<R> records;
    std::vector<QString> present;
};

// The local store of one kind of list record (roles, users, clients, customers): its box and its
// pending marks. Every call is synchronous and completes when written; a failing store throws
// VLBoxError. A batch is one transaction: all of it lands or none. readAll() may be called from a
// worker thread.
template<typename R>
class VLLocalListRepositoryInterface {
public:
    virtual ~VLLocalListRepositoryInterface() = default;

    VLLocalList<R> readAll() const { return readAll({}); }
    // readAll, keeping for each entry equal to the record `known(uuid)` points to that record's
    // handle and letting go of the decoded copy at once: a read beside lists that hold the same
    // records needs no second copy of them. `known` may be called from several threads at once.
    virtual VLLocalList<R> readAll(const std::function<const std::shared_ptr<const R> *(const QString &uuid)> &known) const = 0;
    // None when the key is absent or its entry does not decode.
    virtual std::optional<R> read(const QString &uuid) const = 0;
    virtual VLPendingMarks pendingMarks() const = 0;
    // The mark of one uuid (Keep when it has none), without reading every mark.
    virtual VLPendingMark pendingMark(const QString &uuid) const
    {
        const VLPendingMarks marks = pendingMarks();
        return marks.inserts.contains(uuid) ? VLPendingMark::Insert
             : marks.deletes.contains(uuid) ? VLPendingMark::Delete
             : marks.edits.contains(uuid)   ? VLPendingMark::Edit
                                            : VLPendingMark::Keep;
    }
    virtual void apply(const std::vector<VLLocalChange<R>> &changes) = 0;
    // Adds the records the box holds no entry for (a first fill from the server's list) in few
    // large transactions, with no marks; an entry there already stays as it is. May be called
    // from a worker thread. Throws as apply() does; the records written before stay.
    virtual VLAddedToBox<R> addAbsent(typename VLRecordList<R>::Handles records) = 0;
    // The record as a read of the box gives it back once it is written (what the box does not
    // keep is gone), so a list can follow a write without reading the box again.
    virtual R asStored(const R &record) const { return record; }
};
