#pragma once

#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_saving_editor.h"

// Opens the editor of one part of a record (a section, an item) as the desktop dialog or the
// phone/tablet page, like VLFormOpener, and hands the editor the opener's save right after it is
// built: the page is built when it is pushed, before anyone waits for it, so its editor can take a
// hook that no route parameter could carry. Completes with what the editor closed with (after a
// save that was done), or none. `opened` gets the editor as soon as it is built (an opener that
// keeps it in step with the record while it is open). `recordName` names the record the part
// belongs to, as a save that fails once its editor is no longer on top is told.
//
//   const QVariant saved = co_await VLSectionOpener::open(target, user.name, [=](QVariant result) {
//       return saveInto(uuid, result);
//   });
class VLSectionOpener {
public:
    static QCoro::Task<QVariant> open(VLFormTarget target, QString recordName, VLSavingEditor::SaveHook hook,
                                      std::function<void(VLSavingEditor *)> opened = {});

    // The editor inside a dialog or page (itself or its first descendant), or null.
    static VLSavingEditor *editorIn(QWidget *holder);
};
