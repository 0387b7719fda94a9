#pragma once

#include "platform/vl_freed_memory.h"
#include "platform/vl_worker_pool.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QCoroTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Work too long for the window's thread (decoding a company's list, planning a sync) runs on a
// worker and is awaited. `work` is moved to the worker and let go of there, with everything it
// holds (a parsed answer, say); its result is moved back, never copied, and what it throws is
// thrown to the awaiting coroutine as it was thrown.
template<typename Work>
QCoro::Task<std::invoke_result_t<Work &>> vlOnWorker(Work work)
{
    using T = std::invoke_result_t<Work &>;
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    QFuture<void> running = QtConcurrent::run(&vlWorkerPool(), [outcome, work = std::move(work)]() mutable {
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    co_await running;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

// Lets go of a large value (a replaced list of records) on a worker: freeing 100,000 records takes
// longer than the window's thread may be busy at a stretch.
template<typename T>
void vlFreeOnWorker(T value)
{
    // Nothing awaits it: the value is gone once the worker ran.
    static_cast<void>(QtConcurrent::run(&vlWorkerPool(), [value = std::move(value)] {}));
}

// Give-backs whose value is not yet gone; the last one to end gives the memory back.
inline std::atomic<int> vlGiveBacksUnderWay{0};

// Ends a give-back counted in vlGiveBacksUnderWay, on the worker that let go of its memory.
inline void vlGiveBackEnded()
{
    // A sign-out lets go of several lists at once. Trimming holds each of glibc's arenas in turn
    // while it hands that arena's free pages back, so a thread that frees into it waits: one trim
    // once the last of them is gone, not one beside each other's frees (trims run side by side
    // wait on each other and leave behind what was freed after them).
    if (vlGiveBacksUnderWay.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    vlTrimFreedMemory();
}

// vlFreeOnWorker, and the memory the value held goes back to the system once it is gone: glibc
// keeps freed memory for the process otherwise (a sign-out lets go of a company's lists).
template<typename T>
void vlGiveBackOnWorker(T value)
{
    // At the process's end the workers may be gone: the value goes here, with the process.
    QThreadPool *workers = QCoreApplication::instance() ? &vlWorkerPool() : nullptr;
    if (!workers)
        return;
    vlGiveBacksUnderWay.fetch_add(1, std::memory_order_acq_rel);
    static_cast<void>(QtConcurrent::run(workers, [value = std::move(value)]() mutable {
        { const T gone = std::move(value); }
        vlGiveBackEnded();
    }));
}

// Lets the event loop run (paint, input, timers) between slices of work on the window's thread.
inline QCoro::Task<> vlYield()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

// Runs `work` in a later turn, after the paint and input already waiting, unless `context` is
// gone by then. A timer of no delay, not a queued call: queued calls run in the same pass over
// the posted events as the paint the current turn asked for, so the window had no turn between.
template <typename F>
void vlInNextTurn(QObject *context, F work)
{
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [timer, work = std::move(work)]() mutable {
        timer->deleteLater();
        work();
    });
    timer->start(0);
}
