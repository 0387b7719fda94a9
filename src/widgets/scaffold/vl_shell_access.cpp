/*
 * Answers what the signed-in account may see and calls views back when that may have changed.
 * Answers are worked out afresh on each call, while the rule and the follower list are
 * function-local statics shared by all callers. Views hear of changes by two paths: the auth
 * controller's signal, or rulesInputsChanged, which compares each remembered answer with the new
 * one.
 */
#include "widgets/scaffold/vl_shell_access.h"

#include "controllers/vl_auth_controller.h"
#include "platform/vl_registry.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

std::function<bool()> &viewUserRule()
{
    static std::function<bool()> rule;
    return rule;
}

// A view that follows the access, with the answer it last built with.
struct Follower {
    QPointer<QObject> context;
    std::function<void()> changed;
    bool viewUser = false;
};

std::vector<Follower> &followers()
{
    static std::vector<Follower> list;
    return list;
}

VLAuthController *authController()
{
    return VLRegistry::instance().tryFind<VLAuthController>();
}

void dropGone()
{
    auto &list = followers();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Follower &f) { return !f.context; }), list.end());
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
    dropGone();
    followers().push_back({context, changed, permissionViewUser()});
    // The controller must be registered by now: without it no connection is made, and only
    // rulesInputsChanged reaches this view.
    if (VLAuthController *auth = authController()) {
        QObject::connect(auth, &VLAuthController::authModelChanged, context, [context, changed] {
            // Remembering the new answer here keeps a later rulesInputsChanged from reporting the
            // same turn twice.
            for (Follower &f : followers()) {
                if (f.context == context)
                    f.viewUser = permissionViewUser();
            }
            changed();
        });
    }
}

void VLShellAccess::setViewUserRule(std::function<bool()> rule)
{
    // Calls no follower by itself; that takes a rulesInputsChanged afterwards.
    viewUserRule() = std::move(rule);
}

bool VLShellAccess::hasViewUserRule()
{
    return bool(viewUserRule());
}

void VLShellAccess::rulesInputsChanged()
{
    dropGone();
    const bool viewUser = permissionViewUser();
    // Copied: a view may follow again from inside its own call.
    std::vector<std::function<void()>> due;
    for (Follower &f : followers()) {
        if (f.viewUser != viewUser) {
            // Stored before any callback runs, so a nested rulesInputsChanged finds true against
            // true and stays quiet.
            f.viewUser = viewUser;
            due.push_back(f.changed);
        }
    }
    for (const auto &changed : due)
        changed();
}
