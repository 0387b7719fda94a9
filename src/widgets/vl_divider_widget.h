#pragma once

#include "widgets/kit/vl_kit_color.h"

#include <QMargins>
#include <QWidget>

// The grey rule between form groups: a line `thickness` high in the palette colour grey (or the
// colour it is given), as wide as the space it gets, with `margin` around it.
class VLDividerWidget : public QWidget {
    Q_OBJECT
public:
    explicit VLDividerWidget(const QMargins &margin = QMargins(), qreal thickness = 1.5, QWidget *parent = nullptr);

    qreal thickness() const { return m_thickness; }
    QMargins margin() const { return m_margin; }
    // For a rule drawn at a scale: the height follows.
    void setThickness(qreal thickness);
    void setColor(const VLKitColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins m_margin;
    qreal m_thickness;
    VLKitColor m_color = VLPaletteRole::grey;
};
