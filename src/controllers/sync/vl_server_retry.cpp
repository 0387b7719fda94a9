#include "controllers/sync/vl_server_retry.h"

#include "platform/vl_async.h"

#include <QTimer>

VLServerRetry::VLServerRetry(QObject *owner, std::function<QCoro::Task<bool>()> again, QRandomGenerator *generator)
    : m_owner(owner)
    , m_again(std::move(again))
    , m_timer(new QTimer(owner))
    , m_waits(VLBackOff::forServerRetries(generator))
{
    m_timer->setObjectName(QStringLiteral("vlServerRetry"));
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, owner, [this] {
        vlStartDetached(tryAgain(), QStringLiteral("try again what the server did not take"));
    });
}

void VLServerRetry::follow(const QString &change)
{
    m_failed = true;
    if (!m_failing.contains(change)) {
        m_failing.insert(change);
        // A new failure is not kept waiting for the turn of those that kept failing.
        m_waits.reset();
        if (!m_trying && m_timer && m_timer->isActive()) {
            const int first = m_waits.next();
            if (m_timer->remainingTime() > first)
                startWait(first);
            return;
        }
    }
    if (m_trying || !m_timer || m_timer->isActive())
        return;
    startWait(m_waits.next());
}

void VLServerRetry::succeeded(const QString &change)
{
    m_failing.remove(change);
    m_waits.reset();
}

void VLServerRetry::tryBegins()
{
    if (m_timer)
        m_timer->stop();
}

void VLServerRetry::startWait(int ms)
{
    if (m_timer)
        m_timer->start(ms);
}

QCoro::Task<> VLServerRetry::tryAgain()
{
    const QPointer<QObject> alive(m_owner);
    m_failed = false;
    m_trying = true;
    const bool loaded = co_await m_again();
    if (!alive)
        co_return;
    m_trying = false;
    // The server loaded the list and took every push: the next failure starts from the first
    // wait again.
    if (m_failed || !loaded)
        startWait(m_waits.next());
    else
        m_waits.reset();
}
