#pragma once

#include "widgets/cards/vl_card_frame.h"

// The panel behind a dialog's content: the surface colour with corners of 10. A card surface, so
// the cards it holds cast their shadows onto it.
class VLDialogPanel : public VLCardFrame {
    Q_OBJECT
public:
    explicit VLDialogPanel(QWidget *parent = nullptr);
};
