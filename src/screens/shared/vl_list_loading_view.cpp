/*
 * Shows a progress ring only while the controller still awaits its first list, asking it anew on
 * each of its two change signals.
 */
#include "screens/shared/vl_list_loading_view.h"

#include "controllers/sync/vl_list_controller_base.h"
#include "widgets/progress/vl_circular_progress_indicator.h"

#include <QVBoxLayout>

VLListLoadingView::VLListLoadingView(VLListControllerBase *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("vlListLoading"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 40, 10, 40);
    auto *ring = new VLCircularProgressIndicator(this);
    ring->setObjectName(QStringLiteral("vlListLoadingRing"));
    ring->setFixedSize(40, 40);
    column->addWidget(ring, 0, Qt::AlignCenter);
    if (controller) {
        connect(controller, &VLListControllerBase::loadStateChanged, this, &VLListLoadingView::follow);
        connect(controller, &VLListControllerBase::shownChanged, this, &VLListLoadingView::follow);
    }
    // The signals tell of changes only, so the state at construction is read here.
    follow();
}

void VLListLoadingView::follow()
{
    // Without a controller, or once it is destroyed and the QPointer is null, this hides the ring.
    setVisible(m_controller && m_controller->awaitsFirstList());
}
