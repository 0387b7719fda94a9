#pragma once

#include "models/vl_user_model.h"

#include <QList>
#include <QWidget>

class VLAutoSizeText;
class VLDecoratedBox;

// One row of a users table (the users, employee and payroll lists): on a shadowed panel in the
// surface colour, 44 high, five cells of equal width, the same split as the table's five header
// cells: the role's name (bold, accent colour; empty without a shown role), the name, the e-mail,
// the time of the last change, and the buttons the list gives (its own icons and actions), side by
// side 10 apart at the top right of the last cell. Names, e-mails and role names are stored data
// and shown as they are. The row redraws when the shown roles or the look change; a tap on the row
// itself does nothing.
class VLTabletUserCardWidget : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `buttons`.
    VLTabletUserCardWidget(VLUserModel user, const QList<QWidget *> &buttons, QWidget *parent = nullptr);

    const VLUserModel &user() const { return m_user; }
    // The texts of the first four cells as shown.
    QStringList cellTexts() const;
    QList<QWidget *> buttons() const { return m_buttons; }

    static constexpr int rowHeight = 44;

private:
    void restyle();

    VLUserModel m_user;
    QList<QWidget *> m_buttons;
    VLDecoratedBox *m_panel;
    QList<VLAutoSizeText *> m_cells;
};
