#pragma once

#include "widgets/charts/table_cards/vl_table_row_card.h"

#include <QList>

#include <optional>

class VLAutoSizeText;
class VLUserModel;

// The table row of one user, shared by the user, employee and set-salary tables: on a card, in
// equal columns under the table's headers "Role", "Name", "E-Mail", "Last Login" and "Action", the
// user's role name (bold, in the accent colour; looked up in the shown roles, empty when none
// matches; it fills in when the roles load later), name and e-mail as stored, the last change of the record (`synchronized_in`,
// with hours), and the row's buttons at the end. The row shows the copy it was built with; its
// buttons act by the user's uuid.
class VLTabletUserCardWidget : public VLTableRowCard {
    Q_OBJECT
public:
    // Takes ownership of `buttons`.
    VLTabletUserCardWidget(const VLUserModel &user, const QList<QWidget *> &buttons, QWidget *parent = nullptr);
    ~VLTabletUserCardWidget() override;

    // The texts of the four text columns as shown now.
    QStringList shownTexts() const;

    // The name of the first shown role whose uuid is `roleUuid`, or empty.
    static QString roleNameOf(const std::optional<QString> &roleUuid);

    static constexpr int rowHeight = 44;

private:
    std::optional<QString> m_roleUuid;
    VLAutoSizeText *m_role;
    QList<VLAutoSizeText *> m_cells;
};
