#pragma once

#include "repositories/api/update_desktop/vl_update_desktop_dialog_interface.h"

// The update check's dialog, shown over the window and awaited until it closes.
class VLUpdateDialogs : public VLUpdateDesktopDialogInterface {
public:
    QCoro::Task<std::optional<bool>> showUpdateDialog(VLUpdateDesktopModel manifest) override;
};
