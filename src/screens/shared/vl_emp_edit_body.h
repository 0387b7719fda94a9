#pragma once

#include "screens/shared/vl_form_dialog.h"

// The frame of every desktop dialog of the employee records and the payroll set-up (the edit hubs,
// the searches, the section editors, the payroll item lists and item editors): a panel one third
// of the window wide in the surface colour holding the content, with the round close button over
// its top-right corner, reaching past its right edge. The close button closes the dialog without a
// value. The panel follows the window's width, also in a narrow window, and is as high as its
// content up to nine tenths of the window; the content scrolls inside it.
//
//   co_await VLDialog::showDialog(new VLEmpEditBody(new MyForm(...)));
class VLEmpEditBody : public VLFormDialog {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    explicit VLEmpEditBody(QWidget *content, QWidget *parent = nullptr);

    static constexpr qreal widthShare = 1.0 / 3.0;
};
