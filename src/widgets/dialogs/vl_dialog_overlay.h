#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// The modal layer a dialog lives in: it covers the whole window with a barrier (black at 38 %)
// that swallows every click, and holds the dialog content centred. The content grows
// horizontally out of its centre when the layer first shows (400 ms, fast-out-slow-in).
// Keyboard focus stays inside the topmost layer while it is open.
//
// The opening widens a plain frame that holds the content at its full size, so the content is
// always laid out whole and only clipped by its parent as any child is: whatever the content
// does to its size meanwhile, it is fully painted once the frame has its full width.
class VLDialogOverlay : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    explicit VLDialogOverlay(QWidget *content, QWidget *parent = nullptr);
    ~VLDialogOverlay() override;

    QWidget *content() const { return m_content; }
    // A dismissible layer closes without a value (go back) on a click of the barrier outside the
    // content or on Escape; otherwise the barrier swallows clicks and only the content closes it.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }
    // Clicks the barrier has swallowed so far.
    int ignoredTaps() const { return m_ignoredTaps; }
    // True while the content is still growing out of its centre.
    bool isOpening() const;

    // Whether no other visible dialog layer lies over this one.
    bool isTopmost() const;

    // The barrier colour: black at alpha 97 of 255.
    static QColor barrierColor();

    // Every layer that is open (built and not yet destroyed), oldest first.
    static QList<VLDialogOverlay *> openOverlays();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeContent();
    void keepFocusInside(QWidget *now);
    void focusContent();
    bool onBarrier(const QPoint &pos) const;
    void dismiss();

    QWidget *m_frame = nullptr;
    QPointer<QWidget> m_content;
    QVariantAnimation *m_opening = nullptr;
    QMetaObject::Connection m_focusWatch;
    bool m_opened = false;
    bool m_dismissible = false;
    bool m_pressedOnBarrier = false;
    int m_ignoredTaps = 0;
};
