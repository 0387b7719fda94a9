#include "screens/shared/vl_unloadable_page.h"

#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_user_messages.h"
#include "screens/shared/vl_form_opener.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

void VLUnloadablePage::leave(QWidget *page, const QString &fallbackRoute)
{
    const QPointer<QWidget> target(page);
    // The page is not on the back stack while it is being built: leave once it stands.
    QTimer::singleShot(0, page, [target, fallbackRoute] {
        VLNavigator &nav = VLNavigator::instance();
        if (!target || !VLFormOpener::isTopmost(target))
            return;
        if (nav.hasEntryBelow(target))
            nav.back();
        else
            nav.offNamed(fallbackRoute);
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLSharedTexts::loadFailed());
    });
}
