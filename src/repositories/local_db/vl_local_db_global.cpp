#include "repositories/local_db/vl_local_db_global.h"

#include "platform/vl_box_store.h"

QCoro::Task<> VLLocalDBGlobal::deleteAllDB()
{
    VLBoxStore &store = VLBoxStore::instance();
    std::vector<QString> names(boxNames.cbegin(), boxNames.cend());
    // The lists' pending marks belong to the boxes they describe and go with them.
    for (const QString &name : store.openOrder()) {
        if (!boxNames.contains(name))
            names.push_back(name);
    }
    co_await store.clear(std::move(names));
}

QCoro::Task<> VLLocalDBGlobal::settled()
{
    co_await VLBoxStore::instance().compacted();
}

int VLLocalDBGlobal::pendingMarks()
{
    VLBoxStore &store = VLBoxStore::instance();
    int marks = 0;
    for (const QString &name : boxNames) {
        if (name == QLatin1String("auth"))
            continue;
        // Opened when the kind's list has not been yet this run: its marks are there all the same,
        // and a sign-out then empties that box with the others.
        marks += store.openBox(name + QStringLiteral("_pending")).count();
    }
    return marks;
}
