#pragma once

#include "repositories/api/hasura/auth/vl_auth_dialogs_interface.h"

// The sign-in operations' messages, shown as the standard one-button dialog over the window.
class VLAuthDialogs : public VLAuthDialogsInterface {
public:
    void showMessage(const QString &titleKey, const QString &messageKey) override;
};
