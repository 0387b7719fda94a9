#include "screens/shared/vl_form_save.h"

#include "screens/shared/vl_form_opener.h"

QCoro::Task<VLWriteOutcome> VLFormSave::run(QPointer<QWidget> form, VLWriteMessages::Saved record,
                                            QList<QPointer<QWidget>> lock,
                                            std::function<QCoro::Task<VLWriteOutcome>()> write,
                                            std::function<QVariant()> result)
{
    for (const QPointer<QWidget> &w : std::as_const(lock)) {
        if (w)
            w->setEnabled(false);
    }
    // Told also when the form was closed meanwhile: the person left it believing the save would
    // go through, and what a list shows of the record goes back as it was.
    const VLWriteOutcome outcome = co_await VLWriteMessages::savedFrom(form, std::move(record), write());
    for (const QPointer<QWidget> &w : std::as_const(lock)) {
        if (w)
            w->setEnabled(true);
    }
    if (outcome == VLWriteOutcome::Done && form)
        VLFormOpener::close(form, result ? result() : QVariant());
    co_return outcome;
}
