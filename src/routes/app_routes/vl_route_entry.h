#pragma once

#include <QString>

#include <functional>

class QWidget;

// How a new page replaces the old one: at once, or with the platform's default animation.
enum class VLRouteTransition { None, Default };

// One named route: its text, the class of its page, the page builder, the registration step
// run before the page is built (none for routes that need no controllers), and the transition.
struct VLRouteEntry {
    QString route;
    QString pageClass;
    std::function<QWidget *()> builder;
    void (*binding)() = nullptr;
    VLRouteTransition transition = VLRouteTransition::None;
};
