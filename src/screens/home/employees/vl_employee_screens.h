#pragma once

#include "models/vl_user_model.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QObject;
class VLUsersController;
template<typename R>
class VLShownListModel;

// What the employee pages and dialogs share: the users controller they show, the model of its
// shown list, and the ways to the other employee pages (dialog on
// desktop, page on phones and tablets, chosen at the moment of the action). Every action takes a
// uuid and looks the user up when it runs.
class VLEmployeeScreens {
public:
    using Model = VLShownListModel<VLUserModel>;

    // The registered users controller (built at its first lookup).
    static VLUsersController *controller();
    // Rows show the name as stored; the search matches it too.
    static Model *newModel(VLUsersController *controller, QObject *parent);
    // The same rows for a drop-down of every employee: its type-ahead looks through names kept
    // case-folded, made again in slices whenever the list changes.
    static Model *newPickerModel(VLUsersController *controller, QObject *parent);

    // The employee profile page (grid cards and phone rows, without a check).
    static void openProfile(const QString &uuid);
    // The user profile page of the user management (the table's eye).
    static void openUserProfile(const QString &uuid);
    // The search: dialog on desktop, page otherwise; started, not awaited.
    static void openSearch();
    // The edit hub, after the edit permission (the not-allowed message otherwise): the dialog is
    // not awaited, the page is.
    static QCoro::Task<> openEditHub(QString uuid);
    // Deletes the user with this uuid through the users controller, which checks the delete
    // permission and asks first; the record is the shown one at that moment, else `known` (a page
    // that loaded it). A failure shows the shared message.
    static QCoro::Task<> deleteEmployee(QString uuid, std::optional<VLUserModel> known = std::nullopt);

    // Starts one of the tasks above, not awaited.
    static void start(QCoro::Task<> task, const QString &what);
};
