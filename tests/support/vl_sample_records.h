#pragma once

#include "models/auth/vl_auth_model.h"
#include "models/roles/vl_role_model.h"
#include "models/vl_client_model.h"
#include "models/vl_company_model.h"
#include "models/vl_customer_model.h"
#include "models/vl_user_model.h"

// One set of sample records for every test, built once: a user of company "company_9" with every
// part filled, a client and the client's sign-in, the company, a customer with every list, and
// the user's role. The golden files of tests/records/data describe the first five exactly. Each
// call gives a copy, so a test changes fields freely:
//
//   VLUserModel user = VLSampleRecords::user();
//   user.uuid = QStringLiteral("user_other");
class VLSampleRecords {
public:
    static VLUserModel user();
    static VLClientModel client();
    static VLCompanyModel company();
    static VLAuthModel auth(); // the client's sign-in
    static VLCustomerModel customer();
    static VLRoleModel role(); // the user's role ("role_3"), a few flags granted
};
