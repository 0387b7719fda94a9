#pragma once

#include "controllers/sync/vl_list_context.h"
#include "controllers/vl_auth_controller.h"
#include "platform/vl_registry.h"

#include <QRandomGenerator>
#include <QString>

#include <memory>

// The sign-in state as list controllers see it, switched by a test at any moment (offline mode,
// no connection, the signed-in company). Several controllers may share one state.
struct VLTestContextState {
    // The seed of `spread`.
    static constexpr quint32 kSpreadSeed = 20240611;

    bool offline = false;
    bool connected = true;
    QString companyUuid;
    // Draws the spread of the lists' retry waits: seeded, so a test knows each wait.
    QRandomGenerator spread{kSpreadSeed};
};

class VLTestListContext final : public VLListContext {
public:
    explicit VLTestListContext(std::shared_ptr<VLTestContextState> state) : m_state(std::move(state)) {}
    // A state of its own, fixed for the controller's life.
    VLTestListContext(bool offline, bool connected, const QString &companyUuid)
        : m_state(std::make_shared<VLTestContextState>(VLTestContextState{offline, connected, companyUuid}))
    {
    }
    bool offlineMode() const override { return m_state->offline; }
    bool connected() const override { return m_state->connected; }
    QString companyUuid() const override { return m_state->companyUuid; }
    QRandomGenerator *retrySpread() const override { return &m_state->spread; }
    // The registered sign-in state's: a sign-out ends the session here as in the application.
    quint64 session() const override
    {
        VLRegistry &registry = VLRegistry::instance();
        return registry.hasInstance<VLAuthController>() ? registry.find<VLAuthController>()->session() : 0;
    }

private:
    std::shared_ptr<VLTestContextState> m_state;
};
