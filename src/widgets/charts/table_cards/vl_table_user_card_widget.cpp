/*
 * Shows one user as a row of four labels and a buttons cell. The constructor only builds empty
 * labels; restyle() fills and styles them from the row's own copy of the user. It is handed to
 * VLKitTheme::follow() and also runs when the roles controller reports a change of its shown
 * roles, since the role's name is looked up there and not stored in the user.
 */
#include "widgets/charts/table_cards/vl_table_user_card_widget.h"

#include "controllers/roles/vl_roles_controller.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_date.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>

VLTabletUserCardWidget::VLTabletUserCardWidget(VLUserModel user, const QList<QWidget *> &buttons, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(user))
{
    setObjectName(QStringLiteral("vlTableUserCard"));
    setFixedHeight(rowHeight);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new VLCardFrame(this, 5, VLCardFrame::Shadow::Card);
    outer->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    for (int i = 0; i < 4; ++i) {
        auto *cell = new QLabel(card);
        cell->setObjectName(QStringLiteral("vlTableUserCell%1").arg(i));
        // Stored text that looks like markup, such as "<b>", is shown literally instead of being
        // interpreted by the label.
        cell->setTextFormat(Qt::PlainText);
        cell->setMinimumWidth(0);
        // With its size hint ignored, a long text cannot widen its column; the equal stretch alone
        // sets the widths.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(cell, 1);
        m_cells << cell;
    }
    auto *buttonCell = new QWidget(card);
    buttonCell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *buttonRow = new QHBoxLayout(buttonCell);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(10);
    buttonRow->addStretch(1);
    for (QWidget *button : buttons) {
        // Null entries are skipped; adding a button to this layout makes buttonCell its parent,
        // and so its owner.
        if (button)
            buttonRow->addWidget(button, 0, Qt::AlignVCenter);
    }
    row->addWidget(buttonCell, 1);

    // Without a roles controller there is nothing to follow, and roleName() finds no name, so the
    // first cell stays empty.
    if (VLRolesController *roles = VLRegistry::instance().tryFind<VLRolesController>())
        connect(roles, &VLListControllerBase::shownChanged, this, [this] { restyle(); });
    VLKitTheme::follow(this, [this] { restyle(); });
}

std::optional<QString> VLTabletUserCardWidget::roleName(const std::optional<QString> &roleUuid,
                                                        const VLRolesController *roles)
{
    if (!roleUuid || !roles)
        return std::nullopt;
    for (const VLRoleModel &role : roles->roles()) {
        if (role.uuid == *roleUuid)
            return role.name;
    }
    return std::nullopt;
}

std::optional<QString> VLTabletUserCardWidget::roleName(const std::optional<QString> &roleUuid)
{
    return roleName(roleUuid, VLRegistry::instance().tryFind<VLRolesController>());
}

QStringList VLTabletUserCardWidget::shownTexts() const
{
    QStringList texts;
    for (const QLabel *cell : m_cells)
        texts << cell->text();
    return texts;
}

// Looks the role up again on each run, so a renamed or newly shown role appears without rebuilding
// the row.
void VLTabletUserCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    // One text per label, in the order of m_cells: a label added in the constructor needs an entry
    // here too, or at(i) below runs past the end.
    const QStringList texts{roleName(m_user.role_uuid).value_or(QString()), m_user.name, m_user.email,
                            VLFormatDate::formatDateWithHours(m_user.synchronized_in)};
    for (int i = 0; i < m_cells.size(); ++i) {
        VLTextStyle::applyTo(m_cells.at(i), i == 0 ? VLTextStyle::mobileH3Bold() : VLTextStyle::mobileH3Regular(),
                             i == 0 ? palette.lightGreen : palette.black);
        m_cells.at(i)->setText(texts.at(i));
    }
}
