#pragma once

#include "models/vl_user_model.h"

#include <QWidget>

#include <functional>

class QLabel;
class VLAutoSizeText;
class VLPopUpDialogWidget;
class VLTapWidget;

// The grid card of one employee in the set-salary list: the role badge (only when the user's role
// is among the shown roles) and a menu with "Edit Salary" along the top; below, tappable as a
// whole, the picture (base64 copy, else web address, else the logo; it opens no viewer), the
// employee's display number and name, each on one line that shrinks to fit. The card keeps the
// uuid it was built for and hands it to the caller's actions.
class VLSetSalaryGridCardWidget : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(const QString &uuid)>;

    VLSetSalaryGridCardWidget(const VLUserModel &user, qreal width, qreal height, qreal pictureRadius, Action onOpen,
                              Action onEditSalary, QWidget *parent = nullptr);

    QString uuid() const { return m_uuid; }
    QLabel *badge() const { return m_badge; }
    VLPopUpDialogWidget *menu() const { return m_menu; }
    VLTapWidget *body() const { return m_body; }
    QString shownNumber() const;
    QString shownName() const;

    QSize sizeHint() const override;

private:
    void restyle();

    QString m_uuid;
    std::optional<QString> m_roleUuid;
    QSize m_size;
    QLabel *m_badge;
    QLabel *m_dots;
    VLPopUpDialogWidget *m_menu;
    VLTapWidget *m_body;
    VLAutoSizeText *m_number;
    VLAutoSizeText *m_name;
};
