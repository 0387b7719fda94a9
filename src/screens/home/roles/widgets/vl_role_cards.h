/*
 * Binds each permission module to its card table: a class here hands its own table to the
 * VLRoleModuleCardWidget constructor and adds no state or behaviour of its own. The base keeps a
 * reference to the table, not a copy, so the tables must outlive the cards.
 */
#pragma once

#include "screens/home/roles/widgets/vl_role_card_table.h"
#include "screens/home/roles/widgets/vl_role_module_card_widget.h"

// The five module cards: one card drawn from each module's card table.

class VLRoleCardsStaff final : public VLRoleModuleCardWidget {
public:
    // These classes carry no Q_OBJECT macro, so at run time their meta-object is the base's:
    // className() reports VLRoleModuleCardWidget, and qobject_cast cannot target the derived type.
    explicit VLRoleCardsStaff(VLNewRoleController &controller, QWidget *parent = nullptr)
        : VLRoleModuleCardWidget(controller, kVLStaffRoleCards, parent)
    {
    }
};

class VLRoleCardsCRM final : public VLRoleModuleCardWidget {
public:
    explicit VLRoleCardsCRM(VLNewRoleController &controller, QWidget *parent = nullptr)
        : VLRoleModuleCardWidget(controller, kVLCRMRoleCards, parent)
    {
    }
};

class VLRoleCardsProject final : public VLRoleModuleCardWidget {
public:
    explicit VLRoleCardsProject(VLNewRoleController &controller, QWidget *parent = nullptr)
        : VLRoleModuleCardWidget(controller, kVLProjectRoleCards, parent)
    {
    }
};

class VLRoleCardsHRM final : public VLRoleModuleCardWidget {
public:
    explicit VLRoleCardsHRM(VLNewRoleController &controller, QWidget *parent = nullptr)
        : VLRoleModuleCardWidget(controller, kVLHRMRoleCards, parent)
    {
    }
};

class VLRoleCardsAccount final : public VLRoleModuleCardWidget {
public:
    explicit VLRoleCardsAccount(VLNewRoleController &controller, QWidget *parent = nullptr)
        : VLRoleModuleCardWidget(controller, kVLAccountRoleCards, parent)
    {
    }
};
