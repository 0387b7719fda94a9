/*
 * Wraps content in an overlay, gives it to the navigator and completes with the value passed on
 * closing. A process-wide queue of armed answers is checked first and, while it holds entries,
 * replaces the real dialog.
 */
#include "widgets/dialogs/vl_dialog.h"

#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

struct ArmedAnswer {
    QVariant answer;
    std::function<void(QWidget *)> inspect;
};

QList<ArmedAnswer> &armed()
{
    static QList<ArmedAnswer> answers;
    return answers;
}

} // namespace

QCoro::Task<QVariant> VLDialog::showDialog(QWidget *content, bool dismissible)
{
    if (!armed().isEmpty()) {
        // Taken off the queue before `inspect` runs, so a dialog opened from inside it uses the
        // following answer.
        const ArmedAnswer next = armed().takeFirst();
        if (next.inspect)
            next.inspect(content);
        // No overlay takes the content on this path, so it is freed here; `inspect` must not keep
        // the pointer.
        delete content;
        co_return next.answer;
    }
    auto *overlay = new VLDialogOverlay(content);
    overlay->setDismissible(dismissible);
    co_return co_await VLNavigator::instance().showDialog(overlay);
}

QCoro::Task<QVariant> VLDialog::showDialogNotPermission()
{
    co_await showDialog(new VLOkDialogWidget(VLSharedTexts::oops(), VLSharedTexts::notAllowed()));
    co_return QVariant();
}

int VLDialog::openCount()
{
    return int(VLNavigator::instance().stackNames().count(QStringLiteral("dialog")));
}

QWidget *VLDialog::topContent()
{
    const QList<VLDialogOverlay *> open = VLDialogOverlay::openOverlays();
    // Searches from the newest layer down: if the newest of three is hidden, the second one's
    // content is returned.
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        if ((*it)->isVisible())
            return (*it)->content();
    }
    return nullptr;
}

void VLDialog::armNextAnswer(const QVariant &answer, std::function<void(QWidget *)> inspect)
{
    armed().append(ArmedAnswer{answer, std::move(inspect)});
}

void VLDialog::resetArmedAnswers()
{
    armed().clear();
}

int VLDialog::armedAnswerCount()
{
    return int(armed().size());
}
