#include "repositories/api/hasura/user/vl_user_hasura_repository.h"

#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/smtp/vl_smtp_repository.h"
#include "repositories/api/upload_archives/users/vl_archives_users_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "repositories/others/vl_pass_hash.h"

#include <exception>
#include <stdexcept>

using Json = nlohmann::ordered_json;

// The documents as the server expects them, spaces and line breaks included. Every document that
// returns rows selects the same columns; both mutations declare and set the same variables.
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

#define VL_USER_VARIABLES \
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

const QString VLUserHasuraRepository::getAllUsersDocument = QStringLiteral(
    "    query getAllUsers($company_uuid:String!) {\n"
    "      user(where: {company_uuid: {_eq: $company_uuid}}) {\n"
    VL_USER_COLUMNS
    "      }\n"
    "    }\n");

const QString VLUserHasuraRepository::getUserDocument = QStringLiteral(
    "    query getUser($uuid:String!) {\n"
    "      user(where: {uuid: {_eq: $uuid}}) {\n"
    VL_USER_COLUMNS
    "        }\n"
    "      }\n");

const QString VLUserHasuraRepository::addUserDocument = QStringLiteral(
    "    mutation addUser(\n"
    VL_USER_VARIABLES
    "    ) {\n"
    "      insert_user(\n"
    "        objects: {\n"
    VL_USER_SET
    "        }) {\n"
    "        returning {\n"
    VL_USER_COLUMNS
    "        }\n"
    "      }\n"
    "    }\n");

