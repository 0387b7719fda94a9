#pragma once

// The first frame a page paints after it was opened, for the tests and the benchmarks alike (the
// benchmarks include this header from here): whether every card or row in sight of its lists was
// in it, or some were left blank for a later frame.

#include "widgets/grid_and_list/vl_virtual_item_view.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

// Where a cell of a list view (a grid's card, a table's row) stands in its viewport.
inline QRect vlCellInViewport(const VLVirtualItemView *view, int index)
{
    return view->itemRect(index).translated(0, view->fitContentHeight() ? 0 : -view->verticalScrollBar()->value());
}

// The cells of a list view that the window shows: inside the view's viewport and inside every
// ancestor up to the window, as a page that scrolls them shows them.
inline QList<int> vlCellsInSight(const VLVirtualItemView *view)
{
    const QWidget *port = view->viewport();
    QRect visible = port->rect();
    for (const QWidget *ancestor = port->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        visible &= QRect(port->mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
        if (ancestor->isWindow())
            break;
    }
    QList<int> cells;
    for (int index = 0; index < view->itemCount() && !visible.isEmpty(); ++index) {
        const QRect cell = vlCellInViewport(view, index);
        if (cell.top() > visible.bottom())
            break;
        if (cell.intersects(visible))
            cells << index;
    }
    return cells;
}

// Those of the cells in sight whose view is not built, shown and in its place.
inline QList<int> vlBlankCellsInSight(const VLVirtualItemView *view)
{
    QList<int> blank;
    const QList<int> cells = vlCellsInSight(view);
    for (int index : cells) {
        const QWidget *built = view->itemWidget(index);
        if (!built || !built->isVisible() || built->geometry() != vlCellInViewport(view, index))
            blank << index;
    }
    return blank;
}

// Watches the first frame a page paints after it was opened, armed with the page after each
// switch: the window's paint begins with the first paint event of the page or a widget in it,
// and what is not shown then is not in that frame. Armed with a list's viewport, it watches the
// first frame that paints the list's cells (after a scroll, say).
class VLFirstFrames : public QObject {
public:
    VLFirstFrames() { qApp->installEventFilter(this); }
    ~VLFirstFrames() override { qApp->removeEventFilter(this); }

    void arm(QWidget *page)
    {
        m_page = page;
        m_armed = page != nullptr;
    }
    // Switches whose first frame was seen, and those of them that lacked cards or rows in sight.
    int seen() const { return m_seen; }
    int incomplete() const { return m_incomplete; }
    // Of the last first frame seen: the cells in sight of the page's shown lists, and how many of
    // them were blank.
    int lastInSight() const { return m_lastInSight; }
    int lastBlank() const { return m_lastBlank; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_armed && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (m_page && (widget == m_page || m_page->isAncestorOf(widget))) {
                m_armed = false;
                ++m_seen;
                m_lastInSight = 0;
                m_lastBlank = 0;
                QList<VLVirtualItemView *> views = m_page->findChildren<VLVirtualItemView *>();
                for (QObject *up = m_page; up; up = up->parent()) {
                    if (auto *around = qobject_cast<VLVirtualItemView *>(up)) {
                        views << around;
                        break;
                    }
                }
                for (const VLVirtualItemView *view : std::as_const(views)) {
                    if (!view->isVisible())
                        continue;
                    m_lastInSight += int(vlCellsInSight(view).size());
                    m_lastBlank += int(vlBlankCellsInSight(view).size());
                }
                if (m_lastBlank > 0)
                    ++m_incomplete;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_page;
    bool m_armed = false;
    int m_seen = 0;
    int m_incomplete = 0;
    int m_lastInSight = 0;
    int m_lastBlank = 0;
};
