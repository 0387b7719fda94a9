/*
 * Supplies what is particular to users and leaves the work to VLAccountRecords. The GraphQL
 * documents are assembled at compile time from shared column, variable and assignment lists plus
 * the log-in fields of vl_login_fields.h. The constructor bundles them with the connection, the
 * mail and local repositories and the picture callbacks, and the methods then forward their
 * arguments to that one account object. The stamp check, the picture upload, the read-back after a
 * lost answer and the mails all happen there, so a change to those affects clients as well.
 */
#include "repositories/api/hasura/user/vl_user_hasura_repository.h"

#include "repositories/api/hasura/auth/vl_login_fields.h"
#include "repositories/api/smtp/vl_smtp_repository.h"
#include "repositories/api/upload_archives/users/vl_archives_users_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"

// The documents as the server expects them, spaces and line breaks included. Every document that
// returns rows selects the same columns; the add and the edit declare and set the same variables,
// and each of the three writes carries the log-in row's field beside the user row's.
#define VL_USER_COLUMNS \
    "          auth_uuid\n" \
    "          company_uuid\n" \
    "          created_in\n" \
    "          date_of_birth\n" \
    "          email\n" \
    "          image\n" \
    "          image_synchronized_in\n" \
    "          last_login_in\n" \
    "          name\n" \
    "          password\n" \
    "          role_uuid\n" \
    "          synchronized_in\n" \
    "          uuid\n" \
    "          information\n" \
    "          services\n" \
    "          bank\n" \
    "          children\n" \
    "          company_infos\n" \
    "          document\n" \
    "          detail\n" \
    "          living\n" \
    "          personal\n" \
    "          employee_salary\n" \
    "          allowance\n" \
    "          commission\n" \
    "          loan\n" \
    "          saturation_deduction\n" \
    "          other_payment\n" \
    "          overtime\n" \
    "          deduction\n" \
    "          other_services\n"

// $type is the one variable with no user column: it belongs to the log-in row, and
// accountVariables fills it from loginType. Only $image and $last_login_in may be null, for a user
// without a picture and for an add, which clears the last log-in before sending. The other names
// have to match the keys of the user's JSON.
#define VL_USER_VARIABLES \
    "      $type: String!,\n" \
    "      $auth_uuid: String!,\n" \
    "      $company_uuid: String!,\n" \
    "      $created_in: String!,\n" \
    "      $date_of_birth: String!,\n" \
    "      $email: String!,\n" \
    "      $image: String,\n" \
    "      $image_synchronized_in: String!,\n" \
    "      $last_login_in: String,\n" \
    "      $name: String!,\n" \
    "      $password: String!,\n" \
    "      $uuid: String!,\n" \
    "      $synchronized_in: String!,\n" \
    "      $role_uuid: String!,\n" \
    "      $information: String!,\n" \
    "      $services: String!,\n" \
    "      $bank: String!,\n" \
    "      $children: String!,\n" \
    "      $company_infos: String!,\n" \
    "      $document: String!,\n" \
    "      $detail: String!,\n" \
    "      $living: String!,\n" \
    "      $personal: String!,\n" \
    "      $employee_salary: String!,\n" \
    "      $allowance: String!,\n" \
    "      $commission: String!,\n" \
    "      $loan: String!,\n" \
    "      $saturation_deduction: String!,\n" \
    "      $other_payment: String!,\n" \
    "      $overtime: String!,\n" \
    "      $deduction: String!,\n" \
    "      $other_services: String!\n"

