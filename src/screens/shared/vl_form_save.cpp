#include "screens/shared/vl_form_save.h"

#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_write_messages.h"

#include "controllers/vl_auth_controller.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"

#include <exception>

QCoro::Task<VLWriteOutcome> VLFormSave::run(QPointer<QWidget> form, QList<QPointer<QWidget>> lock,
                                            std::function<QCoro::Task<VLWriteOutcome>()> write,
                                            std::function<QVariant()> result)
{
    for (const QPointer<QWidget> &w : std::as_const(lock)) {
        if (w)
            w->setEnabled(false);
    }
    // The session the save belongs to: what it ends with after a sign-out is not for whoever
    // uses the window next.
    const QPointer<VLAuthController> auth = VLRegistry::instance().tryFind<VLAuthController>();
    const quint64 session = auth ? auth->session() : 0;
    VLWriteOutcome outcome = VLWriteOutcome::Failed;
    try {
        outcome = co_await write();
    } catch (const std::exception &e) {
        // A local store that cannot be written: the save failed, the form stays.
        qCWarning(lcUi).noquote() << "save failed:" << e.what();
        outcome = VLWriteOutcome::Failed;
    }
    for (const QPointer<QWidget> &w : std::as_const(lock)) {
        if (w)
            w->setEnabled(true);
    }
    if (outcome == VLWriteOutcome::Done) {
        if (form)
            VLFormOpener::close(form, result ? result() : QVariant());
        co_return outcome;
    }
    if (auth && auth->session() != session) {
        qCInfo(lcUi) << "a save of a session signed out since ended:" << int(outcome);
        co_return outcome;
    }
    // Told also when the form was closed meanwhile: the person left it believing the save would
    // go through, and what a list shows of the record goes back as it was. Then as a notice, never
    // over the dialog of a later save, which closes when its own save lands.
    if (VLFormOpener::isTopmost(form))
        VLWriteMessages::reportSave(outcome);
    else
        VLWriteMessages::noticeSave(outcome);
    co_return outcome;
}
