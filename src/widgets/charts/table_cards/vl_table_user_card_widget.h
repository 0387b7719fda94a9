#pragma once

#include "models/vl_user_model.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class VLRolesController;

// The table row of one user, shared by the user, employee and set-salary tables: a row 44 high on
// a shadowed card in the surface colour with five cells of equal width (the split of the tables'
// five header cells): the role's name (bold, light green; empty when the role is not among the
// shown roles), the name, the e-mail, the last change ("dd.MM.yyyy hh:mm:ss") and the caller's
// buttons, 10 apart, at the right. Texts are stored data, shown as they are. The row follows the
// look and the shown roles; only its buttons act.
class VLTabletUserCardWidget : public QWidget {
    Q_OBJECT
public:
    VLTabletUserCardWidget(VLUserModel user, const QList<QWidget *> &buttons, QWidget *parent = nullptr);

    const VLUserModel &user() const { return m_user; }
    // The texts of the first four cells as shown now.
    QStringList shownTexts() const;

    // The name of the first shown role with the user's role uuid, or none.
    static std::optional<QString> roleName(const std::optional<QString> &roleUuid, const VLRolesController *roles);
    static std::optional<QString> roleName(const std::optional<QString> &roleUuid);

    static constexpr int rowHeight = 44;

private:
    void restyle();

    VLUserModel m_user;
    QList<QLabel *> m_cells;
};
