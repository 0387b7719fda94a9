#include "widgets/cards/clients/vl_client_card_menu.h"

#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QLabel>

VLPopUpDialogWidget *vlClientCardMenu(const QString &uuid, const VLClientCardActions &actions, QWidget *parent)
{
    auto *dots = new QLabel(QStringLiteral("\u22EE"));
    dots->setObjectName(QStringLiteral("vlClientCardMenuTrigger"));
    dots->setAlignment(Qt::AlignCenter);
    dots->setFixedSize(50, 50);
    VLKitTheme::follow(dots, [dots] {
        VLTextStyle::applyTo(dots, VLTextStyle::withSize(VLTextStyle::mobileH1Bold(), 16), VLKitTheme::palette().midGrey);
    });
    VLPopupMenuItemModel edit;
    edit.text = QStringLiteral("Edit Client");
    edit.icon = VLIconsSVG::vlPencilIcon;
    edit.textColor = VLPaletteRole::blue;
    edit.iconColor = VLPaletteRole::blue;
    edit.action = [uuid, act = actions.edit] {
        if (act)
            act(uuid);
    };
    VLPopupMenuItemModel remove;
    remove.text = QStringLiteral("Delete Client");
    remove.icon = VLIconsSVG::vlTrashIcon;
    remove.textColor = VLPaletteRole::red;
    remove.iconColor = VLPaletteRole::red;
    remove.action = [uuid, act = actions.remove] {
        if (act)
            act(uuid);
    };
    auto *menu = new VLPopUpDialogWidget(dots, 152, {edit, remove}, parent);
    menu->setObjectName(QStringLiteral("vlClientCardMenu"));
    return menu;
}
