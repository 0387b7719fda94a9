#pragma once

#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/customers/vl_customer_card_actions.h"

class QVBoxLayout;
class VLAutoSizeText;
class VLCustomerModel;
class VLDividerWidget;
class VLPopUpDialogWidget;
class VLProfileImageWidget;

// The grid card of a customer: on the card look, centred and spread over the height, the
// customer's picture (the stored picture, else the picture at its address, else the logo; no
// viewer), its display name in green, its first e-mail ("empty email" when it has none), a thin
// rule and its last change. A tap opens the profile; the three dots at the top right open a menu
// with "Edit Customer" and "Delete Customer", which closes before its action runs.
//
// The card is designed at `cardWidth` x `cardHeight` and drawn scaled uniformly to the cell it
// gets: picture, texts and spacing shrink or grow together.
class VLCustomerGridCardWidget : public VLTapWidget {
    Q_OBJECT
public:
    VLCustomerGridCardWidget(const VLCustomerModel &customer, qreal cardWidth, qreal cardHeight, qreal avatarRadius,
                             VLCustomerCardActions actions, QWidget *parent = nullptr);

    QString uuid() const { return m_uuid; }
    QString shownName() const;
    QString shownEmail() const;
    QString shownStamp() const;
    VLPopUpDialogWidget *menu() const { return m_menu; }
    VLProfileImageWidget *picture() const { return m_picture; }
    // The rule between the e-mail and the last change.
    VLDividerWidget *rule() const { return m_rule; }

    QSize sizeHint() const override;

    // The scale the card is drawn at now (1: its design size).
    qreal scale() const { return m_scale; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyScale();

    static constexpr qreal ruleThickness = 1.2;

    QString m_uuid;
    QSize m_size;
    qreal m_avatarRadius;
    qreal m_scale = 1;
    QVBoxLayout *m_column;
    VLProfileImageWidget *m_picture;
    VLAutoSizeText *m_name;
    VLAutoSizeText *m_email;
    bool m_emailIsKey;
    QString m_emailText;
    VLDividerWidget *m_rule;
    VLAutoSizeText *m_stamp;
    VLPopUpDialogWidget *m_menu;
};
