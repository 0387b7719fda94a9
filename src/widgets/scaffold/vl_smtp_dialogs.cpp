/*
 * Starts the message dialog as a detached, labelled task and returns without its result.
 */
#include "widgets/scaffold/vl_smtp_dialogs.h"

#include "platform/vl_async.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

void VLSMTPDialogs::showOkDialog(const QString &title, const QString &message)
{
    vlStartDetached(VLOkDialogWidget::showMessage(title, message), QStringLiteral("account mail message"));
}