// GraphQL treats commas as white space, so lines with and without one parse alike. A column added
// here also needs its variable declared in VL_USER_VARIABLES, or the server rejects the document,
// and its name in VL_USER_COLUMNS to come back in the returned row.
#define VL_USER_SET \
    "          auth_uuid: $auth_uuid, \n" \
    "          company_uuid: $company_uuid, \n" \
    "          created_in: $created_in, \n" \
    "          date_of_birth: $date_of_birth, \n" \
    "          email: $email, \n" \
    "          image: $image, \n" \
    "          image_synchronized_in: $image_synchronized_in, \n" \
    "          last_login_in: $last_login_in, \n" \
    "          name: $name, \n" \
    "          password: $password, \n" \
    "          uuid: $uuid, \n" \
    "          synchronized_in: $synchronized_in, \n" \
    "          role_uuid: $role_uuid\n" \
    "          information: $information,\n" \
    "          services: $services,\n" \
    "          bank: $bank,\n" \
    "          children: $children,\n" \
    "          company_infos: $company_infos,\n" \
    "          document: $document,\n" \
    "          detail: $detail,\n" \
    "          living: $living,\n" \
    "          personal: $personal,\n" \
    "          employee_salary: $employee_salary,\n" \
    "          allowance: $allowance,\n" \
    "          commission:$commission,\n" \
    "          loan:$loan,\n" \
    "          saturation_deduction:$saturation_deduction,\n" \
    "          other_payment:$other_payment,\n" \
    "          overtime:$overtime,\n" \
    "          deduction:$deduction,\n" \
    "          other_services:$other_services\n"

// The rows come back under the root field `user`, the name that userAccountParts gives as the
// table; the two have to agree for the list to be found.
const QString VLUserHasuraRepository::getAllUsersDocument = QStringLiteral(
    "    query getAllUsers($company_uuid:String!) {\n"
    "      user(where: {company_uuid: {_eq: $company_uuid}}) {\n"
    VL_USER_COLUMNS
    "      }\n"
    "    }\n");

// Also serves the read-back after a write whose answer was lost. That check compares auth_uuid for
// an add and synchronized_in for an edit, so both columns have to stay selected.
const QString VLUserHasuraRepository::getUserDocument = QStringLiteral(
    "    query getUser($uuid:String!) {\n"
    "      user(where: {uuid: {_eq: $uuid}}) {\n"
    VL_USER_COLUMNS
    "        }\n"
    "      }\n");

// The log-in row and the user row travel in one mutation, so a refused e-mail leaves neither
// behind. The answer is looked up under "insert_" plus the table name, which gives insert_user.
const QString VLUserHasuraRepository::addUserDocument = QStringLiteral(
    "    mutation addUser(\n"
    VL_USER_VARIABLES
    "    ) {\n"
    VL_INSERT_LOGIN_FIELD
    "      insert_user(\n"
    "        objects: {\n"
    VL_USER_SET
    "        }) {\n"
    "        returning {\n"
    VL_USER_COLUMNS
    "        }\n"
    "      }\n"
    "    }\n");

// When no user has the uuid, returning is empty, and the edit ends without a record and without a
// failure; an add answered that way counts as an error. The answer is looked up under update_user.
const QString VLUserHasuraRepository::editUserDocument = QStringLiteral(
    "    mutation editUser(\n"
    VL_USER_VARIABLES
    "    )  {\n"
    VL_UPDATE_LOGIN_FIELD
    "      update_user(\n"
    "        where: {\n"
    "          uuid: {_eq: $uuid}}, \n"
    "          _set: {\n"
    VL_USER_SET
    "          }) {\n"
    "        returning {\n"
    VL_USER_COLUMNS
    "        }\n"
    "      }\n"
    "    }\n");

// Each row is deleted by its own uuid, and the two returned lists are judged separately. One user
// row and no log-in row still gives Deleted but sends no notice mail; two empty lists give Gone.
const QString VLUserHasuraRepository::deleteUserDocument = QStringLiteral(
    "    mutation deleteUser($uuid: String!, $auth_uuid: String!) {\n"
    "      delete_user(where: {uuid: {_eq: $uuid}}) {\n"
    VL_RETURNING_UUID
    VL_DELETE_LOGIN_FIELD
    "    }\n");

