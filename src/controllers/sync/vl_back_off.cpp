/*
 * Keeps the base of the next wait, which next() doubles before drawing the current one.
 */
#include "controllers/sync/vl_back_off.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

// m_lastMs and m_baseMs read m_firstMs, so it must stay declared before them.
VLBackOff::VLBackOff(int firstMs, int lastMs, double lowest, QRandomGenerator *generator)
    : m_firstMs(std::max(1, firstMs))
    , m_lastMs(std::max(m_firstMs, lastMs))
    , m_lowest(std::clamp(lowest, 0.0, 1.0))
    , m_generator(generator)
    , m_baseMs(m_firstMs)
{
}

VLBackOff VLBackOff::forRecordLookUps()
{
    return VLBackOff(1000, 5000);
}

VLBackOff VLBackOff::forServerRetries(QRandomGenerator *generator)
{
    return VLBackOff(2000, 60000, 0.5, generator);
}

int VLBackOff::next()
{
    const int base = m_baseMs;
    // Doubled in 64 bits so it cannot overflow before the cap: 32000 becomes 60000, not 64000.
    m_baseMs = int(std::min<qint64>(2 * qint64(m_baseMs), m_lastMs));
    if (m_lowest >= 1.0)
        return base;
    QRandomGenerator *generator = m_generator ? m_generator : QRandomGenerator::global();
    const int least = std::max(1, int(std::ceil(m_lowest * base)));
    // The upper bound is exclusive, hence base + 1: base 2000 at 0.5 draws 1000 to 2000.
    return int(generator->bounded(least, base + 1));
}

void VLBackOff::reset()
{
    m_baseMs = m_firstMs;
}
