#include "widgets/scaffold/vl_smtp_dialogs.h"

#include "platform/vl_async.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

namespace {

QCoro::Task<> show(QString title, QString message)
{
    co_await VLDialog::showDialog(new VLOkDialogWidget(title, message));
}

} // namespace

void VLSMTPDialogs::showOkDialog(const QString &title, const QString &message)
{
    vlStartDetached(show(title, message), QStringLiteral("account mail message"));
}
