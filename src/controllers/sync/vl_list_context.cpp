/*
 * Answers a list's questions about the sign-in state by asking the registered sign-in controller
 * anew on each call; nothing is cached, so a change there shows in the next answer.
 */
#include "controllers/sync/vl_list_context.h"

#include "controllers/vl_auth_controller.h"
#include "platform/vl_registry.h"

namespace {

class VLAuthListContext final : public VLListContext {
public:
    explicit VLAuthListContext(VLAuthController *auth)
        : m_auth(auth)
    {
    }
    bool offlineMode() const override { return m_auth->offlineMode(); }
    bool connected() const override { return m_auth->getInternetStatus(); }
    QString companyUuid() const override
    {
        const auto &model = m_auth->authModel();
        // With no model the uuid is a null string, the only sign callers get.
        return model ? model->company_uuid : QString();
    }
    quint64 session() const override { return m_auth->session(); }

private:
    // Not owned, and found once when the context is made: it must be registered by then and
    // outlive this context.
    VLAuthController *m_auth;
};

} // namespace

std::unique_ptr<VLListContext> VLListContext::fromAuthController()
{
    return std::make_unique<VLAuthListContext>(VLRegistry::instance().find<VLAuthController>());
}
