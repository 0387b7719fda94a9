#pragma once

#include "navigation/vl_route_query.h"

#include <QCoroTask>
#include <QVariant>

#include <functional>

class QWidget;

// The management screens' shapes live in this folder and are shared by every kind of record
// (roles first; users, clients, customers, employees and payroll next):
//   VLFormOpener        a form as desktop dialog or phone/tablet page, awaited either way
//   VLFormDialog        the dialog frame a form sits in on desktop
//   VLFormSave          one save of a form: locked while it runs, closed on Done, "Oops" on Failed
//   VLPageColumn        the vertically scrolling column every page and dialog body is
//   VLShownListModel    a Qt model over a list controller's shown list (no widget per record)
//   VLSearchFilterModel the search over such a model (case-insensitive substring, by an index)
//   VLRecordGrid        a grid of record tiles over a model; tiles act by uuid
//   VLRecordSearchView  the search content of a search page or dialog
//   vlLoadRecord        a record for a page or form, none (logged) when it cannot be loaded
//   VLRecordLoadView    a page's loading / loaded / "could not be loaded" states
//   VLDetailsCardWidget a titled card of title-value lines or chips; VLDetailsCardsArea lays them out
//   VLWriteMessages     the shared failure messages of a finished write
//
// Desktop or phone is decided at the moment of the action (VLPlatformIdentify::getIsDesktop). The
// same form widget sits in the dialog and in the page, and closes itself the same way in both
// (VLFormOpener::close), since dialogs and pages share one back stack.
struct VLFormTarget {
    // Builds the desktop dialog; the dialog service owns what it returns. None: the page opens on
    // every form.
    std::function<QWidget *()> dialog;
    // The phone/tablet page and its parameters.
    QString route;
    VLRouteParams params{};
};

class VLFormOpener {
public:
    // Shows the dialog (desktop) or opens the page; completes with the value the form closed with,
    // or none when it was closed without one.
    static QCoro::Task<QVariant> open(VLFormTarget target);
    // The same, started and not awaited.
    static void start(VLFormTarget target);

    // Closes the dialog or page holding `form` with `result`, when it is the topmost entry of the
    // back stack (an open snack bar stays); otherwise does nothing.
    static void close(QWidget *form, const QVariant &result = {});
    // Whether `form` sits in the topmost dialog or page.
    static bool isTopmost(const QWidget *form);
};
