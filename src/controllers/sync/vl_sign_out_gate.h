#pragma once

#include <QObject>

// Where work of the lists and the sign-in state waits while a sign-out empties the boxes: told
// when that ends, whether the company was signed out or the device could not finish. Lives as
// long as the process, so a wait on it always ends, also for a list let go of meanwhile (each
// waiter checks its own object after it).
class VLSignOutGate : public QObject {
    Q_OBJECT

public:
    static VLSignOutGate &instance();

signals:
    void signOutEnded();

private:
    VLSignOutGate() = default;
};
