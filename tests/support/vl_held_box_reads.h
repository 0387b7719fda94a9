#pragma once

#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <memory>

// Holds the reads of a whole box until the test lets them go, so a test sees what a list shows
// while its box is still being read (a company's box takes seconds). The read waits on the worker
// that runs it; the window's thread goes on. Open the gate on every way out of the test
// (qScopeGuard), or the worker waits for ever.
class VLBoxReadGate {
public:
    void open()
    {
        const QMutexLocker lock(&m_mutex);
        m_open = true;
        m_opened.wakeAll();
    }
    // Reads that have reached the box and wait.
    int waiting() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_waiting;
    }
    void pass()
    {
        QMutexLocker lock(&m_mutex);
        ++m_waiting;
        while (!m_open)
            m_opened.wait(&m_mutex);
        --m_waiting;
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_opened;
    bool m_open = false;
    int m_waiting = 0;
};

// The box repository `Real` (VLCustomerLocalDBRepository, ...) of records R behind `Interface`,
// its reads of the whole box held by a gate; everything else as the real one does it.
template<typename R, typename Interface, typename Real>
class VLHeldBoxReads final : public Interface {
public:
    explicit VLHeldBoxReads(std::shared_ptr<VLBoxReadGate> gate)
        : m_gate(std::move(gate))
    {
    }

    using Interface::readAll;
    VLLocalList<R> readAll(const std::function<const std::shared_ptr<const R> *(const QString &uuid)> &known) const override
    {
        m_gate->pass();
        return m_real.readAll(known);
    }
    std::optional<R> read(const QString &uuid) const override { return m_real.read(uuid); }
    VLPendingMarks pendingMarks() const override { return m_real.pendingMarks(); }
    VLPendingMark pendingMark(const QString &uuid) const override { return m_real.pendingMark(uuid); }
    void apply(const std::vector<VLLocalChange<R>> &changes) override { m_real.apply(changes); }
    VLAddedToBox<R> addAbsent(typename VLRecordList<R>::Handles records) override
    {
        return m_real.addAbsent(std::move(records));
    }
    R asStored(const R &record) const override { return m_real.asStored(record); }

private:
    std::shared_ptr<VLBoxReadGate> m_gate;
    Real m_real;
};
