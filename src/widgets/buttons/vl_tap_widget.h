#pragma once

#include <QAbstractButton>
#include <QPointer>

#include <functional>

class VLInkRipple;

// Makes any view tappable: it shows `child` and runs the action on a tap (a click, or Space/Enter
// while it has the keyboard focus), with an ink ripple over the child's bounds. Without an action
// there is neither ripple nor reaction.
class VLTapWidget : public QAbstractButton {
    Q_OBJECT
public:
    explicit VLTapWidget(QWidget *child = nullptr, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    void setOnTap(std::function<void()> onTap);
    bool hasAction() const { return bool(m_onTap); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    // After the action ran.
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onClicked();

    QPointer<QWidget> m_child;
    QWidget *m_overlay;
    VLInkRipple *m_ripple;
    std::function<void()> m_onTap;
};
