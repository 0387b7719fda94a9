/*
 * Draws a module's card from its table and keeps it in step with the controller's edited role. A
 * tap calls a toggle on the controller; its editedRoleChanged signal then runs refresh, which
 * reads every value back and pushes it into the existing boxes. The cards in m_cards are matched
 * to the table's rows by position alone, so both must keep the same order and length. Texts are
 * set in showTexts, which both refresh and restyle call, so they follow the role as well as the
 * theme.
 */
#include "screens/home/roles/widgets/vl_role_module_card_widget.h"

#include "controllers/roles/vl_new_role_controller.h"
#include "models/roles/vl_permission_json.h"
#include "screens/home/roles/widgets/vl_role_card_table.h"
#include "screens/home/roles/widgets/vl_role_card_widget.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QString missingModuleText()
{
    return QStringLiteral("This role has no permissions in this module.");
}

} // namespace

// The table is kept by reference and must outlive the card. The controller is held through a
// QPointer, so the card tolerates losing it after construction.
VLRoleModuleCardWidget::VLRoleModuleCardWidget(VLNewRoleController &controller, const VLRoleCardTable &table,
                                               QWidget *parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_table(table)
    , m_description(new QLabel(this))
    , m_switch(nullptr)
    , m_missing(new QLabel(this))
{
    setObjectName(QStringLiteral("vlRoleModuleCard_") + VLPermissionJson::toQString(table.description().key));
    m_description->setObjectName(QStringLiteral("vlRoleModuleDescription"));
    m_description->setWordWrap(true);
    m_missing->setObjectName(QStringLiteral("vlRoleModuleMissing"));
    m_missing->setWordWrap(true);

    // The tap callbacks capture this guard and a copy of the module instead of `this`, so they
    // need nothing from the card and do nothing once the controller is gone.
    const QPointer<VLNewRoleController> editor(&controller);
    const VLRoleModule module = table.module;
    m_switch = new VLRadioButton(
        QStringLiteral("Activate all Modules"),
        [editor, module] {
            if (editor)
                editor->toggleAllModules(module);
        },
        controller.allModules(module), false, this);
    m_switch->setObjectName(QStringLiteral("vlRoleModuleSwitch"));

    auto *layout = new QVBoxLayout(this);
    // Room for the cards' shadows above and below; at the sides the form's own margins hold them,
    // and the heading and the cards stand in line with the name field above.
    layout->setContentsMargins(0, 5, 0, 5);
    layout->setSpacing(10);
    layout->addWidget(m_description);
    layout->addWidget(m_missing);
    layout->addWidget(m_switch, 0, Qt::AlignLeft);
    layout->addSpacing(10);

    // One card is appended per row, with none skipped; groupCard and refresh rely on card i
    // belonging to row i.
    for (const VLRoleCardRow &row : table.rows) {
        QList<VLRoleRadioOptions> options;
        // The callback copies the string_views for group and flag, not the characters behind them,
        // so the table's key texts must stay alive as long as the boxes.
        for (std::string_view flag : row.options.flags()) {
            options.append({VLPermissionJson::toQString(vlRoleOptionLabel(flag)), controller.flag(module, row.group, flag),
                            [editor, module, group = row.group, flag] {
                                if (editor)
                                    editor->toggleFlag(module, group, flag);
                            }});
        }
        // Left empty for a row without select-all, which makes the title box of that card do
        // nothing when tapped.
        std::function<void()> onSelectAll;
        if (row.selectAll) {
            onSelectAll = [editor, module, group = row.group] {
                if (editor)
                    editor->toggleGroupFlags(module, group);
            };
        }
        // The title box starts unticked whatever the role says; the refresh at the end of the
        // constructor sets the real state.
        auto *card = new VLRoleCardWidget(controller.groupName(module, row.group), options, std::move(onSelectAll),
                                          false, this);
        card->setObjectName(QStringLiteral("vlRoleCard_") + VLPermissionJson::toQString(row.group));
        m_cards.append(card);
        layout->addWidget(card);
    }
    layout->addStretch(1);

    connect(&controller, &VLNewRoleController::editedRoleChanged, this, &VLRoleModuleCardWidget::refresh);
    // The signal names the module it concerns, so a change to another module's switch is ignored
    // here.
    connect(&controller, &VLNewRoleController::allModulesChanged, this, [this](VLRoleModule changed, bool value) {
        if (changed == m_table.module)
            m_switch->setValue(value);
    });
    // Needed once by hand, because the signals only report later changes: it sets the title boxes,
    // the note's visibility and the enabled state.
    refresh();
    VLKitTheme::follow(this, [this] { restyle(); });
}

// Searches the table's rows for the key and returns the card at the same position. A key that
// matches no row gives null, so callers must test the result.
VLRoleCardWidget *VLRoleModuleCardWidget::groupCard(std::string_view group) const
{
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (m_table.rows[static_cast<std::size_t>(i)].group == group)
            return m_cards.at(i);
    }
    return nullptr;
}

void VLRoleModuleCardWidget::refresh()
{
    const VLNewRoleController *controller = m_controller.data();
    if (!controller)
        return;
    const VLRoleModule module = m_table.module;
    // An absent module is shown, not created: the note appears, and the switch and boxes are
    // disabled while their values are still read from the controller.
    const bool present = controller->hasModule(module);
    m_missing->setVisible(!present);
    m_switch->setEnabled(present);
    m_switch->setValue(controller->allModules(module));
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const VLRoleCardRow &row = m_table.rows[static_cast<std::size_t>(i)];
        VLRoleCardWidget *card = m_cards.at(i);
        // Stored names are shown as stored; a role without the module shows the new-role titles.
        card->setTitle(present ? controller->groupName(module, row.group)
                               : VLPermissionJson::toQString(m_table.description().group(row.group)->title));
        card->setBoxesEnabled(present);
        const auto flags = row.options.flags();
        // The boxes were created from the same flag list in the same order, so position k serves
        // as the option index: the third flag has k = 2 and updates box 2.
        for (std::size_t k = 0; k < flags.size(); ++k)
            card->setOptionValue(static_cast<int>(k), controller->flag(module, row.group, flags[k]));
        // The title box is ticked from the group's stored flags, not from the last tap, so
        // changing a single option updates it too. Rows without select-all are skipped and stay
        // unticked.
        if (row.selectAll)
            card->setAllSelected(
                VLNewRoleController::getAllActiveModels(controller->groupJson(module, row.group)));
    }
    showTexts();
}

void VLRoleModuleCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLTextStyle::applyTo(m_description, VLTextStyle::mobileH1Bold(), palette.black);
    VLTextStyle::applyTo(m_missing, VLTextStyle::mobileH3Regular(), palette.midGrey);
    showTexts();
}

void VLRoleModuleCardWidget::showTexts()
{
    const VLNewRoleController *controller = m_controller.data();
    // The role's own description is used when it has the module; otherwise, or when the controller
    // is gone, the table's description stands in, so the heading still has a source.
    const QString description = controller && controller->hasModule(m_table.module)
                                    ? controller->moduleDescription(m_table.module)
                                    : VLPermissionJson::toQString(m_table.description().description);
    // The untranslated text is looked up again on each call, so a restyle after a language change
    // replaces the old wording.
    m_description->setText(VLKitTheme::text(description));
    m_missing->setText(VLKitTheme::text(missingModuleText()));
}
