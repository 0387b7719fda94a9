#pragma once

#include "models/vl_client_model.h"

#include <QCoroTask>

#include <optional>

// What the sign-in controller needs of the client repository: saving the signed-in client's
// own record. The client repository implements it.
class VLOwnClientEditorInterface {
public:
    virtual ~VLOwnClientEditorInterface() = default;

    // The edited copy first, then the current one (the reverse of the user repository). The
    // saved client, or none when nothing was saved.
    virtual QCoro::Task<std::optional<VLClientModel>> editClient(VLClientModel edited, VLClientModel current) = 0;
};
