#include "navigation/vl_page_hold.h"

#include "platform/vl_worker.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/vl_input_hold.h"

#include <QEvent>
#include <QStackedWidget>

namespace {

// The longest the old page stays while the lists of the new one are built: past it the page
// shows as it is.
constexpr int kMostWaitForListsMs = 250;
// The longest input stays held after the updates are back while no frame comes (a window not
// exposed paints nothing).
constexpr int kMostWaitForPaintMs = 100;

} // namespace

VLPageHold::VLPageHold(QStackedWidget *area)
    : QObject(area), m_area(area), m_input(new VLInputHold(area, VLInputHold::Drops::Everything))
{
    area->setUpdatesEnabled(false);
    m_most.setSingleShot(true);
    connect(&m_most, &QTimer::timeout, this, &VLPageHold::end);
    m_most.start(kMostWaitForListsMs);
    connect(area, &QStackedWidget::currentChanged, this, &VLPageHold::countInNextTurn);
    countInNextTurn();
}

VLPageHold::~VLPageHold()
{
    if (m_input)
        m_input->release();
    if (!m_ended && m_area)
        m_area->setUpdatesEnabled(true);
}

void VLPageHold::countInNextTurn()
{
    // The page is laid out in the turn it is built (or shown): its lists know what they show
    // only after that.
    if (m_ended || m_countPending)
        return;
    m_countPending = true;
    vlInNextTurn(this, [this] {
        m_countPending = false;
        countLists();
    });
}

void VLPageHold::countLists()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    m_building.clear();
    if (m_ended)
        return;
    if (QWidget *page = m_area ? m_area->currentWidget() : nullptr) {
        const auto views = page->findChildren<VLVirtualItemView *>();
        for (VLVirtualItemView *view : views) {
            if (!view->isVisible() || !view->hasViewsToBuild())
                continue;
            m_building << view;
            m_watching << connect(view, &VLVirtualItemView::viewsInSightBuilt, this, &VLPageHold::listBuilt)
                       << connect(view, &QObject::destroyed, this, &VLPageHold::listBuilt);
        }
    }
    listBuilt();
}

void VLPageHold::listBuilt()
{
    m_building.removeIf([](const QPointer<VLVirtualItemView> &view) { return !view || !view->hasViewsToBuild(); });
    if (m_building.isEmpty())
        end();
}

void VLPageHold::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_most.stop();
    for (const QMetaObject::Connection &connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    m_building.clear();
    if (m_area)
        m_area->setUpdatesEnabled(true);
    // The screen shows the old page until the window paints the new one: a click that comes
    // between the updates turned on and that frame would still land on pixels never shown. The
    // frame is painted while the window handles its update request, before any later input.
    m_window = m_area && m_area->isVisible() ? m_area->window() : nullptr;
    if (!m_window || !m_input) {
        giveInputBack();
        return;
    }
    // The widgets' repaint manager asks the window's widget for the frame, or paints it at once
    // (a window just exposed).
    m_window->installEventFilter(this);
    m_mostForPaint.setSingleShot(true);
    connect(&m_mostForPaint, &QTimer::timeout, this, &VLPageHold::giveInputBack);
    m_mostForPaint.start(kMostWaitForPaintMs);
}

bool VLPageHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint))
        giveInputBack();
    return false;
}

void VLPageHold::giveInputBack()
{
    m_mostForPaint.stop();
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = nullptr;
    if (m_input)
        m_input->release();
    deleteLater();
}
