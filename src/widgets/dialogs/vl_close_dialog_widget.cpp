#include "widgets/dialogs/vl_close_dialog_widget.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_icons_svg.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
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
    // Hidden under a dialog opened over this one, the button keeps its place.
    QSizePolicy policy = m_button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_button->setSizePolicy(policy);
    connect(&VLNavigator::instance(), &VLNavigator::stackChanged, this, &VLCloseDialogWidget::followStack);
}

void VLCloseDialogWidget::followStack()
{
    // Only the top dialog's controls show above its barrier: the button of a dialog underneath
    // would stand beside the top dialog's corner like a second close button of its own.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *overlay = qobject_cast<VLDialogOverlay *>(w)) {
            m_button->setVisible(overlay->isTopmost());
            return;
        }
    }
    m_button->setVisible(true);
}
