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
    // work that follows an emptying, and nothing an emptying set aside is left where it can be
    // helped; at once when there is none.
    virtual QCoro::Task<> settled() { co_return; }
    // The changes the lists hold on this device for the server (their pending marks).
    virtual int pendingMarks() { return 0; }
};
