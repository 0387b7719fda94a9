#pragma once

#include "repositories/document/vl_document_dialog_interface.h"

// The shell's message for the document service: the standard one-button dialog, not waited for.
class VLDocumentDialogs : public VLDocumentDialogInterface {
public:
    void showOkDialog(const QString &title, const QString &message) override;
};
