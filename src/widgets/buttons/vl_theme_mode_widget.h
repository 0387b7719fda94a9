#pragma once

#include <QAbstractButton>

class VLInkRipple;

// The dark/light switch: a card 36 high naming the current look ("Dark Mode" or "Light Mode",
// translated). A tap switches the look; the text and every palette colour follow at once.
class VLThemeModeWidget : public QAbstractButton {
    Q_OBJECT
public:
    explicit VLThemeModeWidget(QWidget *parent = nullptr);

    QString shownText() const;

    static constexpr int boxHeight = 36;

    QSize sizeHint() const override;
    // Never narrower than its text.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    VLInkRipple *m_ripple;
};
