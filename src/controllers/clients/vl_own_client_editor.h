#pragma once

#include "controllers/vl_own_client_editor_interface.h"

// The sign-in state's view of an own-profile save of a client account. The profile dialog saves
// through the clients controller's edit (one write); the sign-in state then takes the stored copy
// from it instead of writing the record a second time.
class VLOwnClientEditor final : public VLOwnClientEditorInterface {
public:
    // The stored copy of `edited`'s client once the clients controller's edits of it have ended,
    // when it is later than `current`; none when nothing newer was stored or there is no clients
    // controller.
    QCoro::Task<std::optional<VLClientModel>> editClient(VLClientModel edited, VLClientModel current) override;
};
