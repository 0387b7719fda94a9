/*
 * Builds the pop-up menu of a client card around a label that serves as its trigger. Both entries
 * come from one local helper, which ties the client's uuid to the matching callback.
 */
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
    // The uuid is captured by reference here because the helper is only used within this call.
    // Each entry's action copies uuid and callback, since it runs after the function has returned.
    auto item = [&uuid](const char *text, const QString &icon, VLPaletteRole colour,
                        const std::function<void(const QString &)> &act) {
        VLPopupMenuItemModel entry;
        entry.text = QString::fromLatin1(text);
        entry.icon = icon;
        entry.textColor = colour;
        entry.iconColor = colour;
        entry.action = [uuid, act] {
            // An empty callback leaves its entry in the menu, but choosing it does nothing.
            if (act)
                act(uuid);
        };
        return entry;
    };
    const QList<VLPopupMenuItemModel> items{
        item("Edit Client", VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, actions.edit),
        item("Delete Client", VLIconsSVG::vlTrashIcon, VLPaletteRole::red, actions.remove),
    };
    auto *menu = new VLPopUpDialogWidget(dots, 152, items, parent);
    menu->setObjectName(QStringLiteral("vlClientCardMenu"));
    return menu;
}
