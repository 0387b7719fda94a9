#pragma once

#include "models/auth/vl_auth_model.h"

#include <QCoroTask>

#include <optional>

// The stored sign-in: which log-in row signed in last, and that account's sign-in record.
class VLAuthLocalDBRepositoryInterface {
public:
    virtual ~VLAuthLocalDBRepositoryInterface() = default;

    // Settings key first, then the box entry; each committed before the next, the box entry
    // without keeping the window's thread waiting for the disk. Throws on failure.
    virtual QCoro::Task<> addAuth(VLAuthModel record) = 0;
    // Rewrites the box entry only. Throws on failure.
    virtual void editAuth(const VLAuthModel &record) = 0;
    // The stored record, or none. Throws when the stored entry cannot be read.
    virtual std::optional<VLAuthModel> getAuth() const = 0;
};
