#pragma once

#include "models/vl_update_desktop_model.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The dialogs of the update check. The shell registers its implementation in VLRegistry; tests
// hand in their own. Both complete when the dialog is closed.
class VLUpdateDesktopDialogInterface {
public:
    virtual ~VLUpdateDesktopDialogInterface() = default;

    virtual QCoro::Task<> showOkDialog(QString title, QString message) = 0;
    // The update dialog for `manifest`: true after the installer was started, false after
    // "Cancel" or a failed install step, none when closed with its close button.
    virtual QCoro::Task<std::optional<bool>> showUpdateDialog(VLUpdateDesktopModel manifest) = 0;
};
