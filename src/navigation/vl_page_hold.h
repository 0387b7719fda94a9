#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QStackedWidget;
class QWidget;
class VLInputHold;
class VLVirtualItemView;

// The old page's pixels kept on the screen while a page just opened gets ready for its first
// paint: the page area's updates are off until the cards or rows in sight of the page's lists
// are built (they come a slice of a turn at a time), at most a quarter of a second. What the
// screen shows then is not what would take the input: neither page takes clicks, wheel turns or
// keys until the new page shows (see VLInputHold).
//
// Made by the navigator for each page it builds; a child of the page area. It ends by itself and
// is deleted; deleting it earlier ends it too. When another page comes on top meanwhile, it waits
// for that page's lists instead, within the same quarter of a second.
class VLPageHold : public QObject {
public:
    explicit VLPageHold(QStackedWidget *area);
    ~VLPageHold() override;

private:
    // Finds the lists of the page on top that still build what is in sight, once the page is
    // laid out, and waits for their signals.
    void countLists();
    void countInNextTurn();
    void listBuilt();
    void end();
    // Input comes back once the new page is on the screen (see end()).
    void giveInputBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:

    QPointer<QStackedWidget> m_area;
    QPointer<VLInputHold> m_input;
    QTimer m_most;
    QTimer m_mostForPaint;
    QPointer<QWidget> m_window;
    QList<QPointer<VLVirtualItemView>> m_building;
    QList<QMetaObject::Connection> m_watching;
    bool m_countPending = false;
    bool m_ended = false;
};
