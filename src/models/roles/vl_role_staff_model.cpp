#include "models/roles/vl_role_staff_model.h"

// The module's code is compiled once here instead of in every file that uses it.
template class VLPermissionModuleModel<kVLStaffPermissionModule>;
