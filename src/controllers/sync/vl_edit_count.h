#pragma once

#include "controllers/sync/vl_list_controller_base.h"

#include <QHash>
#include <QPointer>
#include <QString>

// Counts an edit of a uuid in its list controller's `counts` while the edit runs; the last one of
// the uuid to end says so (editsFinished), so a reader of the saved copy waits for all of them.
// Nothing is touched once the controller is gone.
class VLEditCount {
public:
    VLEditCount(VLListControllerBase *owner, QHash<QString, int> &counts, QString uuid)
        : m_owner(owner)
        , m_counts(counts)
        , m_uuid(std::move(uuid))
    {
        ++m_counts[m_uuid];
    }
    ~VLEditCount()
    {
        if (!m_owner || --m_counts[m_uuid] > 0)
            return;
        m_counts.remove(m_uuid);
        emit m_owner->editsFinished(m_uuid);
    }
    VLEditCount(const VLEditCount &) = delete;
    VLEditCount &operator=(const VLEditCount &) = delete;

private:
    QPointer<VLListControllerBase> m_owner;
    QHash<QString, int> &m_counts;
    QString m_uuid;
};
