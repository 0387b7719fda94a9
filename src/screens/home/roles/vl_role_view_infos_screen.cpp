/*
 * Loads one role, shows it with its permission cards and leads on to editing or deleting it. The
 * constructor puts the load view in the frame, takes the uuid from the route, registers the page's
 * callbacks with the controller and then starts the load. A loaded, updated or edited role takes
 * the same path: it replaces the held one, and showRole builds the content anew. The coroutines of
 * the page check that it still exists before they touch it after a wait.
 */
#include "screens/home/roles/vl_role_view_infos_screen.h"

#include "controllers/roles/vl_roles_controller.h"
#include "models/roles/vl_role_model.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "screens/home/roles/vl_role_screens.h"
#include "screens/home/roles/widgets/vl_role_permissions_card_widget.h"
#include "screens/shared/vl_details_card_widget.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

#include <exception>

namespace {

// Both arguments are taken by value, so the coroutine keeps its own role and a guarded controller
// pointer and needs nothing from the page, which is closed before this starts.
QCoro::Task<> deleteRole(QPointer<VLRolesController> roles, VLRoleModel role)
{
    if (!roles)
        co_return;
    co_await VLWriteMessages::deleted(roles->deleteRole(std::move(role)));
}

} // namespace

VLRoleViewInfosScreen::VLRoleViewInfosScreen(QWidget *parent)
    : QWidget(parent)
    , m_roles(VLRoleScreens::controller())
    , m_load(new VLRecordLoadView(QStringLiteral("/roles")))
{
    setObjectName(QStringLiteral("VLRoleViewInfosScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(m_load, 3, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementRole));

    // Read while the page is built: it is the current page then.
    const std::optional<QString> uuid = VLNavigator::instance().parameter(QStringLiteral("role_uuid"));
    // A missing and an empty uuid are treated alike: the failure message shows and no load starts,
    // so header() and cards() stay null.
    if (!uuid || uuid->isEmpty()) {
        qCWarning(lcUi) << "role details opened without a role";
        m_load->showLoadFailed();
        return;
    }
    vlPageFollowsSettled<VLRoleModel>(
        this, m_roles, [uuid = *uuid] { return uuid; }, [this] { return m_role.get(); },
        [this](VLRoleModel role) {
            m_role = std::make_unique<VLRoleModel>(std::move(role));
            showRole();
        },
        m_load);
    vlStartDetached(load(*uuid), QStringLiteral("role details load"));
}

VLRoleViewInfosScreen::~VLRoleViewInfosScreen() = default;

QCoro::Task<> VLRoleViewInfosScreen::load(QString uuid)
{
    // The page may be destroyed while the load is awaited, so self is tested before any member is
    // used again.
    const QPointer<VLRoleViewInfosScreen> self(this);
    m_load->showLoading();
    const VLServerRecord<VLRoleModel> role = co_await vlLoadRecord<VLRoleModel>(m_roles, uuid);
    if (!self)
        co_return;
    if (!role.record) {
        m_load->showLoadFailed(role.failure);
        co_return;
    }
    m_role = std::make_unique<VLRoleModel>(*role.record);
    showRole();
}

// Needs a role to be held already, as it reads it unchecked. Each call creates a new column and
// points m_header and m_cards at its widgets, so pointers fetched earlier through header() or
// cards() belong to the previous content.
void VLRoleViewInfosScreen::showRole()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(20);

    // The local variable hides the method of the same name, hence this->edit() in the handler.
    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25, [this] {
        vlStartDetached(this->edit(), QStringLiteral("role edit"));
    });
    edit->setObjectName(QStringLiteral("vlRoleEditButton"));
    auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] { remove(); });
    trash->setObjectName(QStringLiteral("vlRoleDeleteButton"));
    m_header = new VLHeaderOptions(m_role->name, {edit, trash}, 25, true, column);
    // The name is stored data: shown as it is, in every language.
    m_header->setTitleVerbatim(true);
    layout->addWidget(m_header);

    m_cards = new VLDetailsCardsArea(column);
    for (VLRolePermissionsCardWidget *card : VLRolePermissionsCardWidget::cardsOf(*m_role))
        m_cards->addCard(card);
    layout->addWidget(m_cards);
    layout->addStretch(1);
    m_load->showContent(new VLPageColumn(column));
}

QCoro::Task<> VLRoleViewInfosScreen::edit()
{
    if (!m_role)
        co_return;
    const QPointer<VLRoleViewInfosScreen> self(this);
    const QVariant saved = co_await VLRoleScreens::openEditor(m_role->uuid);
    // An invalid result means that the editor closed without saving; the page then stays as it is.
    if (!self || !saved.isValid())
        co_return;
    // The editor closes with the saved role: it is shown without asking the controller again.
    try {
        // Parsing and conversion both finish before the assignment, so text that makes either
        // throw leaves the previous role held and shown.
        m_role = std::make_unique<VLRoleModel>(
            VLRoleModel::fromJson(nlohmann::ordered_json::parse(saved.toString().toStdString())));
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "the editor's result could not be read:" << e.what();
        co_return;
    }
    showRole();
}

void VLRoleViewInfosScreen::remove()
{
    if (!m_role)
        return;
    // This page closes first; the confirmation then shows over the page that opened it.
    VLFormOpener::close(this);
    vlStartDetached(deleteRole(m_roles, *m_role), QStringLiteral("role delete"));
}
