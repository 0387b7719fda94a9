#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Waits for a task in a nested event loop, for tests only; use it wherever a test needs a
// task's result (never QCoro::waitFor, which never returns when the task throws or hangs):
//
//   QVERIFY(vlWaitFor(repository.checkForUpdate()));
//   const auto row = vlWaitFor(controller.getRecord(uuid), "the record from the server");
//
// The task's exception is passed on, so QVERIFY_THROWS_EXCEPTION works on it. A task that has
// not finished after `timeoutMs` fails the test at the caller's line, naming what it waited for,
// and ends the run: the unfinished task may still refer to the test's locals, so going on to
// the next test function could crash anywhere. A time-out is never an exception, so it cannot
// pass for an expected failure of the task.
//
// Conditions (a widget appears, a signal came) are waited for with QTRY_VERIFY / QTRY_COMPARE.
inline constexpr int kVLWaitTimeoutMs = 30000;

// Waits until no open dialog is still opening, as a person waits for a dialog to have grown
// before using it; false (and the test fails naming the wait) when one is still opening after
// `timeoutMs`:
//
//   QVERIFY(vlWaitForDialogsOpened());
[[nodiscard]] bool vlWaitForDialogsOpened(int timeoutMs = 5000, const char *file = __builtin_FILE(),
                                          int line = __builtin_LINE());

namespace vl_wait_detail {

template<typename T>
struct Value {
    std::optional<T> value;
};
template<>
struct Value<void> {};

template<typename T>
struct State : Value<T> {
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};

template<typename T>
QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<State<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            state->value.emplace(co_await std::move(task));
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    if (state->loop)
        state->loop->quit();
}

// Reports the time-out as a failure at file:line and ends the process.
[[noreturn]] void timedOut(const char *what, int timeoutMs, const char *file, int line);

} // namespace vl_wait_detail

template<typename T>
T vlWaitFor(QCoro::Task<T> task, const char *what = nullptr, int timeoutMs = kVLWaitTimeoutMs,
            const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    auto state = std::make_shared<vl_wait_detail::State<T>>();
    auto running = vl_wait_detail::run(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        state->loop = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        state->loop = nullptr;
    }
    if (!state->done)
        vl_wait_detail::timedOut(what, timeoutMs, file, line);
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}
