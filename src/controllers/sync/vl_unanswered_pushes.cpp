/*
 * Keeps one retry going for unanswered pushes: follow() arms a single-shot timer, whose timeout
 * runs syncAgain(), which may arm it again. The flags and the timer's state keep these syncs from
 * overlapping.
 */
#include "controllers/sync/vl_unanswered_pushes.h"

#include "platform/vl_async.h"

#include <QPointer>

VLUnansweredPushes::VLUnansweredPushes(QObject *owner, std::function<QCoro::Task<bool>()> sync,
                                       std::function<bool()> offlineMode)
    : m_owner(owner)
    , m_sync(std::move(sync))
    , m_offlineMode(std::move(offlineMode))
    , m_waits(VLBackOff::forListLoads())
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, owner, [this] {
        vlStartDetached(syncAgain(), QStringLiteral("sync after pushes the server left unanswered"));
    });
}

void VLUnansweredPushes::follow()
{
    m_unanswered = true;
    if (!m_offlineMode() || m_syncing || m_timer.isActive())
        return;
    m_timer.start(m_waits.next());
}

QCoro::Task<> VLUnansweredPushes::syncAgain()
{
    const QPointer<QObject> alive(m_owner);
    // Cleared before the sync starts, so a follow() that arrives while it runs sets it again and
    // earns another wait, even if the list loaded.
    m_unanswered = false;
    m_syncing = true;
    const bool loaded = co_await m_sync();
    // The members may have gone with the owner during the wait, so none is touched before this
    // check.
    if (!alive)
        co_return;
    m_syncing = false;
    if (!m_offlineMode())
        co_return;
    // The server answered the list and took or refused every push: the next silence starts from
    // the first wait again.
    if (m_unanswered || !loaded)
        m_timer.start(m_waits.next());
    else
        m_waits.reset();
}
