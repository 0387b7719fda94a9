/*
 * Wraps the import content, told that its host is a dialog, in a form dialog and hands it back
 * typed through contentImport.
 */
#include "screens/home/users/desktop_dialogs/vl_dialog_user_import.h"

#include "screens/home/users/widgets/vl_user_import_content.h"

VLDialogUserImport::VLDialogUserImport(QWidget *parent)
    : VLFormDialog(new VLUserImportContent(VLUserImportContent::Host::Dialog), 0.5, std::nullopt, parent)
{
    setObjectName(QStringLiteral("VLDialogUserImport"));
}

VLUserImportContent *VLDialogUserImport::contentImport() const
{
    return qobject_cast<VLUserImportContent *>(content());
}
