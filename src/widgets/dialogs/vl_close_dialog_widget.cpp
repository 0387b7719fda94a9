#include "widgets/dialogs/vl_close_dialog_widget.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_icon_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VLCloseDialogWidget::VLCloseDialogWidget(QWidget *parent)
    : QWidget(parent)
    , m_button(new VLIconButton(VLIconsSVG::vlCloseIcon, VLPaletteRole::backgroud, buttonSize,
                                [] { VLNavigator::instance().back(); }, VLKitColor(VLPaletteRole::red),
                                VLBoxShape::circle, true, this))
{
    setObjectName(QStringLiteral("vlCloseDialog"));
    m_button->setObjectName(QStringLiteral("vlCloseDialogButton"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadowPad, shadowPad, shadowPad, shadowPad);
    layout->addWidget(m_button, 0, Qt::AlignTop | Qt::AlignRight);
}
