/*
 * Copies of a result and their awaiters share one state, so a value set before or after the await
 * begins reaches the opener.
 */
#include "navigation/vl_route_result.h"

#include <QCoreApplication>
#include <QMetaObject>

VLRouteResult::VLRouteResult()
    : m_state(std::make_shared<VLRouteResultState>())
{
}

void VLRouteResult::complete(const QVariant &value)
{
    // An invalid QVariant also fills the optional, so closing without a result still counts as
    // completed.
    if (m_state->value)
        return;
    m_state->value = value;
    // Emptying the handle first means the coroutine is queued for resumption only once.
    if (auto waiter = std::exchange(m_state->waiter, {})) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); },
                                  Qt::QueuedConnection);
    }
}

bool VLRouteResult::isCompleted() const
{
    return m_state->value.has_value();
}

bool VLRouteResult::Awaiter::await_ready() const noexcept
{
    return state->value.has_value();
}

void VLRouteResult::Awaiter::await_suspend(std::coroutine_handle<> waiter) noexcept
{
    state->waiter = waiter;
}

QVariant VLRouteResult::Awaiter::await_resume()
{
    return state->value.value_or(QVariant());
}
