#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

// The list loads the dashboard starts: customers, roles, users and clients, in this order. Each
// load looks its controller up when the dashboard is created (the first dashboard after a
// sign-in builds the controllers) and starts its data load when the dashboard starts.
struct VLDashboardLoad {
    QString name;
    std::function<void()> lookUp;
    std::function<QCoro::Task<>()> getData;
};

class VLDashboardLoads {
public:
    // The loads of the list controllers that exist, in their order, then any added for tests.
    static QList<VLDashboardLoad> inOrder();
    // Tests: loads of their own after the real ones (empty list removes them).
    static void setExtraLoads(QList<VLDashboardLoad> loads);
};
