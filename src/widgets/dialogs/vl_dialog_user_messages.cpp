/*
 * Builds message and question dialogs from text keys and shows them through VLDialog. The show
 * functions start a detached task and return at once; the others are awaited by their caller.
 */
#include "widgets/dialogs/vl_dialog_user_messages.h"

#include "platform/vl_async.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

void VLDialogUserMessages::showMessage(const QString &titleKey, const QString &messageKey,
                                       const VLTranslationParams &params)
{
    vlStartDetached(message(titleKey, messageKey, params), QStringLiteral("message ") + titleKey);
}

// Parameters are taken by value because showMessage() returns while this coroutine may still be
// waiting, when its caller's strings may be gone.
QCoro::Task<> VLDialogUserMessages::message(QString titleKey, QString messageKey, VLTranslationParams params)
{
    auto *dialog = new VLOkDialogWidget(titleKey, messageKey);
    dialog->setMessageParams(params);
    co_await VLDialog::showDialog(dialog);
}

QCoro::Task<std::optional<bool>> VLDialogUserMessages::confirm(QString titleKey, QString messageKey,
                                                               VLTranslationParams params, QString confirmKey,
                                                               QString cancelKey)
{
    auto *dialog = new VLOkCancelDialogWidget(titleKey, messageKey, confirmKey, cancelKey);
    dialog->setMessageParams(params);
    const QVariant answer = co_await VLDialog::showDialog(dialog);
    // Closing without a value stays distinct from an explicit false, so callers must handle three
    // outcomes.
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}

void VLDialogUserMessages::showNotPermission()
{
    // The lambda object is gone after this statement while its coroutine may still be suspended,
    // so it must not capture anything.
    vlStartDetached([]() -> QCoro::Task<> { co_await VLDialog::showDialogNotPermission(); }(),
                    QStringLiteral("not-allowed message"));
}
