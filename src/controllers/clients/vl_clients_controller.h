#pragma once

#include "controllers/sync/vl_account_list_controller.h"
#include "models/vl_client_model.h"
#include "repositories/api/hasura/client/vl_i_client_hasura_repository_interface.h"

#include <functional>
#include <memory>

class VLClientLocalDBRepositoryInterface;

// The company's clients for every client screen: the server list, the box "clients" and the shown
// list `clients`, kept in step by the list engine (the later stamp wins, to the microsecond; equal
// stamps change nothing). Each write carries the client's log-in row, picture and account mails
// (see VLIClientHasuraRepositoryInterface). Found by type; one instance per sign-in.
class VLClientsController final : public VLAccountListController<VLClientModel, VLIClientHasuraRepositoryInterface> {
    Q_OBJECT

public:
    struct Parts {
        std::unique_ptr<VLIClientHasuraRepositoryInterface> hasuraRepository;
        std::unique_ptr<VLClientLocalDBRepositoryInterface> localRepository;
        std::unique_ptr<VLListContext> context;
    };

    // Over the shared connection, the box "clients" and the registered sign-in controller.
    explicit VLClientsController(QObject *parent = nullptr);
    explicit VLClientsController(Parts parts, QObject *parent = nullptr);
    ~VLClientsController() override;

    // The shown, server and local lists.
    const VLRecordList<VLClientModel> &clients() const { return shown(); }
    const VLRecordList<VLClientModel> &serverClients() const { return serverList(); }
    const VLRecordList<VLClientModel> &localClients() const { return localList(); }

    // Layout of the clients list: the table (desktop) or one card per line (phones and tablets)
    // while true, the grid of cards while false. True at the start; kept while the controller
    // lives.
    bool listView() const { return m_listView; }
    void setListView(bool listView);

    // Refresh of the shown list (see VLListController::refresh).
    QCoro::Task<> attClients() { return refresh(); }
    // The client for a profile or an editor; none when it cannot be found.
    QCoro::Task<std::optional<VLClientModel>> getClient(QString uuid) { return getRecord(std::move(uuid)); }
    // Creates a client (stamped now) with its log-in row, picture and welcome mail. Refused when
    // another account has its e-mail ("Email in use" has been shown).
    QCoro::Task<VLWriteOutcome> addClient(VLClientModel client);
    // Saves an edited copy over the stored client with its uuid; Failed when none has it, Refused
    // when another account has the new e-mail. An editor hands the copy it started from (see
    // VLListController::editRecord).
    QCoro::Task<VLWriteOutcome> editClient(VLClientModel client, std::optional<VLClientModel> startedFrom = {});
    // Asks "Delete Client" and, on "Delete", deletes the client row and its log-in row,
    // the picture and sends the notice mail; Cancelled otherwise.
    QCoro::Task<VLWriteOutcome> deleteClient(VLClientModel client);

signals:
    void listViewChanged(bool listView);

protected:
    QCoro::Task<VLServerListRead<VLClientModel>> fetchServerList(QString companyUuid, VLKnownRecords<VLClientModel> known) override;
    QCoro::Task<VLServerRecord<VLClientModel>> fetchServerRecord(QString uuid) override;
    QCoro::Task<VLServerRecord<VLClientModel>> insertOnServer(VLClientModel record) override;
    QCoro::Task<VLServerRecord<VLClientModel>> updateOnServer(VLClientModel stored, VLClientModel edited) override;
    QCoro::Task<VLServerDelete> deleteOnServer(VLClientModel record) override;
    void lostInsertConfirmed(const VLClientModel &sent) override;
    void lostDeleteConfirmed(const VLClientModel &deleted) override;
    void leftoverDeleted(const VLClientModel &record) override;

private:
    bool m_listView = true;
};
