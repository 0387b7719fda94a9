#include "repositories/api/hasura/auth/vl_auth_dialogs.h"

#include "platform/vl_async.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

namespace {

QCoro::Task<> show(QString title, QString message)
{
    co_await VLDialog::showDialog(new VLOkDialogWidget(title, message));
}

} // namespace

void VLAuthDialogs::showMessage(const QString &titleKey, const QString &messageKey)
{
    vlStartDetached(show(titleKey, messageKey), QStringLiteral("sign-in dialog"));
}
