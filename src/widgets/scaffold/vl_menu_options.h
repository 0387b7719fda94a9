#pragma once

#include <QString>

// The side-menu entries a page stands for. Values are only compared for equality.
enum class PrimaryMenuOption {
    dashboard,
    projects,
    productAndServices,
    userManagement,
    employees,
    adsTools,
    finance,
    support,
    zoomMeeting,
    chat,
    settings,
};

enum class SecundaryMenuOption { // spelled so
    userManagementCustomer,
    userManagementmUser,
    userManagementClient,
    userManagementRole,
    employeesHome,
    payRoll,
};

enum class TertiaryMenuOption {
    setSalary,
    paySlip,
};

// Text forms: the enumeration's name, ".", and the value's name ("PrimaryMenuOption.dashboard").
QString toString(PrimaryMenuOption option);
QString toString(SecundaryMenuOption option);
QString toString(TertiaryMenuOption option);
