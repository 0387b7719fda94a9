#pragma once

#include "repositories/api/hasura/user/vl_user_hasura_repository_interface.h"

#include <memory>

class VLAuthHasuraRepositoryInterface;
class VLArchivesUsersRepositoryInterface;
class VLHasuraConnection;
class VLSMTPRepositoryInterface;
class VLUserLocalDBRepositoryInterface;

// The server table `user` over the shared GraphQL connection (not owned), with the log-in rows on
// the same connection, the users' pictures on the storage and the account mails through the relay.
class VLUserHasuraRepository final : public VLIUserHasuraRepositoryInterface {
public:
    explicit VLUserHasuraRepository(VLHasuraConnection &connection);
    ~VLUserHasuraRepository() override;

    QCoro::Task<std::optional<VLServerList<VLUserModel>>> getAllUsers(QString companyUuid) override;
    QCoro::Task<std::optional<VLUserModel>> getUser(QString uuid) override;
    QCoro::Task<std::optional<VLUserModel>> addUser(VLUserModel user) override;
    QCoro::Task<std::optional<VLUserModel>> editUser(VLUserModel stored, VLUserModel edited) override;
    QCoro::Task<bool> deleteUser(VLUserModel user) override;

    // The four documents, exactly as sent.
    static const QString getAllUsersDocument;
    static const QString getUserDocument;
    static const QString addUserDocument;
    static const QString editUserDocument;

private:
    VLHasuraConnection &m_connection;
    // Shared with the calls in flight, so a call outlives a repository dropped meanwhile.
    std::shared_ptr<VLAuthHasuraRepositoryInterface> m_auth;
    std::shared_ptr<VLArchivesUsersRepositoryInterface> m_pictures;
    std::shared_ptr<VLSMTPRepositoryInterface> m_mail;
    std::shared_ptr<VLUserLocalDBRepositoryInterface> m_local;
};
