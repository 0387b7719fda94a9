#include "widgets/scaffold/vl_shell_access.h"

#include "controllers/vl_auth_controller.h"
#include "platform/vl_registry.h"

namespace {

std::function<bool()> &viewUserRule()
{
    static std::function<bool()> rule;
    return rule;
}

VLAuthController *authController()
{
    return VLRegistry::instance().tryFind<VLAuthController>();
}

} // namespace

QString VLShellAccess::accountType()
{
    VLAuthController *auth = authController();
    if (!auth || !auth->authModel())
        return QString();
    return auth->authModel()->type;
}

bool VLShellAccess::permissionViewUser()
{
    if (viewUserRule())
        return viewUserRule()();
    return accountType() == QLatin1String("company");
}

void VLShellAccess::follow(QObject *context, std::function<void()> changed)
{
    if (VLAuthController *auth = authController())
        QObject::connect(auth, &VLAuthController::authModelChanged, context, [changed] { changed(); });
}

void VLShellAccess::setViewUserRule(std::function<bool()> rule)
{
    viewUserRule() = std::move(rule);
}
