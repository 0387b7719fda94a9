#pragma once

#include "models/vl_client_model.h"

#include <QCoroTask>

#include <optional>

// What the sign-in controller needs for the signed-in client's own record after a profile save.
// VLOwnClientEditor implements it over the clients controller, which has made the one write.
class VLOwnClientEditorInterface {
public:
    virtual ~VLOwnClientEditorInterface() = default;

    // The edited copy first, then the current one (the reverse of the user editor). The saved
    // client, or none when nothing was saved.
    virtual QCoro::Task<std::optional<VLClientModel>> editClient(VLClientModel edited, VLClientModel current) = 0;
};
