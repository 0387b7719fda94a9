#pragma once

#include "screens/shared/vl_form_dialog.h"

class VLUserImportContent;

// The users import of the desktop: the import content in a dialog half the window wide. Closes
// without a result.
class VLDialogUserImport : public VLFormDialog {
    Q_OBJECT
public:
    explicit VLDialogUserImport(QWidget *parent = nullptr);

    VLUserImportContent *contentImport() const;
};
