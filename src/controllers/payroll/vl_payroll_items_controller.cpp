#include "controllers/payroll/vl_payroll_items_controller.h"

#include "controllers/sync/vl_follow_settled.h"
#include "controllers/users/vl_users_controller.h"
#include "language/vl_shared_texts.h"
#include "models/vl_model_error.h"
#include "models/vl_payroll_items.h"
#include "models/vl_record_merge.h"
#include "platform/vl_logging.h"
#include "platform/vl_user_messages.h"

#include <exception>

VLPayrollItemsController::VLPayrollItemsController(VLUsersController *users, QString key, QString userUuid,
                                                   QObject *parent)
    : QObject(parent)
    , m_users(users)
    , m_key(std::move(key))
    , m_userUuid(std::move(userUuid))
{
    // A save of this user whose outcome was unknown has settled: the list shows what the server
    // holds, also when the reload after that save went unanswered.
    vlFollowSettled<VLUserModel>(
        this, m_users, [this] { return m_userUuid; }, [this] { return m_user ? &*m_user : nullptr; },
        [this](VLUserModel stored) {
            // A load still on its way is older than this.
            ++m_loadTicket;
            m_user = std::move(stored);
            emit userChanged();
        });
}

QString VLPayrollItemsController::itemChangedText()
{
    return QStringLiteral("This item has changed in the meantime. Nothing was saved.");
}

VLPayrollItemsController::Json VLPayrollItemsController::items() const
{
    return m_user ? VLPayrollItems::read(*m_user, m_key) : Json::array();
}

QCoro::Task<bool> VLPayrollItemsController::load()
{
    if (!m_users || m_userUuid.isEmpty())
        co_return false;
    const QPointer<VLPayrollItemsController> alive(this);
    const quint64 ticket = ++m_loadTicket;
    VLServerRecord<VLUserModel> read;
    try {
        read = co_await m_users->readRecord(m_userUuid);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "user" << m_userUuid << "not loaded:" << e.what();
    }
    if (!alive)
        co_return false;
    std::optional<VLUserModel> &fresh = read.record;
    if (!fresh) {
        m_loadFailure = read.failure;
        co_return false;
    }
    // Only the newest load speaks, and never with a record older than the one shown.
    if (ticket != m_loadTicket || (m_user && fresh->synchronized_in < m_user->synchronized_in))
        co_return true;
    m_user = std::move(fresh);
    emit userChanged();
    co_return true;
}

QCoro::Task<VLWriteOutcome> VLPayrollItemsController::add(Json item)
{
    co_return co_await save([this, item](Json &items) mutable {
        VLPayrollItems::append(items, VLPayrollItems::normalised(m_key, item));
        return true;
    });
}

QCoro::Task<VLWriteOutcome> VLPayrollItemsController::replace(int position, QString id, Json item,
                                                             std::optional<Json> startedFrom)
{
    co_return co_await save([this, position, id, item, startedFrom](Json &items) {
        Json edited = VLPayrollItems::normalised(m_key, item);
        // What the editor left as it was takes the entry's stored value, which may be newer than
        // the one the editor started from.
        if (startedFrom && position >= 0 && std::size_t(position) < items.size())
            edited = VLRecordMerge::merge(VLPayrollItems::normalised(m_key, *startedFrom), edited,
                                          items.at(std::size_t(position)));
        return VLPayrollItems::replaceAt(items, position, id, std::move(edited));
    });
}

QCoro::Task<VLWriteOutcome> VLPayrollItemsController::remove(int position, QString id)
{
    co_return co_await save([position, id](Json &items) { return VLPayrollItems::removeAt(items, position, id); });
}

QCoro::Task<VLWriteOutcome> VLPayrollItemsController::save(Change change)
{
    if (!m_user || !m_users)
        co_return VLWriteOutcome::Cancelled;
    VLUserModel edited = *m_user;
    try {
        Json items = VLPayrollItems::read(edited, m_key);
        if (!change(items)) {
            // Nothing was done and the person is told so: no further message is due.
            VLUserMessages::current().showMessage(VLSharedTexts::oops(), itemChangedText());
            co_return VLWriteOutcome::Cancelled;
        }
        VLPayrollItems::write(edited, m_key, items);
    } catch (const VLModelError &e) {
        qCWarning(lcUi).noquote() << "payroll item not taken:" << e.what();
        co_return VLWriteOutcome::Failed;
    }

    const QPointer<VLPayrollItemsController> alive(this);
    countCycle(+1);
    VLWriteOutcome outcome = VLWriteOutcome::Failed;
    try {
        // With the user it was made on: what a save that ends before this one stored stays
        // wherever this change left the user as it was.
        outcome = co_await m_users->editUser(edited, *m_user);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "user" << m_userUuid << "not saved:" << e.what();
    }
    if (!alive)
        co_return outcome;
    if (outcome == VLWriteOutcome::Done) {
        // What was stored: the change, on the newest copy of the rest; then the list shows what
        // is stored now.
        std::optional<VLUserModel> stored = m_users ? m_users->findShown(m_userUuid) : std::nullopt;
        m_user = stored ? std::move(*stored) : std::move(edited);
        emit userChanged();
        co_await load();
        if (!alive)
            co_return outcome;
    }
    // Any other outcome ends here: a save that did not happen changed nothing to read back, and
    // one of unknown outcome is followed up by the users controller, whose settle the list shows.
    countCycle(-1);
    co_return outcome;
}

void VLPayrollItemsController::countCycle(int step)
{
    const bool busy = isBusy();
    m_cycles += step;
    if (isBusy() != busy)
        emit busyChanged(isBusy());
}
