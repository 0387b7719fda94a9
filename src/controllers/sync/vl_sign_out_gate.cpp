#include "controllers/sync/vl_sign_out_gate.h"

VLSignOutGate &VLSignOutGate::instance()
{
    // Never destroyed: a wait that resumes while statics are torn down still finds it.
    static auto *const gate = new VLSignOutGate;
    return *gate;
}
