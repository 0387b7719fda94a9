#pragma once

#include <QCoroTask>

// The operations on all local boxes at once.
class VLLocalDBGlobalRepository {
public:
    virtual ~VLLocalDBGlobalRepository() = default;

    // Empties the five boxes off the window's thread; throws at the first one that cannot be
    // emptied (later ones keep their contents).
    virtual QCoro::Task<> deleteAllDB() = 0;
    // Ends once the boxes take a write of the window's thread without waiting on the disk for the
    // work that follows an emptying; at once when there is none.
    virtual QCoro::Task<> settled() { co_return; }
};
