/*
 * Awaits the update dialog's closing and turns its untyped result into true, false or, when it is
 * invalid, no answer.
 */
#include "widgets/update/vl_update_dialogs.h"

#include "widgets/dialogs/vl_dialog.h"
#include "widgets/update/vl_update_dialog_widget.h"

QCoro::Task<std::optional<bool>> VLUpdateDialogs::showUpdateDialog(VLUpdateDesktopModel manifest)
{
    const QVariant result = co_await VLDialog::showDialog(new VLUpdateDesktopDialogWidget(manifest));
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toBool();
}
