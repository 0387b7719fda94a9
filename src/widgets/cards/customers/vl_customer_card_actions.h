#pragma once

#include <QString>

#include <functional>

// What a customer card does, given by the screen that shows it: each action receives the uuid of
// the card's own customer, taken when the card was built, and looks the customer up itself.
struct VLCustomerCardActions {
    std::function<void(const QString &uuid)> open;
    std::function<void(const QString &uuid)> edit;
    std::function<void(const QString &uuid)> remove;
};
