#pragma once

#include "screens/shared/vl_form_dialog.h"

class VLCustomerSearchContent;

// The customer search of the desktop: the search content in a dialog a quarter of the window
// wide, as tall as its content. Closes without a result.
class VLDialogCustomerSearch : public VLFormDialog {
    Q_OBJECT
public:
    explicit VLDialogCustomerSearch(QWidget *parent = nullptr);

    VLCustomerSearchContent *search() const;
};
