/*
 * Starts the one-button dialog as a detached task, so the caller continues without waiting for it.
 */
#include "widgets/scaffold/vl_document_dialogs.h"

#include "platform/vl_async.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

void VLDocumentDialogs::showOkDialog(const QString &title, const QString &message)
{
    vlStartDetached(VLOkDialogWidget::showMessage(title, message), QStringLiteral("document message"));
}
