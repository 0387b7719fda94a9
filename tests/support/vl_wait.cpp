#include "support/vl_wait.h"

#include "widgets/dialogs/vl_dialog_overlay.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

void vl_wait_detail::timedOut(const char *what, int timeoutMs, const char *file, int line)
{
    const QByteArray message = QByteArrayLiteral("timed out after ") + QByteArray::number(timeoutMs)
                               + QByteArrayLiteral(" ms waiting for ")
                               + (what ? QByteArray(what) : QByteArrayLiteral("the task awaited here"))
                               + QByteArrayLiteral("; the run ends, as the unfinished task may still use this "
                                                   "test's data");
    QTest::qFail(message.constData(), file, line);
    std::fflush(stdout);
    std::fflush(stderr);
    // Not exit(): static destructors would run while the task's objects are half alive. The
    // local backend ends by itself when its stdin pipe closes with this process.
    std::_Exit(EXIT_FAILURE);
}

bool vlWaitForDialogsOpened(int timeoutMs, const char *file, int line)
{
    const auto opening = [] {
        const QList<VLDialogOverlay *> open = VLDialogOverlay::openOverlays();
        return std::any_of(open.cbegin(), open.cend(), [](const VLDialogOverlay *o) { return o->isOpening(); });
    };
    if (QTest::qWaitFor([&] { return !opening(); }, timeoutMs))
        return true;
    QTest::qFail("a dialog was still opening", file, line);
    return false;
}
