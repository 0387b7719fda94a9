/*
 * Shows messages, confirmations and the permission notice as dialogs. The show methods start a
 * coroutine and return without waiting for the dialog, while message() and confirm() finish when
 * it closes.
 */
#include "widgets/dialogs/vl_shell_user_messages.h"

#include "platform/vl_async.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

namespace {

QCoro::Task<> notPermission()
{
    co_await VLDialog::showDialogNotPermission();
}

} // namespace

void VLShellUserMessages::showMessage(const QString &titleKey, const QString &messageKey,
                                      const VLTranslationParams &params)
{
    // message() takes its arguments by value, so the detached coroutine has its own copies once
    // the caller's strings are gone.
    vlStartDetached(message(titleKey, messageKey, params), QStringLiteral("message dialog"));
}

QCoro::Task<> VLShellUserMessages::message(QString titleKey, QString messageKey, VLTranslationParams params)
{
    auto *content = new VLOkDialogWidget(titleKey, messageKey);
    // Set before the dialog is shown, so that it does not appear with unfilled placeholders.
    content->setTextParams(params);
    co_await VLDialog::showDialog(content);
}

QCoro::Task<std::optional<bool>> VLShellUserMessages::confirm(QString titleKey, QString messageKey,
                                                              VLTranslationParams params, QString confirmKey,
                                                              QString cancelKey)
{
    auto *content = new VLOkCancelDialogWidget(titleKey, messageKey, confirmKey, cancelKey);
    content->setTextParams(params);
    const QVariant answer = co_await VLDialog::showDialog(content);
    // An invalid value means that the dialog closed without an answer, as by its close button;
    // toBool() alone would turn that into false, the same as a cancel.
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}

void VLShellUserMessages::showNotPermission()
{
    vlStartDetached(notPermission(), QStringLiteral("not allowed dialog"));
}
