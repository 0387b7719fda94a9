#pragma once

#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_field_descriptor.h"
#include "screens/shared/vl_item_list_view.h"

#include <QList>
#include <QString>

// The nine payroll item kinds as data. Every kind is edited through the same item list
// (VLPayrollItemsView) and the same item editor (VLDescriptorEditor); a kind only says which list
// of the user record it keeps, what its screens are called and titled, what its cards show and
// which inputs its editor has.
struct VLPayrollKind {
    // The list's JSON key in the user record, which is also the editor page's item parameter.
    QString key;
    // The end of its routes: "/payroll/setsalary_management/profile/<route>" (list page) and
    // ".../<route>/edit" (editor page).
    QString route;
    // The hub's card text (translation key).
    QString cardText;
    // Header titles (translation keys).
    QString listTitle;
    QString createTitle;
    QString editTitle;
    // Whether the kind has desktop dialogs; overtime is edited on phones and tablets only.
    bool hasDialogs = true;
    // The item whose value titles a card (none: untitled cards), and the card lines.
    std::optional<QString> cardTitleKey;
    QList<VLItemCardRow> cardRows;
    // The editor's inputs, top to bottom.
    VLFieldDescriptors fields;
    // The names of the screens (route table and object names).
    QString listDialogClass;
    QString editDialogClass;
    QString listPageClass;
    QString editPageClass;

    QString listRoute() const;
    QString editRoute() const;
    VLItemListOptions listOptions() const;
    // The item editor: the create or edit title and the "Create" or "Save" button, which stands
    // at the foot of a page and right under the inputs in a dialog.
    VLDescriptorEditorOptions editorOptions(bool create, bool page) const;
};

class VLPayrollKinds {
public:
    // In the order of the hub's cards.
    static const QList<VLPayrollKind> &all();
    // The kind kept under `key`, or null.
    static const VLPayrollKind *find(const QString &key);
};
