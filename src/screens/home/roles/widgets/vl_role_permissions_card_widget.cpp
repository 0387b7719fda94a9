/*
 * Turns a role's permission flags into cards of chips: cardsOf walks a fixed table of groups, asks
 * granted() about each chip's flag and builds a card only when at least one chip is left. The
 * table decides both what can appear and in which order, so a flag without an entry here stays
 * invisible even when the role holds it.
 */
#include "screens/home/roles/widgets/vl_role_permissions_card_widget.h"

#include "models/roles/vl_role_model.h"

#include <string_view>
#include <vector>

namespace {

// Picks the half of the role, staff or account, in which granted() looks a group up.
enum class Module { Staff, Account };

struct Chip {
    const char *label;
    std::string_view flag;
};

struct Card {
    const char *title;
    Module module;
    std::string_view group;
    std::vector<Chip> chips;
};

// The four groups the application itself acts on, with the chip of each flag in page order.
const std::vector<Card> &cards()
{
    // Built on the first call and shared by reference afterwards. The labels and string views
    // point at literals, so they stay valid for the life of the program.
    static const std::vector<Card> table{
        {"User", Module::Staff, "user",
         {{"Create User", "create"}, {"Edit User", "edit"}, {"Manage User", "manage"}, {"Delete User", "delete"},
          {"View User", "view"}}},
        {"Role", Module::Staff, "role",
         {{"Create Role", "create"}, {"Edit Role", "edit"}, {"Manage Role", "manage"}, {"Delete Role", "delete"}}},
        {"Client", Module::Staff, "client",
         {{"Create Client", "create"}, {"Edit Client", "edit"}, {"Manage Client", "manage"},
          {"Delete Client", "delete"}}},
        {"Customer", Module::Account, "customer",
         {{"Create Customer", "create"}, {"Edit Customer", "edit"}, {"Manage Customer", "manage"},
          {"Show Customer", "show"}, {"Delete Customer", "delete"}}},
    };
    return table;
}

bool granted(const VLRoleModel &role, const Card &card, std::string_view flag)
{
    // A role without this half grants nothing; the test has to come before the flag lookup, which
    // goes through it.
    if (card.module == Module::Staff)
        return role.staff && role.staff->flag(card.group, flag);
    return role.account && role.account->flag(card.group, flag);
}

} // namespace

VLRolePermissionsCardWidget::VLRolePermissionsCardWidget(const QString &title, const QStringList &permissions,
                                                         QWidget *parent)
    : VLDetailsCardWidget(title, parent)
{
    setObjectName(QStringLiteral("vlRolePermissionsCard"));
    setChips(permissions);
}

QList<VLRolePermissionsCardWidget *> VLRolePermissionsCardWidget::cardsOf(const VLRoleModel &role)
{
    QList<VLRolePermissionsCardWidget *> shown;
    for (const Card &card : cards()) {
        // Starts empty for every group: a role holding only the user flags "create" and "edit"
        // ends with one card, "User", with two chips.
        QStringList chips;
        for (const Chip &chip : card.chips) {
            if (granted(role, card, chip.flag))
                chips << QString::fromLatin1(chip.label);
        }
        if (!chips.isEmpty())
            shown << new VLRolePermissionsCardWidget(QString::fromLatin1(card.title), chips);
    }
    return shown;
}
