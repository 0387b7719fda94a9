#pragma once

#include "screens/shared/vl_form_dialog.h"

class VLRecordSearchView;

// The role search of the desktop: the search content in a dialog a quarter of the window wide, or
// wider where the tiles need it, results in 2 columns, no back arrow and no header buttons. A result closes the dialog first and
// then opens the role's details. Closes without a result.
class VLDialogRoleSearch : public VLFormDialog {
    Q_OBJECT
public:
    explicit VLDialogRoleSearch(QWidget *parent = nullptr);

    VLRecordSearchView *search() const;
};
