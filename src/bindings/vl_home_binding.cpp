#include "bindings/vl_home_binding.h"

#include "platform/vl_registry.h"
#include "repositories/cache_db/vl_cached_db_repository.h"

#include <memory>

void VLHomeBinding::dependencies()
{
    VLRegistry &registry = VLRegistry::instance();
    // Each run builds new instances; the registry keeps the first ones and drops the rest.
    registry.put(std::make_unique<VLCachedDB>());
}
