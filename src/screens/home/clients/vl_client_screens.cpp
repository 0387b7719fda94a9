/*
 * Gives the client pages and cards their shared ways to open, edit and delete a client, and the
 * text form in which an edited client travels back. The open functions are coroutines to await;
 * the start functions run such work detached. Rows and cards pass just a uuid, so a delete looks
 * the client up again before acting. resultOf and clientOf are the two directions of one exchange,
 * client to JSON text and back.
 */
#include "screens/home/clients/vl_client_screens.h"

#include "controllers/clients/vl_clients_controller.h"
#include "controllers/vl_auth_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "screens/home/clients/desktop_dialog/vl_dialog_client_create_new_client_screen.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_write_messages.h"

#include <QPointer>

#include <exception>

namespace {

// The uuid is taken by value so that the coroutine keeps its own copy; the reference startDelete
// received may be gone once this suspends.
QCoro::Task<> deleteShown(QString uuid)
{
    const QPointer<VLClientsController> clients = VLClientScreens::controller();
    if (!clients)
        co_return;
    // The client as it is now: the row or card may have been built before an edit or a sync.
    const std::optional<VLClientModel> client = clients->findShown(uuid);
    if (!client) {
        qCWarning(lcUi).noquote() << "client" << uuid << "is no longer listed; nothing deleted";
        co_return;
    }
    co_await VLWriteMessages::deleted(clients->deleteClient(*client));
}

} // namespace

VLClientsController *VLClientScreens::controller()
{
    return VLRegistry::instance().tryFind<VLClientsController>();
}

QCoro::Task<> VLClientScreens::openProfile(QString uuid)
{
    co_await VLNavigator::instance().toNamed(QStringLiteral("/clients_management/profile"),
                                             {{QStringLiteral("client_uuid"), uuid}});
}

QCoro::Task<QVariant> VLClientScreens::openEditor(std::optional<QString> uuid)
{
    VLFormTarget target;
    // The opener calls this to build the dialog; route and params describe the page variant of the
    // same editor.
    target.dialog = [uuid] { return new VLDialogClientCreateNewClient(uuid, false); };
    target.route = QStringLiteral("/clients_management/create_new_client");
    if (uuid)
        target.params = {{QStringLiteral("type"), QStringLiteral("edited")}, {QStringLiteral("client_uuid"), *uuid}};
    else
        target.params = {{QStringLiteral("type"), QStringLiteral("add")}};
    co_return co_await VLFormOpener::open(std::move(target));
}

void VLClientScreens::startProfile(const QString &uuid)
{
    vlStartDetached(openProfile(uuid), QStringLiteral("client profile"));
}

void VLClientScreens::startEditor(std::optional<QString> uuid)
{
    // The lambda drops the editor's QVariant to give a plain Task. It captures nothing and takes
    // the uuid as a parameter, which lives in the coroutine frame after the temporary lambda is
    // gone.
    vlStartDetached([](std::optional<QString> id) -> QCoro::Task<> { co_await openEditor(std::move(id)); }(uuid),
                    QStringLiteral("client editor"));
}

void VLClientScreens::startDelete(const QString &uuid)
{
    vlStartDetached(deleteShown(uuid), QStringLiteral("client delete"));
}

QString VLClientScreens::resultOf(const VLClientModel &client)
{
    const VLAuthController *auth = VLRegistry::instance().tryFind<VLAuthController>();
    // Without a registered auth controller this is false, so the non-local form is written.
    const bool local = auth && auth->offlineMode();
    return QString::fromStdString(client.toJson(local).dump());
}

std::optional<VLClientModel> VLClientScreens::clientOf(const QVariant &result)
{
    if (!result.isValid() || result.isNull())
        return std::nullopt;
    try {
        // Exceptions are off for parsing, so malformed text yields a discarded value and ends in
        // nullopt; the catch covers what fromJson throws.
        const auto map = nlohmann::ordered_json::parse(result.toString().toStdString(), nullptr, false);
        if (!map.is_discarded())
            return VLClientModel::fromJson(map);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "the editor's result is no client:" << e.what();
    }
    return std::nullopt;
}
