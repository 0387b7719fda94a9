#include "controllers/sync/vl_server_retry.h"

#include "platform/vl_async.h"

#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// While a sign-out holds the list, how soon the changes that came due look again whether the hold
// has ended.
constexpr qint64 kHeldRecheckMs = 1000;

} // namespace

VLServerRetry::VLServerRetry(QObject *owner, std::function<QCoro::Task<Try>()> again, QRandomGenerator *generator)
    : m_owner(owner)
    , m_again(std::move(again))
    , m_timer(new QTimer(owner))
    , m_generator(generator)
{
    m_clock.start();
    m_timer->setObjectName(QStringLiteral("vlServerRetry"));
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, owner, [this] {
        vlStartDetached(tryAgain(), QStringLiteral("try again what the server did not take"));
    });
}

void VLServerRetry::follow(const QString &change)
{
    auto at = m_failing.find(change);
    if (at == m_failing.end())
        at = m_failing.insert(change, Change(VLBackOff::forServerRetries(m_generator)));
    const qint64 now = m_clock.elapsed();
    step(*at, now);
    armEarliest(now);
}

void VLServerRetry::settled(const QString &change)
{
    if (m_failing.remove(change) > 0)
        armEarliest(m_clock.elapsed());
}

void VLServerRetry::tryBegins()
{
    const auto at = m_failing.find(QString());
    if (at == m_failing.end())
        return;
    at->due = true;
    armEarliest(m_clock.elapsed());
}

bool VLServerRetry::leftForLater(const QString &change) const
{
    if (!m_trying)
        return false;
    const auto at = m_failing.constFind(change);
    return at != m_failing.cend() && !at->due;
}

void VLServerRetry::step(Change &change, qint64 now)
{
    change.due = false;
    const int wait = change.waits.next();
    if (m_trying)
        change.waitAfterTry = wait;
    else
        change.dueAt = now + wait;
}

void VLServerRetry::armEarliest(qint64 now)
{
    if (m_trying || !m_timer)
        return;
    qint64 earliest = std::numeric_limits<qint64>::max();
    for (const Change &change : std::as_const(m_failing)) {
        if (!change.due)
            earliest = std::min(earliest, change.dueAt);
    }
    if (earliest == std::numeric_limits<qint64>::max()) {
        m_timer->stop();
        return;
    }
    // Started again only for an earlier turn: a wait under way is not made to begin again.
    if (m_timer->isActive() && m_armedFor == earliest)
        return;
    m_armedFor = earliest;
    m_timer->start(int(std::max<qint64>(0, earliest - now)));
}

QCoro::Task<> VLServerRetry::tryAgain()
{
    const QPointer<QObject> alive(m_owner);
    // Due: the changes whose turn the timer was started for, and those before it (also when the
    // timer was made to end early).
    for (Change &change : m_failing) {
        if (change.dueAt <= m_armedFor)
            change.due = true;
    }
    m_trying = true;
    const Try tried = co_await m_again();
    if (!alive)
        co_return;
    m_trying = false;
    const qint64 now = m_clock.elapsed();
    switch (tried) {
    case Try::Ended:
        m_failing.clear();
        break;
    case Try::Held:
        // Nothing was sent: no try in vain, the same turn once the hold has ended.
        for (Change &change : m_failing) {
            if (change.due) {
                change.due = false;
                change.dueAt = now + kHeldRecheckMs;
            }
        }
        break;
    case Try::Loaded:
    case Try::NotLoaded:
        // A due change the try neither settled nor followed (the list did not load, or its record
        // was busy with another write) was not taken by it either.
        for (Change &change : m_failing) {
            if (change.due)
                step(change, now);
        }
        break;
    }
    for (Change &change : m_failing) {
        if (change.waitAfterTry)
            change.dueAt = now + *std::exchange(change.waitAfterTry, std::nullopt);
    }
    armEarliest(now);
}
