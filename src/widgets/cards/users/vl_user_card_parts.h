#pragma once

#include "widgets/text/vl_elided_label.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class VLDecoratedBox;
class VLPopUpDialogWidget;
class VLUserModel;

// What a user card hands to the list that shows it: always the uuid the card was built for, so
// the list looks the user up at the moment of the tap.
struct VLUserCardActions {
    std::function<void(const QString &uuid)> open;   // a tap on the card
    std::function<void(const QString &uuid)> edit;   // "Edit User"
    std::function<void(const QString &uuid)> remove; // "Delete User"
};

// The role badge of the user cards: the role's name, as stored, in the surface colour on a small
// label in the accent colour. Hidden while the user has no role among the shown roles. Given less
// than its whole width (a card's maximum width for it), it cuts the name with "…".
class VLUserRoleBadge : public VLElidedLabel {
    Q_OBJECT
public:
    VLUserRoleBadge(std::optional<QString> roleUuid, qreal fontSize, QWidget *parent = nullptr);

    void setFontSize(qreal fontSize);
    // Drawn at its own size shrunk by `scale` as a whole, text, margins and corners alike, as on a
    // card shown in a cell smaller than its own size.
    void setScale(qreal scale);
    QSize sizeHint() const override;
    QString shownText() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    std::optional<QString> m_roleUuid;
    qreal m_fontSize;
    qreal m_scale = 1;
};

// What the user cards share with one another and with the user table row: the last-change time
// as they show it, the redraw when the shown roles change, the card menu and the card panel.
class VLUserCardParts {
public:
    // The time of the record's last change, "dd.MM.yyyy hh:mm:ss".
    static QString lastChange(const VLUserModel &user);
    // Runs `restyle` now and again whenever the shown roles change, for as long as `widget` lives.
    static void followRoles(QWidget *widget, std::function<void()> restyle);
    // The 50 x 50 menu anchor (a vertical ellipsis in mid grey) whose menu, 152 wide, offers "Edit
    // User" (blue pencil) and "Delete User" (red trash) for `uuid`.
    static VLPopUpDialogWidget *makeMenu(const QString &uuid, const VLUserCardActions &actions,
                                         QWidget *parent = nullptr);

    // The shadowed panel in the surface colour that a row or card is drawn on.
    static VLDecoratedBox *makePanel(qreal radius, QWidget *parent = nullptr);

    static constexpr int menuSide = 50;
};
