#pragma once

#include <QCoroTask>

// The operations on all local boxes at once.
class VLLocalDBGlobalRepository {
public:
    virtual ~VLLocalDBGlobalRepository() = default;

    // Empties the five boxes off the window's thread; throws at the first one that cannot be
    // emptied (later ones keep their contents).
    virtual QCoro::Task<> deleteAllDB() = 0;
};
