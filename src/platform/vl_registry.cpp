#include "platform/vl_registry.h"

#include <vector>

VLRegistry &VLRegistry::instance()
{
    static VLRegistry registry;
    return registry;
}

void VLRegistry::setRouteProvider(std::function<QString()> provider)
{
    m_routeProvider = std::move(provider);
}

void VLRegistry::routeRemoved(const QString &routeId)
{
    // Collect first: destroying a controller may look other services up.
    std::vector<std::shared_ptr<void>> dropped;
    // The builder stays, so the next lookup builds a fresh instance for the new owner.
    for (auto &[key, e] : m_entries) {
        if (!e.permanent && e.instance && e.ownerRoute == routeId) {
            dropped.push_back(std::move(e.instance));
            e.instance.reset();
            e.ownerRoute.clear();
        }
    }
    dropped.clear();
}

void VLRegistry::reset()
{
    auto entries = std::move(m_entries);
    m_entries.clear();
    m_routeProvider = nullptr;
    entries.clear();
}
