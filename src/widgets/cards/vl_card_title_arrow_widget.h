#pragma once

#include <QAbstractButton>

#include <functional>

class VLInkRipple;

// The navigation card: 44 high with the card decoration, the translated title in upper case at
// the left and a green forward chevron at the right; a tap runs the action.
class VLCardTitleArrowWidget : public QAbstractButton {
    Q_OBJECT
public:
    VLCardTitleArrowWidget(const QString &title, std::function<void()> onTap, QWidget *parent = nullptr);

    QString shownText() const;
    void setOnTap(std::function<void()> onTap);

    static constexpr int cardHeight = 44;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_title;
    std::function<void()> m_onTap;
    VLInkRipple *m_ripple;
};
