#include "controllers/users/vl_own_user_editor.h"

#include "controllers/sync/vl_saved_own_record.h"
#include "controllers/users/vl_users_controller.h"

QCoro::Task<std::optional<VLUserModel>> VLOwnUserEditor::editUser(VLUserModel current, VLUserModel edited)
{
    return vlSavedOwnRecord<VLUsersController>(std::move(current), std::move(edited));
}
