#pragma once

#include "screens/shared/vl_saving_editor.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class QWidget;
class EmployeeSalary;
class VLUserModel;
class VLUsersController;
struct VLPayrollKind;

// What the payroll pages and dialogs share: the users controller they read and write through,
// the ways from one payroll screen to another (dialog on desktop, page on phones and tablets,
// chosen at the moment of the action), the permission gates at the actions, and the pages of the
// route table.
class VLSetSalaryScreens {
public:
    // The registered users controller (built at its first lookup).
    static VLUsersController *controller();

    static QString listRoute() { return QStringLiteral("/payroll/setsalary_management"); }
    static QString searchRoute() { return QStringLiteral("/payroll/setsalary_management/search"); }
    static QString profileRoute() { return QStringLiteral("/payroll/setsalary_management/profile"); }
    static QString hubRoute() { return QStringLiteral("/payroll/setsalary_management/profile/edit"); }
    // The user's parameter of the profile, hub and list pages; the editor pages' create flag
    // ("true" or anything else) and the item parameter's value for a new item.
    static QString userParameter() { return QStringLiteral("user_uuid"); }
    static QString createParameter() { return QStringLiteral("create"); }
    static QString noItem() { return QStringLiteral("false"); }

    // The set-salary profile page; completes when it has been closed.
    static QCoro::Task<> openProfile(QString uuid);
    // The search: dialog on desktop, page otherwise; started, not awaited.
    static void openSearch();
    // The edit hub, after the edit flag was checked (the not-allowed dialog when it is refused);
    // started, not awaited.
    static void openHub(QString uuid);
    // The delete of the user with the confirmation of the users controller, after the delete flag
    // was checked; a failed delete shows the shared message.
    static QCoro::Task<> deleteUser(VLUserModel user);
    // Whether the signed-in account may; the not-allowed dialog when not.
    static bool allowEdit();
    static bool allowDelete();

    // A kind's item list (dialog on desktop, page otherwise; overtime always as a page); completes
    // when it has been closed.
    static QCoro::Task<> openItems(const VLPayrollKind *kind, QString userUuid);
    // A kind's item editor for a new item (no item) or a copy of `item` (dialog on desktop, page
    // otherwise; overtime always as a page). "Create" or "Save" runs `save` with the item's JSON
    // text while the editor stays open (VLSavingEditor); completes once the editor has closed.
    // `opened` gets the editor once it is built; `userName` names a save told once the editor is
    // no longer on top.
    static QCoro::Task<> openEditor(const VLPayrollKind *kind, std::optional<nlohmann::ordered_json> item,
                                    QString userName, VLSavingEditor::SaveHook save,
                                    std::function<void(VLSavingEditor *)> opened = {});

    // For a page that cannot show what it was opened for (no user id, an item that does not
    // decode): leaves it once it stands, and shows the shared "could not be loaded" message.
    static void leaveUnloadable(QWidget *page);

    // The first salary item of the user (the figures of the profile and the search), or none.
    static std::optional<EmployeeSalary> firstSalary(const VLUserModel &user);

    // The builder of the payroll page of a route (null for a route that is no payroll page).
    static std::function<QWidget *()> pageBuilder(const QString &route);
};
