#include "platform/vl_async.h"

#include "platform/vl_logging.h"

#include <QCoroTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <map>
#include <memory>

namespace {

// The detached tasks still running, by the number each got at its start (so in start order).
class RunningTasks {
public:
    quint64 add(const QString &what)
    {
        const QMutexLocker locked(&m_lock);
        m_names.emplace(++m_last, what);
        return m_last;
    }
    void remove(quint64 id)
    {
        const QMutexLocker locked(&m_lock);
        m_names.erase(id);
    }
    int count()
    {
        const QMutexLocker locked(&m_lock);
        return int(m_names.size());
    }
    QStringList names()
    {
        const QMutexLocker locked(&m_lock);
        QStringList all;
        for (const auto &[id, name] : m_names)
            all << name;
        return all;
    }

private:
    QMutex m_lock;
    std::map<quint64, QString> m_names;
    quint64 m_last = 0;
};

RunningTasks &running()
{
    static RunningTasks tasks;
    return tasks;
}

QCoro::Task<> guarded(QCoro::Task<> task, QString what, quint64 id)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcTasks).noquote() << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcTasks).noquote() << what << "failed";
    }
    running().remove(id);
}

void stepFrom(QPointer<QObject> context, int index, int count, std::shared_ptr<const std::function<void(int)>> step)
{
    // A timer, not a posted call: the paint and the input queued meanwhile come first.
    QTimer::singleShot(std::chrono::milliseconds(10), context, [context, index, count, step] {
        if (!context || index >= count)
            return;
        (*step)(index);
        stepFrom(context, index + 1, count, step);
    });
}

} // namespace

void vlStepsApart(QObject *context, int count, std::function<void(int)> step)
{
    stepFrom(context, 0, count, std::make_shared<const std::function<void(int)>>(std::move(step)));
}

void vlStartDetached(QCoro::Task<> task, const QString &what)
{
    const quint64 id = running().add(what);
    // A dropped QCoro task keeps running and frees itself when it finishes.
    auto wrapper = guarded(std::move(task), what, id);
    Q_UNUSED(wrapper);
}

QCoro::Task<bool> vlWaitAtMost(QCoro::Task<> task, int limitMs, const QString &what)
{
    // One timer wakes the wait: at the limit, or at once when the task ends first.
    struct Race {
        QTimer wake;
        bool ended = false;
    };
    const auto race = std::make_shared<Race>();
    race->wake.setSingleShot(true);
    race->wake.start(limitMs);
    vlStartDetached([](QCoro::Task<> task, std::shared_ptr<Race> race) -> QCoro::Task<> {
        struct Ends {
            Race &race;
            ~Ends()
            {
                race.ended = true;
                race.wake.start(0);
            }
        } ends{*race};
        co_await std::move(task);
    }(std::move(task), race), what);
    // The timer runs here (to the limit, or to 0 once the task ended), so awaiting it waits for its
    // timeout. It is awaited itself, not through its timeout signal: QCoro's signal awaiter binds a
    // reference to the signal's private argument, which Qt passes as a null pointer.
    co_await race->wake;
    race->wake.stop();
    co_return race->ended;
}

int vlDetachedRunning()
{
    return running().count();
}

QStringList vlDetachedNames()
{
    return running().names();
}
