#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// The modal layer a dialog lives in: it covers the whole window with a barrier (black at 38 %)
// that swallows every click, and holds the dialog content centred. The content grows
// horizontally out of its centre when the layer first shows (400 ms, fast-out-slow-in).
// Keyboard focus stays inside the topmost layer while it is open.
class VLDialogOverlay : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    explicit VLDialogOverlay(QWidget *content, QWidget *parent = nullptr);
    ~VLDialogOverlay() override;

    QWidget *content() const { return m_content; }
    // Clicks the barrier has swallowed so far.
    int ignoredTaps() const { return m_ignoredTaps; }
    bool isAnimating() const;

    // The barrier colour: black at alpha 97 of 255.
    static QColor barrierColor();

    // Tests and screenshots switch the opening animation off, so the content is whole at once.
    static void setAnimationsEnabled(bool enabled);
    static bool animationsEnabled();

    // Every layer that is open (built and not yet destroyed), oldest first.
    static QList<VLDialogOverlay *> openOverlays();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void placeContent();
    void applyReveal(qreal fraction);
    void keepFocusInside(QWidget *now);
    bool isTopmost() const;
    void focusContent();

    QPointer<QWidget> m_content;
    QVariantAnimation *m_reveal = nullptr;
    bool m_revealed = false;
    int m_ignoredTaps = 0;
};
