#pragma once

#include <QString>

// The dialogs the sign-in operations show. Titles and messages are translation keys; the
// implementation translates them. Showing is started and not waited for.
class VLAuthDialogsInterface {
public:
    virtual ~VLAuthDialogsInterface() = default;

    // The one-button message dialog.
    virtual void showMessage(const QString &titleKey, const QString &messageKey) = 0;
};
