#include "repositories/api/ftp_service/vl_storage_file_lock.h"

#include <QCoroFuture>
#include <QHash>
#include <QList>
#include <QPromise>

#include <utility>

namespace {

using Turn = std::shared_ptr<QPromise<void>>;

// The files held, each with the takes waiting for it in their order. Never freed: a save still
// on its way when the process ends lets go of its file after the statics are gone.
QHash<QString, QList<Turn>> &heldFiles()
{
    static auto *held = new QHash<QString, QList<Turn>>();
    return *held;
}

void release(const QString &address)
{
    auto held = heldFiles().find(address);
    if (held == heldFiles().end())
        return;
    if (held->isEmpty()) {
        heldFiles().erase(held);
        return;
    }
    // The file passes straight to the next take: nobody else can slip in before it resumes.
    const Turn next = held->takeFirst();
    next->finish();
}

class Holder {
public:
    explicit Holder(QString address)
        : m_address(std::move(address))
    {
    }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    ~Holder() { release(m_address); }

private:
    QString m_address;
};

} // namespace

QCoro::Task<VLStorageFileLock::Hold> VLStorageFileLock::take(QString address)
{
    auto held = heldFiles().find(address);
    if (held == heldFiles().end()) {
        heldFiles().insert(address, {});
    } else {
        const Turn turn = std::make_shared<QPromise<void>>();
        turn->start();
        QFuture<void> ready = turn->future();
        held->append(turn);
        co_await ready;
    }
    co_return std::make_shared<const Holder>(std::move(address));
}

int VLStorageFileLock::waiting(const QString &address)
{
    return int(heldFiles().value(address).size());
}
