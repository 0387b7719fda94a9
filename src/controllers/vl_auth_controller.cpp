#include "controllers/vl_auth_controller.h"

#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_network_connectivity.h"
#include "controllers/vl_own_client_editor_interface.h"
#include "controllers/vl_own_user_editor_interface.h"
#include "controllers/sync/vl_list_controller_base.h"
#include "controllers/sync/vl_sign_out_gate.h"
#include "language/vl_shared_texts.h"
#include "models/vl_model_error.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/local_db/vl_local_db_global.h"

#include <QCoroSignal>
#include <QPointer>
#include <QWidget> // the navigator keeps QPointer<QWidget>

#include <algorithm>

namespace {

const QString kUser = QStringLiteral("user");
const QString kClient = QStringLiteral("client");
const QString kCompany = QStringLiteral("company");

// Holds its own reference to the repository, so the stamp may outlive the controller.
QCoro::Task<> stampLastLogin(std::shared_ptr<VLAuthHasuraRepositoryInterface> repository, QString uuid,
                             VLTimestamp stamp)
{
    co_await repository->updateLogin(uuid, stamp);
}

// The same field of whichever record signed in (user, company or client); empty when the
// account's record is missing.
template<typename Value, typename Field>
Value accountField(const std::optional<VLAuthModel> &auth, Field field)
{
    if (!auth)
        return Value();
    if (auth->type == kUser && auth->user_model)
        return field(*auth->user_model);
    if (auth->type == kCompany && auth->company_model)
        return field(*auth->company_model);
    if (auth->type == kClient && auth->client_model)
        return field(*auth->client_model);
    return Value();
}

} // namespace

VLAuthController::VLAuthController(QObject *parent)
    : VLAuthController(Parts{}, parent)
{
}

VLAuthController::VLAuthController(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
    if (!m_parts.authRepository)
        m_parts.authRepository = std::make_shared<VLAuthHasuraRepository>();
    if (!m_parts.localRepository)
        m_parts.localRepository = std::make_unique<VLAuthLocalDBRepository>();
    if (!m_parts.boxCleaner)
        m_parts.boxCleaner = std::make_unique<VLLocalDBGlobal>();
    if (!m_parts.connectivity)
        m_parts.connectivity = std::make_unique<VLNetworkConnectivity>();
    if (!m_parts.offAllNamed)
        m_parts.offAllNamed = [](const QString &route) { VLNavigator::instance().offAllNamed(route); };
}

VLAuthController::~VLAuthController() = default;

void VLAuthController::setUserRepository(std::unique_ptr<VLOwnUserEditorInterface> repository)
{
    m_parts.userRepository = std::move(repository);
}

void VLAuthController::setClientRepository(std::unique_ptr<VLOwnClientEditorInterface> repository)
{
    m_parts.clientRepository = std::move(repository);
}

void VLAuthController::setOfflineMode(bool offlineMode)
{
    if (m_offlineMode == offlineMode)
        return;
    m_offlineMode = offlineMode;
    emit offlineModeChanged(m_offlineMode);
}

void VLAuthController::startLastLoginStamp(const VLAuthModel &record)
{
    vlStartDetached(stampLastLogin(m_parts.authRepository, record.uuid, *record.last_login_in),
                    QStringLiteral("last-login stamp"));
}

QCoro::Task<bool> VLAuthController::getLogin(QString email, QString password)
{
    std::optional<VLAuthModel> record = co_await m_parts.authRepository->getAuth(email, password);
    if (!record)
        co_return false;
    // A sign-in soon after a sign-out: the store is still being compacted on a worker, and storing
    // the sign-in would wait for that on the window's thread.
    if (m_parts.boxCleaner)
        co_await m_parts.boxCleaner->settled();
    record->last_login_in = VLTimestamp::now();
    m_authModel = std::move(record);
    emit authModelChanged();
    startLastLoginStamp(*m_authModel);
    co_await m_parts.localRepository->addAuth(*m_authModel);
    setOfflineMode(m_authModel->company.offline_mode);
    co_return true;
}

