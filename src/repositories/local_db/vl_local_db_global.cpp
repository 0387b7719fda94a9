#include "repositories/local_db/vl_local_db_global.h"

#include "platform/vl_box.h"
#include "platform/vl_box_store.h"

void VLLocalDBGlobal::deleteAllDB()
{
    for (const QString &name : boxNames)
        VLBoxStore::instance().box(name).clear();
}
