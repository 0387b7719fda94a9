#pragma once

#include "models/vl_record_list.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// The records a list controller holds already, for a read of the same list: each record read that
// equals the known record with its uuid is let go of at once and the known one stands for it, so
// reading a company's list again never holds a second copy of the records that did not change.
// Usable from any thread (records in a list never change); the uuid index is made on first use,
// on the thread that reads.
template<typename R>
class VLKnownRecords {
public:
    using Handle = typename VLRecordList<R>::Handle;
    using Handles = typename VLRecordList<R>::Handles;
    using Snapshot = typename VLRecordList<R>::Snapshot;

    VLKnownRecords() = default;
    // For a uuid in several lists, the first list's first record is the one that stands. Taking
    // snapshots costs nothing: a read that fails before its first row never touches a record.
    explicit VLKnownRecords(std::vector<Snapshot> lists)
        : m_known(std::make_shared<Known>())
    {
        m_known->lists = std::move(lists);
    }

    // `read`, or the known record equal to it.
    Handle standFor(Handle read) const
    {
        if (!m_known || !read)
            return read;
        std::call_once(m_known->indexed, [known = m_known.get()] {
            std::size_t count = 0;
            for (const Snapshot &list : known->lists)
                count += list ? list->size() : 0;
            known->byUuid.reserve(qsizetype(count));
            for (const Snapshot &list : known->lists) {
                if (!list)
                    continue;
                for (const Handle &handle : *list)
                    if (!known->byUuid.contains(handle->uuid))
                        known->byUuid.insert(handle->uuid, &handle);
            }
        });
        const auto at = m_known->byUuid.constFind(read->uuid);
        if (at != m_known->byUuid.cend() && **at.value() == *read)
            return *at.value();
        return read;
    }

private:
    struct Known {
        std::vector<Snapshot> lists;
        QHash<QString, const Handle *> byUuid;
        std::once_flag indexed;
    };
    std::shared_ptr<Known> m_known;
};
