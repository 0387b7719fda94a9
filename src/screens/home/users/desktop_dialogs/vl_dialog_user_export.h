#pragma once

#include "screens/shared/vl_form_dialog.h"

class VLUserExportContent;

// The users export of the desktop: the export content in a dialog a third of the window wide. Closes
// without a result.
class VLDialogUserExport : public VLFormDialog {
    Q_OBJECT
public:
    explicit VLDialogUserExport(QWidget *parent = nullptr);

    VLUserExportContent *contentExport() const;
};
