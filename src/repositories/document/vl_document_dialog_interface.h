#pragma once

#include <QString>

// How the document repository tells the user that an export was saved. The shell registers its
// implementation (an OK dialog) in VLRegistry; tests hand in their own.
class VLDocumentDialogInterface {
public:
    virtual ~VLDocumentDialogInterface() = default;

    // Shows an OK dialog and returns at once; nobody waits for it to be closed.
    virtual void showOkDialog(const QString &title, const QString &message) = 0;
};
