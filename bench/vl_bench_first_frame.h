#pragma once

#include "widgets/grid_and_list/vl_virtual_item_view.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace vlbench {

// Whether every cell of a list view (a grid's cards, a table's rows) that the window shows has its
// view built, shown and in its place. The cells in sight are the ones inside the view's viewport
// and inside every ancestor up to the window, as a page that scrolls them shows them.
inline bool cellsInSightShown(VLVirtualItemView *view)
{
    QWidget *port = view->viewport();
    QRect visible = port->rect();
    for (QWidget *ancestor = port->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        visible &= QRect(port->mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
        if (ancestor->isWindow())
            break;
    }
    if (visible.isEmpty())
        return true;
    const int offset = view->fitContentHeight() ? 0 : view->verticalScrollBar()->value();
    const int count = view->itemCount();
    for (int index = 0; index < count; ++index) {
        const QRect cell = view->itemRect(index).translated(0, -offset);
        if (cell.top() > visible.bottom())
            break;
        if (!cell.intersects(visible))
            continue;
        const QWidget *built = view->itemWidget(index);
        if (!built || !built->isVisible() || built->geometry() != cell)
            return false;
    }
    return true;
}

// Watches the first frame a page paints after it was opened: whether it held every card or row in
// sight of the page's lists, or left some of them for a later frame. Armed with the page after
// each switch; the window's paint begins with the first paint event of the page or a widget in it.
class FirstFrames : public QObject {
public:
    FirstFrames() { qApp->installEventFilter(this); }
    ~FirstFrames() override { qApp->removeEventFilter(this); }

    void arm(QWidget *page)
    {
        m_page = page;
        m_armed = page != nullptr;
    }
    // Switches whose first frame was seen, and those of them that lacked cards or rows in sight.
    int seen() const { return m_seen; }
    int incomplete() const { return m_incomplete; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_armed && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (m_page && (widget == m_page || m_page->isAncestorOf(widget))) {
                m_armed = false;
                ++m_seen;
                const auto views = m_page->findChildren<VLVirtualItemView *>();
                for (VLVirtualItemView *view : views) {
                    if (view->isVisible() && !cellsInSightShown(view)) {
                        ++m_incomplete;
                        break;
                    }
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_page;
    bool m_armed = false;
    int m_seen = 0;
    int m_incomplete = 0;
};

} // namespace vlbench
