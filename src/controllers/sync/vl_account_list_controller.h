#pragma once

#include "controllers/sync/vl_device_picture.h"
#include "controllers/sync/vl_list_controller.h"
#include "controllers/sync/vl_refused_for_email.h"
#include "repositories/api/hasura/vl_email_in_use.h"

#include <QSet>

#include <functional>

class VLAuthController;
class VLClientModel;
class VLUserModel;

// The template's reach into the sign-in state, defined beside it: the account lists' headers, which
// much of the application takes, then do not bring the sign-in state and the registry with them.
// The registered sign-in state, or none; and a settled record handed to it (it keeps only its own
// account's).
VLAuthController *vlRegisteredSignIn();
template<typename R>
void vlTakeOwnRecord(VLAuthController *signIn, const R &record);
// Hands the signed-in account's own record to the sign-in state when `find` (a list's server
// copies by uuid) holds a later copy of it than the sign-in state does.
template<typename R>
void vlTakeNewerOwnRecord(VLAuthController *signIn, const std::function<const R *(const QString &)> &find);
// Tells that the server refused an offline push of the account `name` because another account has
// its e-mail: an add (`added`), which the refusal dropped, or an edit, which the device keeps.
void vlTellPushRefusedForEmail(const QString &name, bool added);

// What the lists of accounts (users, clients) share beyond the engine: each record has a log-in
// row beside it and a picture the device keeps, its writes read themselves back, and a signed-in
// account's own record, settled after a save whose outcome was unknown or stored later than the
// sign-in state's copy, goes to the sign-in state so the profile and the page frame show what the
// server holds. `Server` is the kind's server repository (VLAccountRecords underneath), which the
// list owns.
template<typename R, typename Server>
class VLAccountListController : public VLListController<R> {
public:
    VLAccountListController(std::unique_ptr<VLLocalListRepositoryInterface<R>> local,
                            std::unique_ptr<VLListContext> context, std::unique_ptr<Server> server,
                            QObject *parent = nullptr)
        : VLListController<R>(std::move(local), std::move(context), parent)
        , m_hasura(std::move(server))
    {
        QObject::connect(this, &VLListControllerBase::recordSettled, this, [this](const QString &uuid) {
            VLAuthController *auth = signIn();
            if (const R *stored = this->findServer(uuid); stored && auth)
                vlTakeOwnRecord(auth, *stored);
        });
        // A save of the own record that ended with no form to hand it on (the profile closed
        // while the save waited for the server), or a later copy a load brought: the profile and
        // the page frame show what the server holds.
        QObject::connect(this, &VLListControllerBase::serverListChanged, this, [this] {
            if (VLAuthController *auth = signIn())
                vlTakeNewerOwnRecord<R>(auth, [this](const QString &uuid) { return this->findServer(uuid); });
        });
    }

protected:
    // Adds an account whose refusal for a taken e-mail is told as `emailInUse` says; one its
    // caller tells (an import's row) waits for its first sending in offline mode too, so the
    // refusal reaches that caller.
    QCoro::Task<VLWriteOutcome> addAccount(R record, VLEmailInUse emailInUse)
    {
        if (emailInUse == VLEmailInUse::Shown)
            co_return co_await this->addRecord(std::move(record));
        const QPointer<VLListControllerBase> alive(this);
        const QString uuid = record.uuid;
        m_toldByCaller.insert(uuid);
        VLWriteOutcome outcome = VLWriteOutcome::Failed;
        try {
            outcome = co_await this->addRecord(std::move(record), VLOfflineAdd::Sent);
        } catch (...) {
            if (alive)
                m_toldByCaller.remove(uuid);
            throw;
        }
        if (alive)
            m_toldByCaller.remove(uuid);
        co_return outcome;
    }
    // An add or edit of the account `uuid`: Refused when the server refused it because another
    // account has its e-mail (see vlRefusedForEmail).
    QCoro::Task<VLWriteOutcome> refusedForEmail(QString uuid, std::function<QCoro::Task<VLWriteOutcome>()> write)
    {
        return vlRefusedForEmail(this, std::move(uuid), [this](const QString &of) { return emailTaken(of); },
                                 std::move(write));
    }
    // Who tells a refusal of a write of this uuid for its e-mail: the caller of its add while that
    // add runs, the engine by the record's name for an offline push, else the "Email in use"
    // dialog.
    VLEmailInUse emailInUseOf(const QString &uuid) const
    {
        return m_toldByCaller.contains(uuid) || this->pushing(uuid) ? VLEmailInUse::ToldByCaller
                                                                    : VLEmailInUse::Shown;
    }

    // The sign-in state a settled own record goes to: the registered one, found at each settle
    // (list controllers are rebuilt after another sign-in).
    virtual VLAuthController *signIn() const { return vlRegisteredSignIn(); }

    // An account's add landed when its row is there under the log-in row the add made: that row
    // is the account, whatever was changed in either since.
    bool landedAs(const R &server, const R &sent) const override
    {
        return server.uuid == sent.uuid && server.auth_uuid == sent.auth_uuid;
    }
    bool writesReadBack() const override { return true; }
    // Told once here, by name: the form the push came from was closed long ago, and the push is
    // not sent again.
    bool pushRefusedForEmail(const R &record, bool added) override
    {
        // An add whose caller tells the refusal (an import's row) is told there.
        if (m_toldByCaller.contains(record.uuid) || !emailTaken(record.uuid))
            return false;
        vlTellPushRefusedForEmail(record.name, added);
        return true;
    }
    // Whether the server refused the last add or edit of this uuid because another account has its
    // e-mail (the kind's repository keeps that); asking clears it.
    bool emailTaken(const QString &uuid) { return m_hasura->takeEmailTaken(uuid); }
    R forBox(const R &serverCopy, const std::optional<R> &boxCopy) const override
    {
        return vlKeepDevicePicture(serverCopy, boxCopy);
    }

    const std::unique_ptr<Server> m_hasura;

private:
    // The accounts whose add's caller tells a refusal for their e-mail, while those adds run.
    QSet<QString> m_toldByCaller;
};
