#include "controllers/sync/vl_write_queue.h"

#include "platform/vl_signal_or_gone.h"

#include <utility>

VLWriteQueue::Turn::Turn(VLWriteQueue *queue, QString uuid)
    : m_queue(queue)
    , m_uuid(std::move(uuid))
{
}

VLWriteQueue::Turn::Turn(Turn &&other) noexcept
    : m_queue(std::exchange(other.m_queue, nullptr))
    , m_uuid(std::move(other.m_uuid))
{
}

void VLWriteQueue::Turn::end()
{
    VLWriteQueue *queue = std::exchange(m_queue, nullptr);
    if (!queue)
        return;
    const auto line = queue->m_lines.find(m_uuid);
    if (++line->ended == line->taken)
        queue->m_lines.erase(line);
    // Told in a later turn of the event loop: the write that ended finishes what it does with the
    // lists before the next one starts.
    QMetaObject::invokeMethod(queue, [queue, uuid = m_uuid] { emit queue->turnEnded(uuid); }, Qt::QueuedConnection);
}

QCoro::Task<VLWriteQueue::Turn> VLWriteQueue::take(QString uuid)
{
    const quint64 number = m_lines[uuid].taken++;
    const QPointer<VLWriteQueue> alive(this);
    while (m_lines.value(uuid).ended != number) {
        // A queue let go of with its list while a write waits ends the wait too: the write's
        // task ends (its caller finds its list gone) instead of waiting for ever.
        co_await vlSignalOrGone(this, &VLWriteQueue::turnEnded);
        if (!alive)
            co_return Turn(nullptr, std::move(uuid));
    }
    co_return Turn(this, std::move(uuid));
}
