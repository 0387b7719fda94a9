#pragma once

#include "screens/shared/vl_details_card_widget.h"

class VLRoleModel;

// A card of the role details page: a title ("User", "Role", "Client", "Customer") over the chips
// of the granted permissions of one group.
class VLRolePermissionsCardWidget : public VLDetailsCardWidget {
    Q_OBJECT
public:
    VLRolePermissionsCardWidget(const QString &title, const QStringList &permissions, QWidget *parent = nullptr);

    // The cards of a role, in page order: one per shown group with at least one granted flag;
    // groups of a module the role lacks show none.
    static QList<VLRolePermissionsCardWidget *> cardsOf(const VLRoleModel &role);
};
