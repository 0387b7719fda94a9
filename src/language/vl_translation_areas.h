#pragma once

#include <QStringList>

// The translation keys of each management area, one file each (vl_translation_keys_<area>.cpp),
// so the areas grow their tables without touching one another. English shows each key as it is.
QStringList vlSharedScreenKeys();
QStringList vlRoleKeys();
QStringList vlUserKeys();
QStringList vlClientKeys();
QStringList vlCustomerKeys();
QStringList vlEmployeeKeys();
QStringList vlPayrollKeys();
