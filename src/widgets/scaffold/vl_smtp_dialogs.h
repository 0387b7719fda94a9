#pragma once

#include "repositories/api/smtp/vl_smtp_dialog_interface.h"

// The shell's message for the account mail service: the standard one-button dialog, not waited for.
class VLSMTPDialogs : public VLSMTPDialogInterface {
public:
    void showOkDialog(const QString &title, const QString &message) override;
};
