#pragma once

#include "screens/shared/vl_record_grid.h"

#include <QCoroTask>
#include <QVariant>

#include <optional>

class QObject;
class VLRoleModel;
class VLRolesController;
template<typename R>
class VLShownListModel;

// What the role pages and dialogs share: the model of the shown roles that their grids and
// searches read, the tile look, and the ways to the other role pages (dialog on desktop, page on
// phones and tablets, chosen at the moment of the action).
class VLRoleScreens {
public:
    using Model = VLShownListModel<VLRoleModel>;

    // The registered roles controller (built at its first lookup).
    static VLRolesController *controller();
    // Tiles show the name as stored, in upper case, and "@value Permissions" with the count of
    // granted flags.
    static Model *newModel(VLRolesController *controller, QObject *parent);
    static QString permissionsText(const VLRoleModel &role);
    // The count line of a role with every flag granted: the widest one a tile may show.
    static QString widestPermissionsText();
    static VLRecordGridOptions gridOptions(int desktopColumns, int mobileColumns);
    // The least width of a tile that shows each word of the shown roles' names whole on its line.
    static int nameWordsWidth();

    // The details page of a role; completes when it has been closed.
    static QCoro::Task<> openDetails(QString uuid);
    // The search: dialog on desktop, page otherwise; started, not awaited.
    static void openSearch();
    // The editor for a new role (no uuid) or a stored one; completes with what it closed with
    // (the saved role as JSON text after "Save", none otherwise).
    static QCoro::Task<QVariant> openEditor(std::optional<QString> uuid);
};