QCoro::Task<bool> VLAuthController::getLocalUser()
{
    std::optional<VLAuthModel> record;
    try {
        record = m_parts.localRepository->getAuth();
    } catch (const std::exception &e) {
        // A damaged entry or a password under another key must not stop the application.
        qCWarning(lcAuth).noquote() << "the stored sign-in cannot be read; signed out:" << e.what();
        co_return false;
    }
    if (!record)
        co_return false;
    record->last_login_in = VLTimestamp::now();
    m_authModel = std::move(record);
    emit authModelChanged();
    startLastLoginStamp(*m_authModel);
    // The stored company knows whether it works offline; a restart must not lose that.
    setOfflineMode(m_authModel->company.offline_mode);
    co_return true;
}

QCoro::Task<> VLAuthController::logOut()
{
    // The lists still loading for the company signing out are ended first: a company's answer is
    // hundreds of megabytes, and taken in after the sign-out it would only be thrown away. Nothing
    // of the lists goes to the server while their boxes are cleared, and nothing is stored in
    // them: a save waits for the end. A clear that fails hands the lists back as they were.
    // The lists know of the sign-out before their reads are ended: a read ended by it is read
    // again should it not finish, and is not told as failed.
    VLListControllerBase::signOutBegins();
    m_clearing = true;
    VLHasuraConnection::endListReads();
    try {
        co_await m_parts.boxCleaner->deleteAllDB();
    } catch (...) {
        m_clearing = false;
        VLListControllerBase::signOutEnds(false);
        throw;
    }
    m_clearing = false;
    VLListControllerBase::signOutEnds(true);
    ++m_session;
    emit signedOut();
    m_parts.offAllNamed(QStringLiteral("/login"));
}

VLUnsentChanges VLAuthController::unsentChanges() const
{
    VLUnsentChanges changes;
    try {
        changes.unsent = m_parts.boxCleaner->pendingMarks();
    } catch (const std::exception &e) {
        qCWarning(lcAuth).noquote() << "the pending marks cannot be counted:" << e.what();
    }
    // A mark whose push is awaited or lost its answer may have reached the server: it is told
    // among the changes that may not have.
    changes.unsent = std::max(0, changes.unsent - VLListControllerBase::uncertainMarksOfAll());
    changes.uncertain = VLListControllerBase::uncertainWritesOfAll();
    return changes;
}

namespace {

QString signOutQuestion(const VLUnsentChanges &changes)
{
    if (changes.uncertain == 0)
        return changes.unsent == 1 ? VLSharedTexts::signOutUnsentOne() : VLSharedTexts::signOutUnsent();
    if (changes.unsent == 0)
        return changes.uncertain == 1 ? VLSharedTexts::signOutUncertainOne() : VLSharedTexts::signOutUncertain();
    return changes.unsent == 1 ? VLSharedTexts::signOutUnsentOneAndUncertain()
                               : VLSharedTexts::signOutUnsentAndUncertain();
}

} // namespace

QCoro::Task<bool> VLAuthController::signOut()
{
    const QPointer<VLAuthController> alive(this);
    // Counted when asked: a change may reach the server while the sign-out is considered, and
    // what is told is what would be discarded now.
    if (const VLUnsentChanges unsent = unsentChanges(); unsent.total() > 0) {
        const std::optional<bool> confirmed = co_await VLUserMessages::current().confirm(
            VLSharedTexts::signOutTitle(), signOutQuestion(unsent),
            {{QStringLiteral("count"), QString::number(unsent.unsent)},
             {QStringLiteral("uncertain"), QString::number(unsent.uncertain)}},
            QStringLiteral("LogOut"), QStringLiteral("Cancel"));
        if (!alive || !confirmed.value_or(false))
            co_return false;
        qCInfo(lcAuth) << "signed out with" << unsent.unsent << "changes the server does not hold and"
                       << unsent.uncertain << "it may not hold";
    }
    try {
        co_await logOut();
    } catch (const std::exception &e) {
        qCWarning(lcAuth).noquote() << "log out failed:" << e.what();
        if (alive)
            VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLSharedTexts::signOutFailed());
        co_return false;
    }
    co_return true;
}

