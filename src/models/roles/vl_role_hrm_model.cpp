#include "models/roles/vl_role_hrm_model.h"

// The module's code is compiled once here instead of in every file that uses it.
template class VLPermissionModuleModel<kVLHRMPermissionModule>;
