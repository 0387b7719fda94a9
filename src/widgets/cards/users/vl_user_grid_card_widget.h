#pragma once

#include "widgets/cards/users/vl_user_card_widget.h"

class QVBoxLayout;
class VLDividerWidget;

// The grid card of a user: a centred column spread over the card's height (picture, the name in
// bold and the accent colour, the e-mail as stored, a thin light-grey rule and the time of the last
// change in small type, shrunk to fit before it is cut), with the role badge at the top left and
// the menu at the top right. `width` and `height` are the size it is drawn for.
class VLUserGridCardWidget : public VLUserCardWidget {
    Q_OBJECT
public:
    VLUserGridCardWidget(VLUserModel user, qreal width, qreal height, qreal pictureRadius, VLUserCardActions actions,
                         QWidget *parent = nullptr);

    QString shownDate() const;

protected:
    void applyScale(qreal scale) override;
    void placeParts() override;

private:
    void restyle();

    QVBoxLayout *m_column = nullptr;
    VLDividerWidget *m_rule;
    VLAutoSizeText *m_date;
};
