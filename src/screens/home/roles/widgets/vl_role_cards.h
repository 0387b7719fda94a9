#pragma once

#include "screens/home/roles/widgets/vl_role_card_table.h"
#include "screens/home/roles/widgets/vl_role_module_card_widget.h"

// A module card bound to its module's card table.
template<const VLRoleCardTable &Table>
class VLRoleCards final : public VLRoleModuleCardWidget {
public:
    explicit VLRoleCards(VLNewRoleController &controller, QWidget *parent = nullptr)
        : VLRoleModuleCardWidget(controller, Table, parent)
    {
    }
};

// The five module cards.
using VLRoleCardsStaff = VLRoleCards<kVLStaffRoleCards>;
using VLRoleCardsCRM = VLRoleCards<kVLCRMRoleCards>;
using VLRoleCardsProject = VLRoleCards<kVLProjectRoleCards>;
using VLRoleCardsHRM = VLRoleCards<kVLHRMRoleCards>;
using VLRoleCardsAccount = VLRoleCards<kVLAccountRoleCards>;
