#pragma once

#include "widgets/cards/users/vl_user_card_widget.h"

// The list card of a user: one row of the picture with the name and the e-mail in lower case
// beside it (both in the accent colour; three shares of the width), the role badge, and the menu
// (an empty box of the same size on a read-only card). `width` and `height` are the size it is
// drawn for. Read-only, it is the card of the import and export lists.
class VLUserHorizontalCardWidget : public VLUserCardWidget {
    Q_OBJECT
public:
    VLUserHorizontalCardWidget(VLUserModel user, qreal width, qreal height, qreal pictureRadius, bool readOnly,
                               VLUserCardActions actions = {}, QWidget *parent = nullptr);

protected:
    void applyScale(qreal scale) override;

private:
    void restyle();
};
