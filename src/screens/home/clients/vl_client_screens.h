#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

class VLClientModel;
class VLClientsController;

// What the client pages, dialogs and cards share: the clients controller, the ways to the other
// client pages (dialog on desktop, page on phones and tablets, chosen at the moment of the
// action), and the actions a row or card starts by the uuid it was built for.
class VLClientScreens {
public:
    // The registered clients controller (built at its first lookup), or null when none is
    // registered.
    static VLClientsController *controller();

    // The profile page of a client (on every platform); completes when it has been closed.
    static QCoro::Task<> openProfile(QString uuid);
    // The editor for a new client (no uuid) or a stored one; completes with what it closed with
    // (the saved client as JSON text after "Save", none otherwise).
    static QCoro::Task<QVariant> openEditor(std::optional<QString> uuid);

    // The same, started and not awaited: what rows and cards do.
    static void startProfile(const QString &uuid);
    static void startEditor(std::optional<QString> uuid);
    // Deletes the shown client with this uuid as it is now (confirmation first); a failed delete
    // shows the shared message. Started, not awaited.
    static void startDelete(const QString &uuid);

    // A saved client as an editor hands it back: its JSON text, the local form in offline mode.
    static QString resultOf(const VLClientModel &client);
    // The client an editor handed back, or none when the text is no client.
    static std::optional<VLClientModel> clientOf(const QVariant &result);
};
