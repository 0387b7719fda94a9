/*
 * Gives the role pages and dialogs one source for their tile texts, grid look and navigation. A
 * tile's count line and the widest count line go through the same formatter, so a width measured
 * from the second fits the wording of the first. Opening the search or the editor hands
 * VLFormOpener both a dialog factory and a route, while the details are reached by plain
 * navigation to their page.
 */
#include "screens/home/roles/vl_role_screens.h"

#include "controllers/roles/vl_roles_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "screens/home/roles/desktop_dialogs/vl_dialog_edit_add_role_management.h"
#include "screens/home/roles/desktop_dialogs/vl_dialog_role_search.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_record_tile_widget.h"
#include "screens/shared/vl_shown_list_model.h"
#include "widgets/kit/vl_kit_theme.h"

VLRolesController *VLRoleScreens::controller()
{
    return VLRegistry::instance().find<VLRolesController>();
}

VLRoleScreens::Model *VLRoleScreens::newModel(VLRolesController *controller, QObject *parent)
{
    Model::Fields fields;
    // Role names are stored data: never translated.
    fields.title = [](const VLRoleModel &role) { return role.name; };
    fields.subtitle = [](const VLRoleModel &role) { return permissionsText(role); };
    return new Model(controller, std::move(fields), parent);
}

namespace {

QString permissionsCount(std::size_t count)
{
    return VLKitTheme::text(QStringLiteral("@value Permissions"), {{QStringLiteral("value"), QString::number(count)}});
}

} // namespace

QString VLRoleScreens::permissionsText(const VLRoleModel &role)
{
    return permissionsCount(std::size_t(VLRolesController::getCurrentPermission(role)));
}

QString VLRoleScreens::widestPermissionsText()
{
    // Adds up the flags of every module table: tables of 10 and 5 flags would give "15
    // Permissions".
    std::size_t all = 0;
    for (const VLPermissionModuleDescription *module : VLRoleModel::kModules)
        all += module->flagCount();
    return permissionsCount(all);
}

VLRecordGridOptions VLRoleScreens::gridOptions(int desktopColumns, int mobileColumns)
{
    VLRecordGridOptions options;
    options.desktopColumns = desktopColumns;
    options.mobileColumns = mobileColumns;
    // Floating-point literals keep the ratio near 2.1; integer division would make it 2.
    options.aspectRatio = 355.0 / 169.0;
    options.spacing = 10;
    options.tile.upperCaseTitle = true;
    return options;
}

int VLRoleScreens::nameWordsWidth()
{
    QStringList names;
    // Without a controller the list stays empty, and the width is measured for no names at all.
    if (VLRolesController *roles = controller()) {
        names.reserve(qsizetype(roles->roles().size()));
        // As the tiles show them.
        for (const VLRoleModel &role : roles->roles())
            names << role.name.toUpper();
    }
    return VLRecordTileWidget::wordsWidth(names);
}

QCoro::Task<> VLRoleScreens::openDetails(QString uuid)
{
    co_await VLNavigator::instance().toNamed(QStringLiteral("/roles/view_infos"), {{QStringLiteral("role_uuid"), uuid}});
}

void VLRoleScreens::openSearch()
{
    VLFormOpener::start({[] { return new VLDialogRoleSearch; }, QStringLiteral("/roles/search")});
}

QCoro::Task<QVariant> VLRoleScreens::openEditor(std::optional<QString> uuid)
{
    VLFormTarget target;
    // The factory holds its own copy of the uuid, since target is moved into the opener before the
    // factory is needed.
    target.dialog = [uuid] { return new VLDialogEditAddRoleManagement(uuid); };
    target.route = QStringLiteral("/roles/edit-create");
    // The editor page compares "type" with "edited" and takes any other value, such as "add", as a
    // new role.
    if (uuid)
        target.params = {{QStringLiteral("type"), QStringLiteral("edited")}, {QStringLiteral("role_uuid"), *uuid}};
    else
        target.params = {{QStringLiteral("type"), QStringLiteral("add")}};
    co_return co_await VLFormOpener::open(std::move(target));
}
