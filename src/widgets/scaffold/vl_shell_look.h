#pragma once

#include <functional>

class QWidget;

// How the shell's views follow the look and the language: like the kit's views, and once more
// after a language change has settled, so every text is read from the new table even when the
// change is announced before the translator has switched.
class VLShellLook {
public:
    static void follow(QWidget *widget, std::function<void()> restyle);
};