QCoro::Task<> VLAuthController::updateMyInfos(nlohmann::ordered_json data)
{
    if (!m_authModel)
        co_return;
    const QPointer<VLAuthController> alive(this);
    // The account may have signed out while the save ran, and signed in again: what the save
    // ends with is not the new session's record.
    const quint64 session = m_session;
    try {
        if (m_authModel->type == kClient && m_authModel->client_model) {
            if (!m_parts.clientRepository) {
                qCWarning(lcAuth) << "no client repository: the own profile is not saved";
                co_return;
            }
            const VLClientModel edited = VLClientModel::fromJson(data);
            const VLClientModel current = *m_authModel->client_model;
            std::optional<VLClientModel> saved = co_await m_parts.clientRepository->editClient(edited, current);
            if (!saved || m_session != session)
                co_return;
            m_authModel->client_model = std::move(saved);
        } else if (m_authModel->type == kUser && m_authModel->user_model) {
            if (!m_parts.userRepository) {
                qCWarning(lcAuth) << "no user repository: the own profile is not saved";
                co_return;
            }
            const VLUserModel edited = VLUserModel::fromJson(data);
            const VLUserModel current = *m_authModel->user_model;
            std::optional<VLUserModel> saved = co_await m_parts.userRepository->editUser(current, edited);
            if (!saved || m_session != session)
                co_return;
            m_authModel->user_model = std::move(saved);
        } else {
            co_return;
        }
    } catch (const VLModelError &e) {
        qCWarning(lcAuth).noquote() << "the edited profile cannot be read; nothing saved:" << e.what();
        co_return;
    }
    // Stored once a sign-out emptying the boxes has ended: written meanwhile it would be gone with
    // them, or outlive them. Once signed out, it is not the session's any more.
    if (!co_await afterClearing() || !alive || m_session != session)
        co_return;
    m_parts.localRepository->editAuth(*m_authModel);
    emit authModelChanged();
}

QCoro::Task<bool> VLAuthController::afterClearing()
{
    const QPointer<VLAuthController> alive(this);
    while (alive && alive->m_clearing)
        co_await qCoro(&VLSignOutGate::instance(), &VLSignOutGate::signOutEnded);
    co_return bool(alive);
}

template<typename R>
void VLAuthController::takeOwn(std::optional<R> VLAuthModel::*part, const QString &type, const R &record)
{
    if (!m_authModel || m_authModel->type != type || !((*m_authModel).*part)
        || ((*m_authModel).*part)->uuid != record.uuid || *((*m_authModel).*part) == record)
        return;
    if (m_clearing) {
        // Taken once the sign-out emptying the boxes has ended, if it left the account signed in.
        vlStartDetached([](VLAuthController *self, std::optional<R> VLAuthModel::*part, QString type, R record,
                           quint64 session) -> QCoro::Task<> {
            const QPointer<VLAuthController> alive(self);
            if (co_await self->afterClearing() && alive && self->m_session == session)
                self->takeOwn(part, type, record);
        }(this, part, type, record, m_session), QStringLiteral("own record settled during a sign-out"));
        return;
    }
    (*m_authModel).*part = record;
    m_parts.localRepository->editAuth(*m_authModel);
    emit authModelChanged();
}

void VLAuthController::takeOwnRecord(const VLUserModel &user)
{
    takeOwn(&VLAuthModel::user_model, kUser, user);
}

void VLAuthController::takeOwnRecord(const VLClientModel &client)
{
    takeOwn(&VLAuthModel::client_model, kClient, client);
}

bool VLAuthController::getInternetStatus() const
{
    return m_parts.connectivity->hasConnection();
}

std::optional<QString> VLAuthController::image() const
{
    return accountField<std::optional<QString>>(m_authModel, [](const auto &record) { return record.image; });
}

std::optional<QString> VLAuthController::image64() const
{
    return accountField<std::optional<QString>>(m_authModel, [](const auto &record) { return record.image_64; });
}

QString VLAuthController::nameUser() const
{
    return accountField<QString>(m_authModel, [](const auto &record) { return record.name; });
}
