#include "repositories/local_db/vl_local_db_global.h"

#include "platform/vl_box.h"
#include "platform/vl_box_store.h"

void VLLocalDBGlobal::deleteAllDB()
{
    VLBoxStore &store = VLBoxStore::instance();
    for (const QString &name : boxNames)
        store.box(name).clear();
    // The lists' pending marks belong to the boxes they describe and go with them.
    for (const QString &name : store.openOrder()) {
        if (!boxNames.contains(name))
            store.box(name).clear();
    }
}
