#pragma once

// The operations on all local boxes at once.
class VLLocalDBGlobalRepository {
public:
    virtual ~VLLocalDBGlobalRepository() = default;

    // Empties the five boxes; throws at the first one that cannot be emptied (later ones keep
    // their contents).
    virtual void deleteAllDB() = 0;
};
