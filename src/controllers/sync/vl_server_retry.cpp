#include "controllers/sync/vl_server_retry.h"

#include "platform/vl_async.h"

#include <QPointer>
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

VLServerRetry::~VLServerRetry()
{
    delete m_timer;
}

void VLServerRetry::follow()
{
    m_failed = true;
    if (m_trying || m_timer->isActive())
        return;
    m_timer->start(m_waits.next());
}

void VLServerRetry::tryBegins()
{
    m_timer->stop();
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
        m_timer->start(m_waits.next());
    else
        m_waits.reset();
}