const QString VLUserHasuraRepository::editUserDocument = QStringLiteral(
    "    mutation editUser(\n"
    VL_USER_VARIABLES
    "    )  {\n"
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

namespace {

const QString kUserType = QStringLiteral("user");
// The account type named in the account mails (a translation key).
const QString kMailType = QStringLiteral("User");

// The first row of a returned list, decoded; none for an empty list.
std::optional<VLUserModel> firstUser(const Json &rows)
{
    if (!rows.is_array())
        throw std::runtime_error("the answer holds no list of users");
    if (rows.empty())
        return std::nullopt;
    return VLUserModel::fromJson(rows.front());
}

QString encipheredPassword(const VLUserModel &user)
{
    return VLPassHash::encrypt(user.password).value_or(QString());
}

QCoro::Task<> sendWelcomeMail(std::shared_ptr<VLSMTPRepositoryInterface> mail, VLUserModel user)
{
    co_await mail->sendEmailCreateAccount(user.email, user.name, user.password, kMailType);
}

QCoro::Task<> sendDeletedMail(std::shared_ptr<VLSMTPRepositoryInterface> mail, VLUserModel user)
{
    const bool sent = co_await mail->sendEmailDeletedAccount(user.email, user.name, kMailType);
    if (!sent)
        qCWarning(lcMail) << "the relay refused the account-deleted mail";
}

QCoro::Task<> deletePicture(std::shared_ptr<VLArchivesUsersRepositoryInterface> pictures, VLUserModel user)
{
    co_await pictures->deleteProfileImage(std::move(user));
}

// Takes back a log-in row whose user row did not land, so its e-mail is free again and a retry
// is not refused as a duplicate. The server drops a user row that did land after all with it.
QCoro::Task<> withdrawLogin(std::shared_ptr<VLAuthHasuraRepositoryInterface> auth, QString authUuid)
{
    try {
        co_await auth->deleteAuth(authUuid);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "addUser: the log-in row" << authUuid << "could not be withdrawn:" << e.what();
    }
}

// Sets a changed log-in row back to the stored user's e-mail and password when the user row kept
// the old ones.
QCoro::Task<> restoreLogin(std::shared_ptr<VLAuthHasuraRepositoryInterface> auth, VLUserModel stored)
{
    try {
        co_await auth->editAuth(stored.auth_uuid, stored.company_uuid, stored.email, encipheredPassword(stored),
                                kUserType);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "editUser: the log-in row" << stored.auth_uuid
                                       << "could not be set back:" << e.what();
    }
}

} // namespace

VLUserHasuraRepository::VLUserHasuraRepository(VLHasuraConnection &connection)
    : m_connection(connection)
    , m_auth(std::make_shared<VLAuthHasuraRepository>(connection))
    , m_pictures(std::make_shared<VLArchivesUsersRepository>())
    , m_mail(std::make_shared<VLSMTPRepository>())
    , m_local(std::make_shared<VLUserLocalDBRepository>())
{
}

VLUserHasuraRepository::~VLUserHasuraRepository() = default;

QCoro::Task<std::optional<VLServerList<VLUserModel>>> VLUserHasuraRepository::getAllUsers(QString companyUuid)
{
    try {
        Json variables = Json::object();
        variables["company_uuid"] = companyUuid.toStdString();
        const Json answer = co_await m_connection.query(getAllUsersDocument, variables);
        co_return vlDecodeServerRows<VLUserModel>(answer.at("data").at("user"), &VLUserModel::fromJson, "user");
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "getAllUsers failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VLUserModel>> VLUserHasuraRepository::getUser(QString uuid)
{
    try {
        Json variables = Json::object();
        variables["uuid"] = uuid.toStdString();
        const Json answer = co_await m_connection.query(getUserDocument, variables);
        std::optional<VLUserModel> user = firstUser(answer.at("data").at("user"));
        if (!user)
            qCWarning(lcGraphql).noquote() << "getUser: no user" << uuid;
        co_return user;
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "getUser failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VLUserModel>> VLUserHasuraRepository::addUser(VLUserModel user)
{
    const std::shared_ptr<VLAuthHasuraRepositoryInterface> auth = m_auth;
    const std::shared_ptr<VLArchivesUsersRepositoryInterface> pictures = m_pictures;
    const std::shared_ptr<VLSMTPRepositoryInterface> mail = m_mail;
    const std::shared_ptr<VLUserLocalDBRepositoryInterface> local = m_local;
    VLHasuraConnection &connection = m_connection;

    std::optional<QString> login;
    try {
        login = co_await auth->addAuth(user.auth_uuid, user.company_uuid, user.email, encipheredPassword(user),
                                       kUserType);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "addUser: the log-in row failed:" << e.what();
        co_return std::nullopt;
    }
    if (login == VLAuthHasuraRepositoryInterface::duplicateMarker) {
        // "Email in use" has been shown; this user cannot exist, here or there.
        try {
            local->apply({VLLocalChange<VLUserModel>::remove(user.uuid, VLPendingMark::Clear)});
        } catch (const std::exception &e) {
            qCWarning(lcBoxes).noquote() << "addUser: the refused user stays in the box:" << e.what();
        }
        co_return std::nullopt;
    }
    if (!login)
        co_return std::nullopt;

    try {
        if (!user.imageBytes.isEmpty()) {
            const std::optional<VLFTPResultModel> stored = co_await pictures->saveProfileImage(false, user);
            if (stored)
                user.image = stored->url;
        }
        user.auth_uuid = *login;
        user.last_login_in.reset();
        const Json variables = user.toJson(false);
        const Json answer = co_await connection.mutation(addUserDocument, variables);
        std::optional<VLUserModel> inserted = firstUser(answer.at("data").at("insert_user").at("returning"));
        if (!inserted)
            throw std::runtime_error("the server returned no inserted row");
        vlStartDetached(sendWelcomeMail(mail, *inserted), QStringLiteral("welcome mail"));
        co_return inserted;
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "addUser failed:" << e.what();
    }
    co_await withdrawLogin(auth, *login);
    co_return std::nullopt;
}

QCoro::Task<std::optional<VLUserModel>> VLUserHasuraRepository::editUser(VLUserModel stored, VLUserModel edited)
{
    if (!(edited.synchronized_in > stored.synchronized_in))
        co_return std::nullopt;
    const std::shared_ptr<VLAuthHasuraRepositoryInterface> auth = m_auth;
    const std::shared_ptr<VLArchivesUsersRepositoryInterface> pictures = m_pictures;
    VLHasuraConnection &connection = m_connection;

    std::optional<QString> login;
    try {
        login = co_await auth->editAuth(edited.auth_uuid, edited.company_uuid, edited.email,
                                        encipheredPassword(edited), kUserType);
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "editUser: the log-in row failed:" << e.what();
        co_return std::nullopt;
    }
    if (!login || *login == VLAuthHasuraRepositoryInterface::duplicateMarker)
        co_return std::nullopt;

    try {
        if (!edited.imageBytes.isEmpty()) {
            const std::optional<VLFTPResultModel> picture = co_await pictures->saveProfileImage(!stored.image, edited);
            if (picture)
                edited.image = picture->url;
            else if (!stored.image)
                edited.image_64.reset(); // the picture repository dropped it from the box as well
        }
        edited.auth_uuid = *login;
        const Json variables = edited.toJson(false);
        const Json answer = co_await connection.mutation(editUserDocument, variables);
        std::optional<VLUserModel> updated = firstUser(answer.at("data").at("update_user").at("returning"));
        if (updated)
            co_return updated;
        qCDebug(lcGraphql).noquote() << "editUser: no user" << edited.uuid;
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "editUser failed:" << e.what();
    }
    if (stored.email != edited.email || stored.password != edited.password)
        co_await restoreLogin(auth, stored);
    co_return std::nullopt;
}

QCoro::Task<bool> VLUserHasuraRepository::deleteUser(VLUserModel user)
{
    const std::shared_ptr<VLAuthHasuraRepositoryInterface> auth = m_auth;
    const std::shared_ptr<VLArchivesUsersRepositoryInterface> pictures = m_pictures;
    const std::shared_ptr<VLSMTPRepositoryInterface> mail = m_mail;
    try {
        co_await auth->deleteAuth(user.auth_uuid);
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "deleteUser failed:" << e.what();
        co_return false;
    }
    if (user.image)
        vlStartDetached(deletePicture(pictures, user), QStringLiteral("picture delete"));
    vlStartDetached(sendDeletedMail(mail, user), QStringLiteral("account-deleted mail"));
    co_return true;
}
