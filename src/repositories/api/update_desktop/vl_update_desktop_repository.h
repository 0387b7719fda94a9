#pragma once

#include "repositories/api/update_desktop/vl_update_desktop_dialog_interface.h"
#include "repositories/api/update_desktop/vl_update_desktop_repository_interface.h"
#include "theme/vl_platform_identify.h"

#include <functional>
#include <memory>

// Compares the running build with the published release manifest and shows the matching dialog.
// (The class name is spelled so throughout the system.)
class VLUpdateDesktopReposity : public VLUpdateDesktopRepositoryInterface {
public:
    using PlatformProvider = std::function<VLPlatformIdentify::Platform()>;

    // Without an update dialog of its own it uses the VLUpdateDesktopDialogInterface registered in
    // VLRegistry; messages go through VLUserMessages::current(); without a platform provider it
    // asks VLPlatformIdentify at each check.
    explicit VLUpdateDesktopReposity(std::shared_ptr<VLUpdateDesktopDialogInterface> dialogs = {},
                                     PlatformProvider platform = {});

    QCoro::Task<double> checkLocalVersion() override;
    // Fetches and reads the manifest. Throws VLUpdateDesktopError (transport, HTTP status 400 or
    // more, no JSON object) or VLModelError (not a manifest); shows nothing.
    QCoro::Task<VLUpdateDesktopModel> loadJsonFromGithub();
    // "Updated App" when the platform's manifest version equals the local one exactly, else the
    // update dialog (a lower version as well as a higher one); the dialog's result.
    QCoro::Task<std::optional<bool>> updateWindows(VLUpdateDesktopModel manifest);
    QCoro::Task<std::optional<bool>> updateMacOs(VLUpdateDesktopModel manifest);
    // Fetches the manifest; on Windows and macOS shows the dialog and waits for it; true.
    QCoro::Task<bool> checkForUpdate() override;

private:
    QCoro::Task<std::optional<bool>> compareAndShow(double published, VLUpdateDesktopModel manifest);

    std::shared_ptr<VLUpdateDesktopDialogInterface> m_dialogs;
    PlatformProvider m_platform;
};
