#pragma once

#include "widgets/dialogs/vl_popup_menu_item_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class VLPopUpMenuLayer;

// An anchor that opens a small menu next to itself when tapped: an arrow points at the anchor,
// the rest of the window is dimmed, the menu lists the items one below the other. Tapping an
// item hides the menu and then runs the item's action; a press anywhere outside the menu hides it.
class VLPopUpDialogWidget : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `anchor`.
    VLPopUpDialogWidget(QWidget *anchor, qreal width, QList<VLPopupMenuItemModel> items, QWidget *parent = nullptr);
    ~VLPopUpDialogWidget() override;

    QWidget *anchor() const { return m_anchor; }
    const QList<VLPopupMenuItemModel> &items() const { return m_items; }

    // The pop-up controller: hidden when made.
    void showMenu();
    void hideMenu();
    bool isMenuShown() const;
    // The box of the menu while it is shown (null otherwise); it keeps room for its shadow around
    // the card, whose rectangle in window coordinates menuRect() gives (empty without items).
    QWidget *menuBox() const;
    QRect menuRect() const;

    // Distance to the anchor, arrow size, gap between the items.
    static constexpr int spacing = 5;
    static constexpr int arrowSize = 10;
    static constexpr int itemGap = 10;

signals:
    void menuShownChanged(bool shown);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_anchor;
    qreal m_width;
    QList<VLPopupMenuItemModel> m_items;
    QPointer<VLPopUpMenuLayer> m_layer;
    bool m_pressed = false;
};
