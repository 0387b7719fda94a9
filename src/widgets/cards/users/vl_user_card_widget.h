#pragma once

#include "models/vl_user_model.h"
#include "widgets/cards/users/vl_user_card_parts.h"

#include <QSizeF>
#include <QWidget>

class QBoxLayout;
class VLAutoSizeText;
class VLDecoratedBox;
class VLPopUpDialogWidget;
class VLProfileImageWidget;
class VLTapWidget;

// What the grid card and the horizontal card of a user share: a shadowed card drawn for a design
// size and scaled to the size it is given, the user's picture (which does not open the viewer
// here: a tap on it is a tap on the card), name and e-mail on one line each, cut with an ellipsis,
// the role badge and the menu ("Edit User", "Delete User"). A tap on the card opens the user; a
// read-only card has no menu and ignores taps. Every action hands over the uuid the card was built
// for. Names and e-mails are stored data, never translated.
class VLUserCardWidget : public QWidget {
    Q_OBJECT
public:
    const VLUserModel &user() const { return m_user; }
    QString uuid() const { return m_user.uuid; }
    bool isReadOnly() const { return m_readOnly; }

    VLTapWidget *tapArea() const { return m_tap; }
    VLProfileImageWidget *picture() const { return m_picture; }
    VLUserRoleBadge *badge() const { return m_badge; }
    // Null on a read-only card.
    VLPopUpDialogWidget *menu() const { return m_menu; }
    QString shownName() const;
    QString shownEmail() const;

protected:
    VLUserCardWidget(VLUserModel user, QSizeF designSize, qreal pictureRadius, bool readOnly,
                     VLUserCardActions actions, QWidget *parent);

    // The panel the subclass lays its content out on, inside the tap area.
    VLDecoratedBox *panel() const { return m_panel; }
    VLAutoSizeText *nameText() const { return m_name; }
    VLAutoSizeText *emailText() const { return m_email; }
    // The scale of the design size to the present size (at most 1 is not assumed).
    qreal scale() const { return m_scale; }
    qreal pictureRadius() const { return m_radius; }

    // Fonts and sizes at the present scale; the parts that follow the present size (overlays, a
    // part's share of the width) placed for it.
    virtual void applyScale(qreal scale) = 0;
    virtual void placeParts() {}

    void resizeEvent(QResizeEvent *event) override;
    static VLAutoSizeText *makeLine(QWidget *parent, Qt::Alignment alignment);

private:
    VLUserModel m_user;
    QSizeF m_design;
    qreal m_radius;
    bool m_readOnly;
    qreal m_scale = 1;
    VLTapWidget *m_tap;
    VLDecoratedBox *m_panel;
    VLProfileImageWidget *m_picture;
    VLAutoSizeText *m_name;
    VLAutoSizeText *m_email;
    VLUserRoleBadge *m_badge;
    VLPopUpDialogWidget *m_menu = nullptr;
};
