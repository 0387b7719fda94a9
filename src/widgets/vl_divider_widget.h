#pragma once

#include <QMargins>
#include <QWidget>

// The grey rule between form groups: a line `thickness` high in the palette colour grey, as wide
// as the space it gets, with `margin` around it.
class VLDividerWidget : public QWidget {
    Q_OBJECT
public:
    explicit VLDividerWidget(const QMargins &margin = QMargins(), qreal thickness = 1.5, QWidget *parent = nullptr);

    qreal thickness() const { return m_thickness; }
    QMargins margin() const { return m_margin; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins m_margin;
    qreal m_thickness;
};
