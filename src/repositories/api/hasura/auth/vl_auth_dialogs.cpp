/*
 * Starts the one-button dialog's task detached, so the caller goes on before the user answers.
 */
#include "repositories/api/hasura/auth/vl_auth_dialogs.h"

#include "platform/vl_async.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

void VLAuthDialogs::showMessage(const QString &titleKey, const QString &messageKey)
{
    vlStartDetached(VLOkDialogWidget::showMessage(titleKey, messageKey), QStringLiteral("sign-in dialog"));
}
