#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class VLPopUpDialogWidget;
class VLProfileImageWidget;
class VLTapWidget;
class VLUserModel;

// The card of one employee in the employee grids: on the card decoration, a centre column with the
// avatar (base64 picture, else the picture's address, else the logo; no viewer on tap), the
// employee's display number and the name, each on one line cut with an ellipsis; over it, at the
// left the role badge (the role's name; nothing when the role is not among the shown roles, filled
// in when they load later) and at the right a vertical ellipsis that opens a menu with
// "Edit Employee". The card is laid out at its given size; in a smaller cell all of it shrinks
// alike. A tap anywhere on the card but the menu trigger hands the uuid to `onOpen`; the menu
// entry hands it to `onEdit`. The card shows the copy it was built with and acts by its uuid.
class VLEmployeeGridCardWidget : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(const QString &uuid)>;

    // `editText`: the menu entry's text (translation key).
    VLEmployeeGridCardWidget(const VLUserModel &user, int width, int height, qreal avatarRadius, Action onOpen,
                             Action onEdit, QWidget *parent = nullptr,
                             const QString &editText = QStringLiteral("Edit Employee"));

    QString uuid() const { return m_uuid; }
    QString shownNumber() const;
    QString shownName() const;
    // The role badge's text; empty (and the badge hidden) when no shown role matches.
    QString shownRole() const;
    VLTapWidget *centre() const { return m_centre; }
    VLPopUpDialogWidget *menu() const { return m_menu; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();
    void refreshRole();
    // A length of the card's own layout, on the card as drawn now.
    int scaled(int length) const;

    QString m_uuid;
    std::optional<QString> m_roleUuid;
    QSize m_size;
    qreal m_avatarRadius;
    qreal m_scale = 1;
    QHBoxLayout *m_top = nullptr;
    QVBoxLayout *m_centreColumn = nullptr;
    VLProfileImageWidget *m_avatar = nullptr;
    QLabel *m_role;
    QLabel *m_number;
    QLabel *m_name;
    QLabel *m_dots;
    VLTapWidget *m_centre;
    VLPopUpDialogWidget *m_menu;
};
