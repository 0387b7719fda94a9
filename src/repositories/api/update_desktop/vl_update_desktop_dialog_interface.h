#pragma once

#include "models/vl_update_desktop_model.h"

#include <QCoroTask>

#include <optional>

// The update dialog of the update check (its plain messages go through VLUserMessages). The
// shell registers its implementation in VLRegistry; tests hand in their own.
class VLUpdateDesktopDialogInterface {
public:
    virtual ~VLUpdateDesktopDialogInterface() = default;

    // The update dialog for `manifest`: true after the installer was started, false after
    // "Cancel" or a failed install step, none when closed with its close button.
    virtual QCoro::Task<std::optional<bool>> showUpdateDialog(VLUpdateDesktopModel manifest) = 0;
};
