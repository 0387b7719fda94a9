#pragma once

#include "language/vl_translator.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;
class VLThemeController;

// The ten palette colours of the current look, read once for one drawing pass.
struct VLKitPalette {
    bool dark = false;
    QColor lightGreen;
    QColor backgroud; // spelled so
    QColor black;
    QColor blue;
    QColor grey;
    QColor yellow;
    QColor red;
    QColor midGrey;
    QColor lightGrey;
    QColor darkGreen;
};

// How the kit's views reach the theme controller: they take their colours from its palette getters
// and redraw as soon as the look or the language changes. Without a registered controller (a view
// shown before the home binding ran) the light look is used.
class VLKitTheme {
public:
    static VLThemeController *controller();
    static VLKitPalette palette();
    static bool isDark();

    // Runs `restyle` now and again on every change of the look or the language, for as long as
    // `widget` exists.
    static void follow(QWidget *widget, std::function<void()> restyle);

    // The shown text of a translation key (VLTranslator).
    static QString text(const QString &key, const VLTranslationParams &params = {});
};
