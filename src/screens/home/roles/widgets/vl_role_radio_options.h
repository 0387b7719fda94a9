#pragma once

#include <QString>

#include <functional>

// One box of a permission group card: its caption (a translation key), the current value of the
// flag it stands for and what a tap on the box does.
struct VLRoleRadioOptions {
    QString label;
    bool value = false;
    std::function<void()> onChanged;
};
