#pragma once

#include <QVariant>

#include <coroutine>
#include <memory>
#include <optional>

// The result a page or dialog hands back when it leaves the stack, awaited by whoever opened it.
// Completion resumes the waiting coroutine from the event loop, never from inside the call that
// closed the page, so the opener's code does not run in the middle of a navigation.
class VLRouteResult {
public:
    VLRouteResult();

    // Sets the result once; later calls are ignored.
    void complete(const QVariant &value);
    bool isCompleted() const;

    struct Awaiter {
        std::shared_ptr<struct VLRouteResultState> state;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter) noexcept;
        QVariant await_resume();
    };
    Awaiter awaiter() const noexcept { return Awaiter{m_state}; }

private:
    std::shared_ptr<struct VLRouteResultState> m_state;
};

struct VLRouteResultState {
    std::optional<QVariant> value;
    std::coroutine_handle<> waiter;
};
