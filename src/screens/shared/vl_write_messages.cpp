#include "screens/shared/vl_write_messages.h"

#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "screens/shared/vl_form_opener.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/kit/vl_kit_theme.h"

#include <exception>
#include <functional>

namespace {

bool toldOf(VLWriteOutcome outcome)
{
    return vlFailed(outcome) || outcome == VLWriteOutcome::Unknown;
}

// Awaits `write` and has `tell` say how it ended, unless a sign-out came between its start and
// its end. `what` names the write in the log.
QCoro::Task<VLWriteOutcome> told(const char *what, QCoro::Task<VLWriteOutcome> write,
                                 std::function<void(VLWriteOutcome)> tell)
{
    // Noted before the first wait: the write has only just been started.
    const QPointer<VLAuthController> auth = VLRegistry::instance().tryFind<VLAuthController>();
    const quint64 session = auth ? auth->session() : 0;
    VLWriteOutcome outcome = VLWriteOutcome::Failed;
    try {
        outcome = co_await std::move(write);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << what << "failed:" << e.what();
        outcome = VLWriteOutcome::Failed;
    }
    if (auth && auth->session() != session) {
        qCInfo(lcUi).noquote() << "a" << what << "of a session signed out since ended:" << int(outcome);
        co_return outcome;
    }
    if (toldOf(outcome))
        tell(outcome);
    co_return outcome;
}

void showOops(const QString &message)
{
    VLUserMessages::current().showMessage(VLSharedTexts::oops(), message);
}

} // namespace

QCoro::Task<VLWriteOutcome> VLWriteMessages::deleted(QCoro::Task<VLWriteOutcome> write)
{
    return told("delete", std::move(write), [](VLWriteOutcome outcome) { showOops(deleteText(outcome)); });
}

QCoro::Task<VLWriteOutcome> VLWriteMessages::saved(QCoro::Task<VLWriteOutcome> write)
{
    return told("save", std::move(write), [](VLWriteOutcome outcome) { showOops(saveText(outcome)); });
}

QCoro::Task<VLWriteOutcome> VLWriteMessages::savedFrom(QPointer<QWidget> form, Saved record,
                                                       QCoro::Task<VLWriteOutcome> write)
{
    return told("save", std::move(write), [form, record](VLWriteOutcome outcome) {
        const QString text = saveText(outcome, record.ownProfile);
        if (VLFormOpener::isTopmost(form)) {
            showOops(text);
            return;
        }
        // Long enough to be read: the person may be busy with another form.
        constexpr int kShownMs = 4000;
        const QString title = record.name.isEmpty() ? VLKitTheme::text(VLSharedTexts::oops()) : record.name;
        VLSnackBar::show(title, VLKitTheme::text(text), kShownMs);
    });
}

QString VLWriteMessages::saveText(VLWriteOutcome outcome, bool ownProfile)
{
    if (outcome == VLWriteOutcome::Unknown)
        return ownProfile ? VLSharedTexts::ownProfileSaveUnknown() : VLSharedTexts::saveUnknown();
    return outcome == VLWriteOutcome::ServerError ? VLSharedTexts::saveServerError() : VLSharedTexts::saveFailed();
}

QString VLWriteMessages::deleteText(VLWriteOutcome outcome)
{
    if (outcome == VLWriteOutcome::Unknown)
        return VLSharedTexts::deleteUnknown();
    return outcome == VLWriteOutcome::ServerError ? VLSharedTexts::deleteServerError() : VLSharedTexts::deleteFailed();
}

QString VLWriteMessages::recordLoadFailed(VLLoadFailure why)
{
    switch (why) {
    case VLLoadFailure::None:
        break;
    case VLLoadFailure::NoAnswer:
        return VLSharedTexts::recordUnreachable();
    case VLLoadFailure::ErrorAnswer:
        return VLSharedTexts::recordServerError();
    }
    return VLSharedTexts::loadFailed();
}

QString VLWriteMessages::listLoadFailed(VLLoadFailure why)
{
    return why == VLLoadFailure::ErrorAnswer ? VLSharedTexts::listServerError() : VLSharedTexts::listLoadFailed();
}
