#pragma once

#include "controllers/sync/vl_list_controller_base.h"

#include <QPointer>

// Counts a read of the box in its list controller's `reads` while it runs. A page waits for the
// first read only (`boxInList`: the local list already holds the box, read once and followed
// since): it hears when that read starts and ends, and nothing of later reads. Nothing is touched
// once the controller is gone.
class VLBoxReading {
public:
    VLBoxReading(VLListControllerBase *owner, int &reads, const bool &boxInList)
        : m_owner(owner)
        , m_reads(reads)
        , m_boxInList(boxInList)
    {
        if (m_reads++ == 0 && !m_boxInList)
            emit m_owner->loadStateChanged();
    }
    // A read that set the list told the views so; one that did not (it failed) ends the wait.
    ~VLBoxReading()
    {
        if (m_owner && --m_reads == 0 && !m_boxInList)
            emit m_owner->loadStateChanged();
    }
    VLBoxReading(const VLBoxReading &) = delete;
    VLBoxReading &operator=(const VLBoxReading &) = delete;

private:
    QPointer<VLListControllerBase> m_owner;
    int &m_reads;
    const bool &m_boxInList;
};
