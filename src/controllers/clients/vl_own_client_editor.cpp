/*
 * Passes an own-profile save to vlSavedOwnRecord, typed with the clients controller; `current`
 * goes before `edited` there.
 */
#include "controllers/clients/vl_own_client_editor.h"

#include "controllers/clients/vl_clients_controller.h"
#include "controllers/sync/vl_saved_own_record.h"

QCoro::Task<std::optional<VLClientModel>> VLOwnClientEditor::editClient(VLClientModel edited, VLClientModel current)
{
    return vlSavedOwnRecord<VLClientsController>(std::move(current), std::move(edited));
}
