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

QCoro::Task<QVariant> VLSectionOpener::open(VLFormTarget target, QString recordName, VLSavingEditor::SaveHook hook,
                                            std::function<void(VLSavingEditor *)> opened)
{
    const auto take = [&hook, &recordName, &opened](VLSavingEditor *editor) {
        if (!editor)
            return;
        editor->setSaveHook(std::move(hook), std::move(recordName));
        if (opened)
            opened(editor);
    };
    // A part edited on pages only (no dialog given) opens its page on every form.
    if (VLPlatformIdentify::isDesktop() && target.dialog) {
        QWidget *dialog = target.dialog();
        take(editorIn(dialog));
        co_return co_await VLDialog::showDialog(dialog);
    }
    VLNavigator &nav = VLNavigator::instance();
    QCoro::Task<QVariant> closed = nav.toNamed(target.route, target.params);
    // The page was pushed and built by the call above.
    take(editorIn(nav.currentPage()));
    co_return co_await std::move(closed);
}
