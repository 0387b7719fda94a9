/*
 * An interface without operations; its virtual destructor allows deletion through the base.
 */
#pragma once

class VLCachedDBRepositoryInterface {
public:
    virtual ~VLCachedDBRepositoryInterface() = default;
};
