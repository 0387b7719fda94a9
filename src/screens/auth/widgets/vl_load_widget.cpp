/*
 * Centres the loading animation in a box of fixed size; the layout margins are zeroed because the
 * style's default ones could leave less than the 90 it needs.
 */
#include "screens/auth/widgets/vl_load_widget.h"

#include "theme/vl_lotties_path.h"
#include "widgets/images/vl_lotties_widget.h"

#include <QVBoxLayout>

VLLoadWidget::VLLoadWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLLoadWidget"));
    setFixedSize(100, 100);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *animation = new VLLottiesWidget(VLLottiesPath::load, 90, this);
    animation->setObjectName(QStringLiteral("vlLoadAnimation"));
    layout->addWidget(animation, 0, Qt::AlignCenter);
}
