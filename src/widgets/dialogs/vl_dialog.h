#pragma once

#include <QCoroTask>
#include <QVariant>

#include <functional>

class QWidget;

// The dialog service: shows any content as a modal dialog over the current page and completes
// with the value the dialog was closed with (a null QVariant: closed without a value).
//
// A dialog closes itself through the navigation's go back with its result
// (VLNavigator::back(result)), which closes an open snack bar first. Dialogs and pages share one
// back stack, so several dialogs stack and each go back closes the topmost one. Nothing blocks:
// the caller co_awaits, the event loop goes on.
//
//   const QVariant confirmed = co_await VLDialog::showDialog(new VLOkCancelDialogWidget(...));
//   if (confirmed.isValid() && confirmed.toBool()) ...
class VLDialog {
public:
    // Takes ownership of `content`. A dialog that may be dismissed closes without a value on a tap
    // of the barrier outside it and on Escape; the others close only through their own buttons.
    static QCoro::Task<QVariant> showDialog(QWidget *content, bool dismissible = false);

    // The system's one message that an action is not allowed; completes with none.
    static QCoro::Task<QVariant> showDialogNotPermission();

    // Dialogs open now (on the back stack, including those under a page opened later).
    static int openCount();
    static bool isOpen() { return openCount() > 0; }
    // Content of the topmost visible dialog, or null.
    static QWidget *topContent();

    // Test seam: the next showDialog does not show anything but completes at once with the armed
    // answer; `inspect` (optional) sees the content first. Answers are used in the order armed.
    // Without an armed answer the real dialog shows. Reset in the tests' cleanup().
    static void armNextAnswer(const QVariant &answer, std::function<void(QWidget *content)> inspect = {});
    static void resetArmedAnswers();
    static int armedAnswerCount();
};
