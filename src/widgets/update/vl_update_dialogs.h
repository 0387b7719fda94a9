#pragma once

#include "repositories/api/update_desktop/vl_update_desktop_dialog_interface.h"

// The update check's dialogs: the "Updated App" message and the update dialog itself, shown over
// the window and awaited until they close.
class VLUpdateDialogs : public VLUpdateDesktopDialogInterface {
public:
    QCoro::Task<> showOkDialog(QString title, QString message) override;
    QCoro::Task<std::optional<bool>> showUpdateDialog(VLUpdateDesktopModel manifest) override;
};
