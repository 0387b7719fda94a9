#pragma once

#include <QString>

#include <functional>

class QWidget;
class VLPopUpDialogWidget;

// What a client card can do; each action gets the uuid of the card's client, so the list finds
// the client as it is at the moment of the action.
struct VLClientCardActions {
    std::function<void(const QString &uuid)> open;
    std::function<void(const QString &uuid)> edit;
    std::function<void(const QString &uuid)> remove;
};

// The menu of both client cards: a vertical ellipsis (16, mid grey) in a 50 x 50 area that opens,
// 152 wide, "Edit Client" (pencil, blue) and "Delete Client" (trash, red). A tap on the trigger
// opens only the menu, never the card's profile.
VLPopUpDialogWidget *vlClientCardMenu(const QString &uuid, const VLClientCardActions &actions, QWidget *parent);
