/*
 * Builds one table row from a user record: four text cells in a fixed order, then the cell with
 * the buttons. The role cell starts out blank, because the record holds only a role uuid and the
 * name has to be searched for in the roles controller. That search runs at the end of construction
 * and again on each shownChanged signal, so the role is the one text that this code changes later.
 */
#include "widgets/cards/users/vl_tablet_user_card_widget.h"

#include "controllers/roles/vl_roles_controller.h"
#include "models/vl_user_model.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_date.h"
#include "theme/vl_text_style.h"
#include "widgets/text/vl_auto_size_text.h"

VLTabletUserCardWidget::VLTabletUserCardWidget(const VLUserModel &user, const QList<QWidget *> &buttons,
                                               QWidget *parent)
    : VLTableRowCard(parent)
    , m_roleUuid(user.role_uuid)
{
    setObjectName(QStringLiteral("vlTabletUserCard"));
    const QStringList texts{QString(), user.name, user.email, VLFormatDate::formatDateWithHours(user.synchronized_in)};
    for (int i = 0; i < texts.size(); ++i) {
        // The role leads the row: bold, in the accent colour.
        VLAutoSizeText *cell = i == 0 ? addTextCell(texts.at(i), VLTextStyle::mobileH3Bold(), VLPaletteRole::lightGreen)
                                      : addTextCell(texts.at(i), VLTextStyle::mobileH3Regular(), VLPaletteRole::black);
        cell->setObjectName(QStringLiteral("vlTabletUserCardCell%1").arg(i));
        m_cells.append(cell);
    }
    // Relies on the role being the first entry of `texts`; a new column must not be put before it.
    m_role = m_cells.first();
    addButtonsCell(buttons);
    setFixedHeight(rowHeight);

    if (VLRolesController *roles = VLRegistry::instance().tryFind<VLRolesController>())
        connect(roles, &VLListControllerBase::shownChanged, this, [this] { m_role->setText(roleNameOf(m_roleUuid)); });
    m_role->setText(roleNameOf(m_roleUuid));
}

VLTabletUserCardWidget::~VLTabletUserCardWidget() = default;

QStringList VLTabletUserCardWidget::shownTexts() const
{
    QStringList texts;
    for (const VLAutoSizeText *cell : m_cells)
        texts << cell->text();
    return texts;
}

// An unset uuid, an unregistered controller and a uuid without a match all give the same empty
// string, which VLUserRoleBadge takes as its sign to hide.
QString VLTabletUserCardWidget::roleNameOf(const std::optional<QString> &roleUuid)
{
    if (!roleUuid)
        return QString();
    VLRolesController *roles = VLRegistry::instance().tryFind<VLRolesController>();
    if (!roles)
        return QString();
    for (const VLRoleModel &role : roles->roles()) {
        if (role.uuid == *roleUuid)
            return role.name;
    }
    return QString();
}
