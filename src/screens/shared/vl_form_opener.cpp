#include "screens/shared/vl_form_opener.h"

#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_snack_bar.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<QVariant> VLFormOpener::open(VLFormTarget target)
{
    // A screen that exists as a page only (no dialog given) opens its page on every form.
    if (VLPlatformIdentify::isDesktop() && target.dialog)
        co_return co_await VLDialog::showDialog(target.dialog());
    co_return co_await VLNavigator::instance().toNamed(target.route, target.params);
}

void VLFormOpener::start(VLFormTarget target)
{
    const QString what = QStringLiteral("open ") + target.route;
    vlStartDetached([](VLFormTarget t) -> QCoro::Task<> { co_await open(std::move(t)); }(std::move(target)), what);
}

bool VLFormOpener::isTopmost(const QWidget *form)
{
    VLNavigator &nav = VLNavigator::instance();
    if (!form || !nav.isOnStack(form))
        return false;
    const QStringList names = nav.stackNames();
    if (!names.isEmpty() && names.last() == QLatin1String("dialog")) {
        const QWidget *top = VLDialog::topContent();
        return top && (top == form || top->isAncestorOf(form));
    }
    const QWidget *page = nav.currentPage();
    return page && (page == form || page->isAncestorOf(form));
}

void VLFormOpener::close(QWidget *form, const QVariant &result)
{
    if (!isTopmost(form))
        return;
    // A notice showing (an earlier save that failed) stays for its time: only the form closes.
    VLNavigator &nav = VLNavigator::instance();
    const QPointer<VLSnackBar> notice = VLSnackBar::isShowing() ? VLSnackBar::current() : nullptr;
    nav.setSnackBar(nullptr);
    nav.back(result);
    if (notice)
        nav.setSnackBar(notice);
}
