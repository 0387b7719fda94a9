/*
 * Supplies the client-specific ends of a list engine that lives in the base class. The public
 * calls start a write: add and edit go through refusedForEmail, delete through confirmRemove. The
 * overridden hooks further down turn the engine's steps into calls on m_hasura, the repository
 * this class hands to its base. The layout flag is the one state kept here and touches no record.
 */
#include "controllers/clients/vl_clients_controller.h"

#include "controllers/sync/vl_refused_for_email.h"
#include "repositories/api/hasura/client/vl_client_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"

namespace {

VLClientsController::Parts realClientsParts()
{
    VLClientsController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLClientHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLClientLocalDBRepository>();
    parts.context = VLListContext::fromAuthController();
    return parts;
}

} // namespace

VLClientsController::VLClientsController(QObject *parent)
    : VLClientsController(realClientsParts(), parent)
{
}

// The parts are moved into the base, so code added here has to reach the repository through
// m_hasura and not through `parts`.
VLClientsController::VLClientsController(Parts parts, QObject *parent)
    : VLAccountListController(std::move(parts.localRepository), std::move(parts.context),
                              std::move(parts.hasuraRepository), parent)
{
}

VLClientsController::~VLClientsController() = default;

void VLClientsController::setListView(bool listView)
{
    // Setting the layout already in use emits nothing: setListView(true) on a new controller
    // returns here, since m_listView starts as true.
    if (m_listView == listView)
        return;
    m_listView = listView;
    emit listViewChanged(m_listView);
}

QCoro::Task<VLWriteOutcome> VLClientsController::addClient(VLClientModel client)
{
    // Copied before the lambda takes the client: the order in which the two arguments are built is
    // unspecified, so client.uuid read in the call itself could come from a moved-from record.
    const QString uuid = client.uuid;
    return refusedForEmail(uuid, [this, client = std::move(client)]() mutable { return addRecord(std::move(client)); });
}

QCoro::Task<VLWriteOutcome> VLClientsController::editClient(VLClientModel client,
                                                          std::optional<VLClientModel> startedFrom)
{
    const QString uuid = client.uuid;
    // `mutable` lets the lambda move its captured records out, so it can start the write with them
    // only once.
    return refusedForEmail(uuid, [this, client = std::move(client), startedFrom = std::move(startedFrom)]() mutable {
                                 return editRecord(std::move(client), std::move(startedFrom));
                             });
}

QCoro::Task<VLWriteOutcome> VLClientsController::deleteClient(VLClientModel client)
{
    return confirmRemove(QStringLiteral("Delete Client"),
                         QStringLiteral("Are you sure you want to delete @name from the client list?"), client.name,
                         client.uuid);
}

QCoro::Task<VLServerListRead<VLClientModel>> VLClientsController::fetchServerList(QString companyUuid, VLKnownRecords<VLClientModel> known)
{
    return m_hasura->getAllClients(std::move(companyUuid), std::move(known));
}

QCoro::Task<VLServerRecord<VLClientModel>> VLClientsController::fetchServerRecord(QString uuid)
{
    return m_hasura->getClient(std::move(uuid));
}

QCoro::Task<VLServerRecord<VLClientModel>> VLClientsController::insertOnServer(VLClientModel record)
{
    // Looked up before the move below, which may leave record.uuid empty.
    const VLEmailInUse emailInUse = emailInUseOf(record.uuid);
    return m_hasura->addClient(std::move(record), emailInUse);
}

QCoro::Task<VLServerRecord<VLClientModel>> VLClientsController::updateOnServer(VLClientModel stored,
                                                                             VLClientModel edited)
{
    const VLEmailInUse emailInUse = emailInUseOf(edited.uuid);
    // The hook gets the stored copy first, the repository takes the edited one first. Both have
    // the same type, so a swap would still compile.
    return m_hasura->editClient(std::move(edited), std::move(stored), emailInUse);
}

QCoro::Task<VLServerDelete> VLClientsController::deleteOnServer(VLClientModel record)
{
    return m_hasura->deleteClient(std::move(record));
}

void VLClientsController::lostInsertConfirmed(const VLClientModel &sent)
{
    m_hasura->sendWelcomeMail(sent);
}

void VLClientsController::lostDeleteConfirmed(const VLClientModel &deleted)
{
    m_hasura->deletedUnanswered(deleted);
}

void VLClientsController::leftoverDeleted(const VLClientModel &record)
{
    m_hasura->deletedElsewhere(record);
}
