#pragma once

#include "controllers/sync/vl_write_outcome.h"

// What a screen says when a write of a list controller has ended: Failed shows the shared "Oops"
// message of its kind; Done says nothing, Refused and Cancelled neither (the not-allowed dialog or
// the confirmation has spoken already). The message is started, not awaited.
class VLWriteMessages {
public:
    static void reportSave(VLWriteOutcome outcome);
    static void reportDelete(VLWriteOutcome outcome);
};
