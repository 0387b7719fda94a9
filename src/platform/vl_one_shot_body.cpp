/*
 * Serves a byte array front to back and refuses to rewind once m_pos has moved.
 */
#include "platform/vl_one_shot_body.h"

#include <cstring>
#include <utility>

VLOneShotBody::VLOneShotBody(QByteArray data, QObject *parent)
    : QIODevice(parent)
    , m_data(std::move(data))
{
    open(QIODevice::ReadOnly);
}

qint64 VLOneShotBody::bytesAvailable() const
{
    return m_data.size() - m_pos + QIODevice::bytesAvailable();
}

bool VLOneShotBody::reset()
{
    return m_pos == 0 && QIODevice::reset();
}

qint64 VLOneShotBody::readData(char *data, qint64 maxSize)
{
    // With 10 bytes held and m_pos at 8, a request for 4 yields 2, the next one 0.
    const qint64 n = qMin(maxSize, qint64(m_data.size()) - m_pos);
    if (n <= 0)
        return n == 0 ? 0 : -1;
    std::memcpy(data, m_data.constData() + m_pos, size_t(n));
    m_pos += n;
    return n;
}
