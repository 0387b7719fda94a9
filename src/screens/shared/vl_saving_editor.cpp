#include "screens/shared/vl_saving_editor.h"

#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_form_save.h"

QCoro::Task<> VLSavingEditor::submit(QList<QPointer<QWidget>> lock)
{
    const QVariant value = result();
    if (!m_saveHook) {
        VLFormOpener::close(this, value);
        co_return;
    }
    // The hook is copied: the editor may be gone before the save ends.
    SaveHook hook = m_saveHook;
    co_await VLFormSave::run(this, {m_recordName}, lock, [hook, value] { return hook(value); }, [value] { return value; });
}
