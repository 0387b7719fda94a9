#pragma once

#include "controllers/sync/vl_list_controller_base.h"

#include <QPointer>

// Counts a read of the box in its list controller's `reads` while it runs; a page waiting for the
// first read (the list does not hold the box yet: `held`) hears when reading starts and ends.
// Nothing is touched once the controller is gone.
class VLBoxReading {
public:
    VLBoxReading(VLListControllerBase *owner, int &reads, const bool &held)
        : m_owner(owner)
        , m_reads(reads)
        , m_held(held)
    {
        if (m_reads++ == 0 && !m_held)
            emit m_owner->loadStateChanged();
    }
    // A read that set the list told the views so; one that did not (it failed) ends the wait.
    ~VLBoxReading()
    {
        if (m_owner && --m_reads == 0 && !m_held)
            emit m_owner->loadStateChanged();
    }
    VLBoxReading(const VLBoxReading &) = delete;
    VLBoxReading &operator=(const VLBoxReading &) = delete;

private:
    QPointer<VLListControllerBase> m_owner;
    int &m_reads;
    const bool &m_held;
};
