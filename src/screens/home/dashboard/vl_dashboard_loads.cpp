#include "screens/home/dashboard/vl_dashboard_loads.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "platform/vl_registry.h"

namespace {

QList<VLDashboardLoad> &extraLoads()
{
    static QList<VLDashboardLoad> loads;
    return loads;
}

// A load of list controller T: looked up by type, its getData() started and not waited for.
template<typename T>
VLDashboardLoad loadOf(const char *name)
{
    return VLDashboardLoad{QString::fromLatin1(name), [] { VLRegistry::instance().find<T>(); },
                           []() -> QCoro::Task<> { co_await VLRegistry::instance().find<T>()->getData(); }};
}

} // namespace

QList<VLDashboardLoad> VLDashboardLoads::inOrder()
{
    QList<VLDashboardLoad> loads;
    // Customers, roles, users, clients: each list controller joins here, in this order, with
    // loads << loadOf<VLXController>("x"), once its subsystem is built.
    loads << loadOf<VLCustomersController>("customers");
    loads << loadOf<VLRolesController>("roles");
    loads << loadOf<VLUsersController>("users");
    loads << extraLoads();
    return loads;
}

void VLDashboardLoads::setExtraLoads(QList<VLDashboardLoad> loads)
{
    extraLoads() = std::move(loads);
}
