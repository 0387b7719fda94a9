#include "controllers/sync/vl_write_queue.h"

#include <QCoroSignal>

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
    while (m_lines.value(uuid).ended != number)
        co_await qCoro(this, &VLWriteQueue::turnEnded);
    co_return Turn(this, std::move(uuid));
}
