#include "controllers/users/vl_own_user_editor.h"

#include "controllers/users/vl_users_controller.h"
#include "platform/vl_registry.h"

#include <QPointer>

QCoro::Task<std::optional<VLUserModel>> VLOwnUserEditor::editUser(VLUserModel current, VLUserModel edited)
{
    // Found at each save: the users controller is built later than the sign-in state and may be
    // rebuilt after another sign-in.
    const QPointer<VLUsersController> users = VLRegistry::instance().tryFind<VLUsersController>();
    if (!users)
        co_return std::nullopt;
    std::optional<VLUserModel> stored = co_await users->savedUser(edited.uuid);
    if (!stored || !(stored->synchronized_in > current.synchronized_in))
        co_return std::nullopt;
    co_return stored;
}
