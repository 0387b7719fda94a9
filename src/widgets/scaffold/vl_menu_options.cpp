/*
 * Turns menu options into text by using the enumerator's integer value as an index into a table of
 * names. The tables therefore have to keep the order of their enums, and a new enumerator needs
 * its name at the same position.
 */
#include "widgets/scaffold/vl_menu_options.h"

QString toString(PrimaryMenuOption option)
{
    // For example, finance has the value 6 and yields "PrimaryMenuOption.finance".
    static const char *const names[] = {"dashboard", "projects", "productAndServices", "userManagement",
                                        "employees", "adsTools", "finance", "support", "zoomMeeting",
                                        "chat", "settings"};
    return QStringLiteral("PrimaryMenuOption.") + QLatin1String(names[int(option)]);
}

QString toString(SecundaryMenuOption option)
{
    static const char *const names[] = {"userManagementCustomer", "userManagementmUser", "userManagementClient",
                                        "userManagementRole", "employeesHome", "payRoll"};
    return QStringLiteral("SecundaryMenuOption.") + QLatin1String(names[int(option)]);
}

QString toString(TertiaryMenuOption option)
{
    static const char *const names[] = {"setSalary", "paySlip"};
    return QStringLiteral("TertiaryMenuOption.") + QLatin1String(names[int(option)]);
}
