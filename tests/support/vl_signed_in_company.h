#pragma once

#include <QString>

// Registers a sign-in controller whose signed-in account (a company account of `companyUuid`)
// comes from a stored sign-in kept in memory; the last-login stamp goes nowhere. Editors and
// lists read the company from it.
void vlRegisterSignedInCompany(const QString &companyUuid);
