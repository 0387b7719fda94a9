#pragma once

#include "repositories/api/hasura/client/vl_i_client_hasura_repository_interface.h"
#include "repositories/api/hasura/vl_account_records.h"

class VLHasuraConnection;

// The server table `client` over the shared GraphQL connection (not owned), an account record
// kind: its documents over VLAccountRecords (log-in rows, pictures, mails).
class VLClientHasuraRepository final : public VLIClientHasuraRepositoryInterface {
public:
    explicit VLClientHasuraRepository(VLHasuraConnection &connection);
    ~VLClientHasuraRepository() override;

    QCoro::Task<VLServerRecord<VLClientModel>> getClient(QString uuid) override;
    QCoro::Task<VLServerListRead<VLClientModel>> getAllClients(QString companyUuid, VLKnownRecords<VLClientModel> known = {}) override;
    QCoro::Task<VLServerRecord<VLClientModel>> addClient(VLClientModel client, VLEmailInUse emailInUse) override;
    QCoro::Task<VLServerRecord<VLClientModel>> editClient(VLClientModel edited, VLClientModel stored,
                                                          VLEmailInUse emailInUse = VLEmailInUse::Shown) override;
    QCoro::Task<VLServerDelete> deleteClient(VLClientModel client) override;
    bool takeEmailTaken(const QString &uuid) override;
    void sendWelcomeMail(VLClientModel client) override;
    void deletedUnanswered(VLClientModel client) override;
    void deletedElsewhere(VLClientModel client) override;

    // The documents, exactly as sent.
    static const QString getClientDocument;
    static const QString getAllClientsDocument;
    static const QString addClientDocument;
    static const QString editClientDocument;
    static const QString deleteClientDocument;

private:
    // The rows with their log-in rows, pictures and mails.
    VLAccountRecords<VLClientModel> m_account;
};
