#include "support/vl_signed_in_company.h"

#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_own_client_editor_interface.h"
#include "controllers/vl_own_user_editor_interface.h"
#include "platform/vl_registry.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository_interface.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository_interface.h"
#include "repositories/local_db/vl_local_db_global_repository.h"

#include "support/vl_wait.h"

#include <memory>
#include <stdexcept>

namespace {

class MemoryStoredSignIn final : public VLAuthLocalDBRepositoryInterface {
public:
    explicit MemoryStoredSignIn(VLAuthModel record)
        : m_record(std::move(record))
    {
    }
    QCoro::Task<> addAuth(VLAuthModel record) override
    {
        m_record = std::move(record);
        co_return;
    }
    void editAuth(const VLAuthModel &record) override { m_record = record; }
    std::optional<VLAuthModel> getAuth() const override { return m_record; }

private:
    // Optional to match what getAuth returns; it is filled from construction on and never emptied.
    std::optional<VLAuthModel> m_record;
};

// Only the last-login stamp of a restored sign-in reaches it.
class StampOnlyAuthServer final : public VLAuthHasuraRepositoryInterface {
public:
    // Finds no account whatever is asked, so the account can come only from the stored record.
    QCoro::Task<std::optional<VLAuthModel>> getAuth(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<QString> updateLogin(QString uuid, VLTimestamp) override { co_return uuid; }
};

class AlwaysConnected final : public VLConnectivityInterface {
public:
    bool hasConnection() override { return true; }
};

} // namespace

void vlRegisterSignedInCompany(const QString &companyUuid)
{
    VLAuthModel account;
    account.uuid = QStringLiteral("auth_company_editor");
    account.company_uuid = companyUuid;
    account.email = QStringLiteral("office@editor.test");
    account.type = QStringLiteral("company");
    // Repeats the account's company_uuid, so the account and its embedded company agree.
    account.company.uuid = companyUuid;
    account.company.name = QStringLiteral("Editor Test Company");

    VLAuthController::Parts parts;
    parts.authRepository = std::make_shared<StampOnlyAuthServer>();
    parts.localRepository = std::make_unique<MemoryStoredSignIn>(account);
    parts.connectivity = std::make_unique<AlwaysConnected>();
    // Accepts the name and does nothing with it.
    parts.offAllNamed = [](const QString &) {};
    // The registry owns the controller; auth only points to it.
    auto *auth = VLRegistry::instance().put(std::make_unique<VLAuthController>(std::move(parts)));
    if (!vlWaitFor(auth->getLocalUser()))
        throw std::runtime_error("the test sign-in was not restored");
}
