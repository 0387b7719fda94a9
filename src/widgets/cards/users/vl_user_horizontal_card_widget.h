#pragma once

#include "widgets/cards/users/vl_user_card_widget.h"

class QHBoxLayout;

// The list card of a user: one row of the picture with the name and the e-mail in lower case
// beside it (both in the accent colour), the role badge, and the menu (none on a read-only card).
// Of the width left beside the menu the picture and the lines keep three shares and the badge
// takes at most the fourth, a longer role name cut with "…". `width` and `height` are the size it
// is drawn for. Read-only, it is the card of the import and export lists.
class VLUserHorizontalCardWidget : public VLUserCardWidget {
    Q_OBJECT
public:
    VLUserHorizontalCardWidget(VLUserModel user, qreal width, qreal height, qreal pictureRadius, bool readOnly,
                               VLUserCardActions actions = {}, QWidget *parent = nullptr);

protected:
    void applyScale(qreal scale) override;
    void placeParts() override;

private:
    void restyle();

    QHBoxLayout *m_row;
};