namespace {

// Gathers what VLAccountRecords needs to handle users. The names and documents set here have to
// fit together, because the root fields of the answers are built from the table name.
VLAccountRecords<VLUserModel>::Parts userAccountParts(VLHasuraConnection &connection)
{
    VLAccountRecords<VLUserModel>::Parts parts;
    // A plain pointer without ownership: the connection has to stay alive while the repository or
    // a call it started is using it.
    parts.connection = &connection;
    parts.table = QStringLiteral("user");
    parts.getAllDocument = VLUserHasuraRepository::getAllUsersDocument;
    parts.getDocument = VLUserHasuraRepository::getUserDocument;
    parts.addDocument = VLUserHasuraRepository::addUserDocument;
    parts.editDocument = VLUserHasuraRepository::editUserDocument;
    parts.deleteDocument = VLUserHasuraRepository::deleteUserDocument;
    // Two separate names: loginType is sent as $type with the log-in row, while mailType is handed
    // to the mail calls.
    parts.loginType = QStringLiteral("user");
    parts.mailType = QStringLiteral("User");
    parts.mail = std::make_shared<VLSMTPRepository>();
    parts.local = std::make_shared<VLUserLocalDBRepository>();
    // The four callbacks share this one picture repository, and their captured pointers keep it
    // alive after this function returns.
    const auto pictures = std::make_shared<VLArchivesUsersRepository>();
    parts.savePicture = [pictures](VLUserModel user) { return pictures->saveProfileImage(std::move(user)); };
    parts.deletePicture = [pictures](VLUserModel user) { return pictures->deleteProfileImage(std::move(user)); };
    // keepPicture runs before an upload that would replace the stored file, and restorePicture
    // puts that copy back when the write turns out not to have landed. An edit refused for its
    // e-mail therefore leaves the old picture in place.
    parts.keepPicture = [pictures](VLUserModel user) { return pictures->keepProfileImage(std::move(user)); };
    parts.restorePicture = [pictures](VLFTPKeptFile kept) { return pictures->restoreProfileImage(std::move(kept)); };
    return parts;
}

} // namespace

VLUserHasuraRepository::VLUserHasuraRepository(VLHasuraConnection &connection)
    : m_account(userAccountParts(connection))
{
}

// Calls already under way share ownership of the parts, so they can finish after the repository is
// gone, as long as the connection still exists.
VLUserHasuraRepository::~VLUserHasuraRepository() = default;

// Not a coroutine itself: it returns the account object's task, and moving the arguments on saves
// copying them again.
QCoro::Task<VLServerListRead<VLUserModel>> VLUserHasuraRepository::getAllUsers(QString companyUuid, VLKnownRecords<VLUserModel> known)
{
    return m_account.getAll(std::move(companyUuid), std::move(known));
}

QCoro::Task<VLServerRecord<VLUserModel>> VLUserHasuraRepository::getUser(QString uuid)
{
    return m_account.get(std::move(uuid));
}

QCoro::Task<VLServerRecord<VLUserModel>> VLUserHasuraRepository::addUser(VLUserModel user, VLEmailInUse emailInUse)
{
    return m_account.add(std::move(user), emailInUse);
}

// When `edited` is not stamped later than `stored`, the account object returns a finished empty
// record and touches neither the server nor the picture.
QCoro::Task<VLServerRecord<VLUserModel>> VLUserHasuraRepository::editUser(VLUserModel stored, VLUserModel edited,
                                                                         VLEmailInUse emailInUse)
{
    return m_account.edit(std::move(stored), std::move(edited), emailInUse);
}

QCoro::Task<VLServerDelete> VLUserHasuraRepository::deleteUser(VLUserModel user)
{
    return m_account.remove(std::move(user));
}

// Removes the uuid from the set that a refused add or edit put it in. After one refusal the first
// call returns true and the next returns false.
bool VLUserHasuraRepository::takeEmailTaken(const QString &uuid)
{
    return m_account.takeEmailTaken(uuid);
}

// Returns at once, as the mail runs detached. An add whose row was answered or found by the
// read-back has already started its mail, so calling this for it would send a second one.
void VLUserHasuraRepository::sendWelcomeMail(VLUserModel user)
{
    m_account.sendWelcomeMail(std::move(user));
}

// Starts the picture delete only when the user has an image, and the notice mail in either case.
void VLUserHasuraRepository::deletedUnanswered(VLUserModel user)
{
    m_account.removed(std::move(user));
}

// Differs from deletedUnanswered only in leaving out the notice mail.
void VLUserHasuraRepository::deletedElsewhere(VLUserModel user)
{
    m_account.removedElsewhere(std::move(user));
}
