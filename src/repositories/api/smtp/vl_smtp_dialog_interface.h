#pragma once

#include <QString>

// How the mail repository tells the user that a welcome mail did not go out. The shell
// registers its implementation (an OK dialog) in VLRegistry; tests hand in their own.
class VLSMTPDialogInterface {
public:
    virtual ~VLSMTPDialogInterface() = default;

    // Shows an OK dialog and returns at once; nobody waits for it to be closed.
    virtual void showOkDialog(const QString &title, const QString &message) = 0;
};
