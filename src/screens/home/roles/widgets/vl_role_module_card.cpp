/*
 * Keeps exactly one module card in a container widget and replaces it when the controller reports
 * a new module index. cardFor turns the shown module into a card, both for the first card and for
 * each replacement. The current card is tracked in a holder shared with the signal handler, which
 * leaves the card alone when the module is unchanged.
 */
#include "screens/home/roles/widgets/vl_role_module_card.h"

#include "controllers/roles/vl_new_role_controller.h"
#include "screens/home/roles/widgets/vl_role_cards.h"

#include <QPointer>
#include <memory>
#include <QVBoxLayout>
#include <QWidget>

namespace {

VLRoleModuleCardWidget *cardFor(VLNewRoleController &controller, QWidget *parent)
{
    // There is no default label, so a compiler that checks switches can point out a module added
    // to the enum later. Account breaks out to the final return, which also serves any value
    // outside the listed ones.
    switch (controller.shownModule()) {
    case VLRoleModule::staff:
        return new VLRoleCardsStaff(controller, parent);
    case VLRoleModule::crm:
        return new VLRoleCardsCRM(controller, parent);
    case VLRoleModule::project:
        return new VLRoleCardsProject(controller, parent);
    case VLRoleModule::hrm:
        return new VLRoleCardsHRM(controller, parent);
    case VLRoleModule::account:
        break;
    }
    return new VLRoleCardsAccount(controller, parent);
}

} // namespace

QWidget *vlRoleModuleCard(VLNewRoleController &controller, QWidget *parent)
{
    auto *area = new QWidget(parent);
    area->setObjectName(QStringLiteral("vlRoleModuleArea"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    // The handler must change which card is current, but a non-mutable lambda cannot assign to its
    // own copies. The shared pointer gives it one holder that outlives this function.
    auto shown = std::make_shared<QPointer<VLRoleModuleCardWidget>>(cardFor(controller, area));
    layout->addWidget(*shown);

    const QPointer<VLNewRoleController> editor(&controller);
    // With `area` as the context object the connection ends when the area is destroyed, so the
    // captured raw pointers are not used after that.
    QObject::connect(&controller, &VLNewRoleController::moduleIndexChanged, area, [area, layout, editor, shown] {
        // Different indexes can mean the same module: going from 5 to 6 stays on account, and the
        // existing card is kept.
        if (!editor || (*shown && (*shown)->table().module == editor->shownModule()))
            return;
        if (VLRoleModuleCardWidget *old = *shown) {
            layout->removeWidget(old);
            old->hide();
            // Deletion waits for the event loop, as the old card may still have code running
            // further up the call stack. Until then it is hidden and out of the layout.
            old->deleteLater();
        }
        *shown = cardFor(*editor, area);
        layout->addWidget(*shown);
    });
    return area;
}
