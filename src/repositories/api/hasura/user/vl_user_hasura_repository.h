#pragma once

#include "repositories/api/hasura/user/vl_user_hasura_repository_interface.h"
#include "repositories/api/hasura/vl_account_records.h"

class VLHasuraConnection;

// The server table `user` over the shared GraphQL connection (not owned), an account record kind:
// its documents over VLAccountRecords (log-in rows, pictures, mails).
class VLUserHasuraRepository final : public VLIUserHasuraRepositoryInterface {
public:
    explicit VLUserHasuraRepository(VLHasuraConnection &connection);
    ~VLUserHasuraRepository() override;

    QCoro::Task<VLServerListRead<VLUserModel>> getAllUsers(QString companyUuid, VLKnownRecords<VLUserModel> known = {}) override;
    QCoro::Task<VLServerRecord<VLUserModel>> getUser(QString uuid) override;
    QCoro::Task<VLServerRecord<VLUserModel>> addUser(VLUserModel user, VLEmailInUse emailInUse) override;
    QCoro::Task<VLServerRecord<VLUserModel>> editUser(VLUserModel stored, VLUserModel edited,
                                                      VLEmailInUse emailInUse = VLEmailInUse::Shown) override;
    QCoro::Task<VLServerDelete> deleteUser(VLUserModel user) override;
    bool takeEmailTaken(const QString &uuid) override;
    void sendWelcomeMail(VLUserModel user) override;
    void deletedUnanswered(VLUserModel user) override;
    void deletedElsewhere(VLUserModel user) override;

    // The documents, exactly as sent.
    static const QString getAllUsersDocument;
    static const QString getUserDocument;
    static const QString addUserDocument;
    static const QString editUserDocument;
    static const QString deleteUserDocument;

private:
    // The rows with their log-in rows, pictures and mails.
    VLAccountRecords<VLUserModel> m_account;
};
