/*
 * Registers one restyle callback with the kit's theme and again on the language signal.
 */
#include "widgets/scaffold/vl_shell_look.h"

#include "controllers/vl_theme_controller.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QWidget>

void VLShellLook::follow(QWidget *widget, std::function<void()> restyle)
{
    if (!widget || !restyle)
        return;
    VLKitTheme::follow(widget, restyle);
    // Queued, so it runs from the event loop, after the emitting code returns.
    if (VLThemeController *theme = VLKitTheme::controller())
        QObject::connect(theme, &VLThemeController::languageChanged, widget, [restyle] { restyle(); },
                         Qt::QueuedConnection);
}
