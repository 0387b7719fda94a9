/*
 * Wraps the export content in a form dialog and hands that content back, typed, through
 * contentExport, which casts what the base class holds.
 */
#include "screens/home/users/desktop_dialogs/vl_dialog_user_export.h"

#include "screens/home/users/widgets/vl_user_export_content.h"

VLDialogUserExport::VLDialogUserExport(QWidget *parent)
    : VLFormDialog(new VLUserExportContent, 1.0 / 3, std::nullopt, parent)
{
    setObjectName(QStringLiteral("VLDialogUserExport"));
}

VLUserExportContent *VLDialogUserExport::contentExport() const
{
    return qobject_cast<VLUserExportContent *>(content());
}
