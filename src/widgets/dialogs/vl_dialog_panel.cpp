#include "widgets/dialogs/vl_dialog_panel.h"

#include "widgets/kit/vl_kit_theme.h"

#include <QPainter>
#include <QPainterPath>

void VLDialogPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, VLKitTheme::palette().backgroud);
}
