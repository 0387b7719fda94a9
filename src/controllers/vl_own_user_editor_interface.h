#pragma once

#include "models/vl_user_model.h"

#include <QCoroTask>

#include <optional>

// What the sign-in controller needs for the signed-in user's own record after a profile save.
// VLOwnUserEditor implements it over the users controller, which has made the one write.
class VLOwnUserEditorInterface {
public:
    virtual ~VLOwnUserEditorInterface() = default;

    // The current copy first, then the edited one. The saved user, or none when nothing was
    // saved (server copy not older, log-in row refused, failure).
    virtual QCoro::Task<std::optional<VLUserModel>> editUser(VLUserModel current, VLUserModel edited) = 0;
};
