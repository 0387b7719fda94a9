#include "widgets/cards/users/vl_tablet_user_card_widget.h"

#include "controllers/roles/vl_roles_controller.h"
#include "models/vl_user_model.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_date.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>

VLTabletUserCardWidget::VLTabletUserCardWidget(const VLUserModel &user, const QList<QWidget *> &buttons,
                                               QWidget *parent)
    : QWidget(parent)
    , m_roleUuid(user.role_uuid)
{
    setObjectName(QStringLiteral("vlTabletUserCard"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new VLCardFrame(this, 10, VLCardFrame::Shadow::Card);
    outer->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(10);
    const QStringList texts{QString(), user.name, user.email, VLFormatDate::formatDateWithHours(user.synchronized_in)};
    for (int i = 0; i < texts.size(); ++i) {
        auto *cell = new QLabel(card);
        cell->setObjectName(QStringLiteral("vlTabletUserCardCell%1").arg(i));
        // Stored data: shown as it is, never as markup.
        cell->setTextFormat(Qt::PlainText);
        cell->setText(texts.at(i));
        cell->setMinimumWidth(1);
        row->addWidget(cell, 1);
        m_cells.append(cell);
    }
    m_role = m_cells.first();
    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    for (QWidget *button : buttons) {
        if (button)
            actions->addWidget(button);
    }
    row->addLayout(actions, 1);
    setFixedHeight(rowHeight);

    if (VLRolesController *roles = VLRegistry::instance().tryFind<VLRolesController>())
        connect(roles, &VLListControllerBase::shownChanged, this, [this] { m_role->setText(roleNameOf(m_roleUuid)); });
    m_role->setText(roleNameOf(m_roleUuid));
    VLKitTheme::follow(this, [this] { restyle(); });
}

VLTabletUserCardWidget::~VLTabletUserCardWidget() = default;

QStringList VLTabletUserCardWidget::shownTexts() const
{
    QStringList texts;
    for (const QLabel *cell : m_cells)
        texts << cell->text();
    return texts;
}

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

void VLTabletUserCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    for (QLabel *cell : std::as_const(m_cells))
        VLTextStyle::applyTo(cell, VLTextStyle::mobileH3Regular(), palette.black);
}
