#pragma once

#include <QCoroTask>

// The desktop update service as the theme controller uses it: the running build's version for
// the page frame, and the whole update check behind the frame's update button.
class VLUpdateDesktopRepositoryInterface {
public:
    virtual ~VLUpdateDesktopRepositoryInterface() = default;

    // The running installation's version number (0.1).
    virtual QCoro::Task<double> checkLocalVersion() = 0;
    // Fetches the release manifest and shows the matching dialog; true when done. A failure to
    // fetch or read the manifest is raised to the caller.
    virtual QCoro::Task<bool> checkForUpdate() = 0;
};
