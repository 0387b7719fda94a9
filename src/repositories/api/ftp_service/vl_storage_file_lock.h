#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

// One save at a time over each storage file. A save that may put a file back holds it from
// keeping the file's old bytes until it has ended (landed, or put the old bytes back): a second
// save of the same record waits for the first, or the first's put-back could overwrite what the
// second uploaded and stored a row for. Waiting takes no event loop of its own: the waiter is
// resumed from the event loop when its turn comes, in the order the takes came. Only the window's
// thread comes here.
class VLStorageFileLock {
public:
    // The file is held while this or a copy of it lives.
    using Hold = std::shared_ptr<const void>;

    // The file at `address`, once no earlier take of it is held any more.
    static QCoro::Task<Hold> take(QString address);
    // How many takes of `address` wait for their turn.
    static int waiting(const QString &address);
};
