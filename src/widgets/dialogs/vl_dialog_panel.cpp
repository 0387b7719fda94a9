/*
 * Gives a card frame corners of 10 and no shadow.
 */
#include "widgets/dialogs/vl_dialog_panel.h"

VLDialogPanel::VLDialogPanel(QWidget *parent)
    : VLCardFrame(parent, 10, VLCardFrame::Shadow::None)
{
}
