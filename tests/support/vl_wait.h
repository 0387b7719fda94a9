#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// Waits for a task in a nested event loop, for tests only. Unlike QCoro::waitFor it passes the
// task's exception on (QCoro::waitFor never returns when the task throws) and gives up after a
// time limit, so a hang fails the test instead of stalling the run.
namespace vl_wait_detail {
template<typename T>
struct State {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};
struct VoidState {
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};

template<typename S>
void runLoop(const std::shared_ptr<S> &state, int timeoutMs)
{
    if (state->done)
        return;
    QEventLoop loop;
    state->loop = &loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    state->loop = nullptr;
    if (!state->done)
        throw std::runtime_error("the awaited task did not finish within " + std::to_string(timeoutMs) + " ms");
}
} // namespace vl_wait_detail

template<typename T>
T vlWaitFor(QCoro::Task<T> task, int timeoutMs = 30000)
{
    auto state = std::make_shared<vl_wait_detail::State<T>>();
    auto runner = [](QCoro::Task<T> t, std::shared_ptr<vl_wait_detail::State<T>> s) -> QCoro::Task<> {
        try {
            s->value.emplace(co_await std::move(t));
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
        if (s->loop)
            s->loop->quit();
    };
    auto running = runner(std::move(task), state);
    vl_wait_detail::runLoop(state, timeoutMs);
    if (state->error)
        std::rethrow_exception(state->error);
    return std::move(*state->value);
}

inline void vlWaitFor(QCoro::Task<void> task, int timeoutMs = 30000)
{
    auto state = std::make_shared<vl_wait_detail::VoidState>();
    auto runner = [](QCoro::Task<void> t, std::shared_ptr<vl_wait_detail::VoidState> s) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
        if (s->loop)
            s->loop->quit();
    };
    auto running = runner(std::move(task), state);
    vl_wait_detail::runLoop(state, timeoutMs);
    if (state->error)
        std::rethrow_exception(state->error);
}
