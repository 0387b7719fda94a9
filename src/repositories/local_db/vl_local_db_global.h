#pragma once

#include "repositories/local_db/vl_local_db_global_repository.h"

#include <QStringList>

// Empties the five open boxes at sign-out, without closing them.
class VLLocalDBGlobal : public VLLocalDBGlobalRepository {
public:
    // The order in which sign-out empties them.
    static inline const QStringList boxNames = {QStringLiteral("customers"), QStringLiteral("clients"),
                                                QStringLiteral("roles"), QStringLiteral("users"),
                                                QStringLiteral("auth")};

    // Reaches the five boxes by name in the box store when emptying them; they must be open then.
    VLLocalDBGlobal() = default;

    QCoro::Task<> deleteAllDB() override;
    // The store's compaction after the emptying has ended, and the tables it set aside are gone.
    QCoro::Task<> settled() override;
    // Counted in each list kind's box of marks ("roles_pending", ...), open or not yet.
    int pendingMarks() override;
};
