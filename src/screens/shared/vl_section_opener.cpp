#include "screens/shared/vl_section_opener.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"

VLSavingEditor *VLSectionOpener::editorIn(QWidget *holder)
{
    if (!holder)
        return nullptr;
    if (auto *editor = qobject_cast<VLSavingEditor *>(holder))
        return editor;
    return holder->findChild<VLSavingEditor *>();
}

QCoro::Task<QVariant> VLSectionOpener::open(VLFormTarget target, VLSavingEditor::SaveHook hook)
{
    // A part edited on pages only (no dialog given) opens its page on every form.
    if (VLPlatformIdentify::isDesktop() && target.dialog) {
        QWidget *dialog = target.dialog();
        if (VLSavingEditor *editor = editorIn(dialog))
            editor->setSaveHook(std::move(hook));
        co_return co_await VLDialog::showDialog(dialog);
    }
    VLNavigator &nav = VLNavigator::instance();
    QCoro::Task<QVariant> closed = nav.toNamed(target.route, target.params);
    // The page was pushed and built by the call above.
    if (VLSavingEditor *editor = editorIn(nav.currentPage()))
        editor->setSaveHook(std::move(hook));
    co_return co_await std::move(closed);
}
