#pragma once

#include "repositories/cache_db/vl_cached_db_repository_interface.h"

// Holds nothing; registered first so the theme controller can rely on it being there.
class VLCachedDB : public VLCachedDBRepositoryInterface {
};
