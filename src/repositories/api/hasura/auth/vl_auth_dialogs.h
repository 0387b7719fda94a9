#pragma once

#include "repositories/api/hasura/auth/vl_auth_dialogs_interface.h"

// The sign-in messages as the application's one-button dialogs (VLOkDialogWidget through
// VLDialog), started and not waited for.
class VLAuthDialogs : public VLAuthDialogsInterface {
public:
    void showMessage(const QString &titleKey, const QString &messageKey) override;
};
