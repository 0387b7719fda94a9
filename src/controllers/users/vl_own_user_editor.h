#pragma once

#include "controllers/vl_own_user_editor_interface.h"

// The sign-in state's view of an own-profile save. The profile form saves through the users
// controller's edit (one write); the sign-in state then takes the stored copy from it instead of
// writing the record a second time.
class VLOwnUserEditor final : public VLOwnUserEditorInterface {
public:
    // The stored copy of `edited`'s user once the users controller's edits of it have ended, when
    // it is later than `current`; none when nothing newer was stored or there is no users
    // controller.
    QCoro::Task<std::optional<VLUserModel>> editUser(VLUserModel current, VLUserModel edited) override;
};
