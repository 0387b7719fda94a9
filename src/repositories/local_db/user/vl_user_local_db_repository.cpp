/*
 * Ties the generic box list to the box "users", encoding each record with toJson(true).
 */
#include "repositories/local_db/user/vl_user_local_db_repository.h"

VLUserLocalDBRepository::VLUserLocalDBRepository()
    : VLBoxListRepository(QStringLiteral("users"), [](const VLUserModel &user) { return user.toJson(true); },
                          &VLUserModel::fromJson)
{
}
