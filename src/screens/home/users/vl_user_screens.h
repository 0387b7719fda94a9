#pragma once

#include "repositories/api/hasura/vl_server_record.h"
#include "widgets/cards/users/vl_user_card_parts.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QObject;
class QWidget;
class VLUserModel;
class VLUsersController;
class VLVirtualItemView;
template<typename R>
class VLShownListModel;

// What the user pages and dialogs share: the model of the shown users that their tables, grids
// and lists read, and the user actions of rows, cards and headers. Every action takes the uuid its
// row or card was built for; the permission is read and the user looked up when it is pressed.
// Desktop or phone is decided at that moment as well.
class VLUserScreens {
public:
    using Model = VLShownListModel<VLUserModel>;

    // The registered users controller (built at its first lookup).
    static VLUsersController *controller();
    // Rows show the name and e-mail as stored.
    static Model *newModel(VLUsersController *controller, QObject *parent);
    // The user for a profile or a form; none when it cannot be loaded (the reason is logged), with
    // `failure` set when the server could not be asked or answered with an error.
    static QCoro::Task<VLServerRecord<VLUserModel>> loadUser(QPointer<VLUsersController> users, QString uuid);

    // A user page: `body` in the page frame, with the "User" entry of "User Management" marked.
    static void frame(QWidget *page, QWidget *body, int mobileBarIndex = 0);
    // The rows of the import and export lists: one column of rows 65 high, 15 apart, as tall as
    // all of them; only those in sight are built.
    static VLVirtualItemView *cardRows(QAbstractItemModel *model, std::function<QWidget *(int)> builder,
                                       QWidget *parent);

    // The profile of a user: a page on every platform. Started, not awaited.
    static void openProfile(const QString &uuid);
    // The create (no uuid) or edit form: dialog on desktop, page otherwise; completes with what it
    // closed with (after an edit: the saved user as JSON text).
    static QCoro::Task<QVariant> openEditor(std::optional<QString> uuid);

    // The header's plus: the create form, refused without the create flag.
    static void createUser();
    // "Edit User" and the pencil of a row: the edit form, refused without the edit flag.
    static void editUser(const QString &uuid);
    // "Delete User" and the trash of a row: the confirmation and the delete, refused without the
    // delete flag. A user no longer shown is not deleted.
    static void deleteUser(const QString &uuid);
    // Those three for the cards.
    static VLUserCardActions cardActions();

    // The import and export: dialog on desktop (the candidates are dropped once the import
    // dialog has closed), page otherwise; started.
    static void openImport();
    static void openExport();
};
