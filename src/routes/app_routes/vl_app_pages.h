#pragma once

#include "routes/app_routes/vl_route_entry.h"

#include <QList>

// The one table of every route of the system, in its fixed order.
class VLAppPages {
public:
    // Built once on first use, then kept.
    static const QList<VLRouteEntry> &pages();
};
