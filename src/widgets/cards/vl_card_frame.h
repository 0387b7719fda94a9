#pragma once

#include "widgets/kit/vl_kit_color.h"

#include <QWidget>

class VLShadowCaster;

// The surface of the kit's cards: a rounded box in a palette colour (the surface colour by
// default) with the card shadow, or the lower shadow of a raised card (elevation 2). The colour
// is read from the current look at every paint, so the card follows a switch of the look.
class VLCardFrame : public QWidget {
    Q_OBJECT
public:
    enum class Shadow { None, Card, Elevation2 };

    explicit VLCardFrame(QWidget *parent = nullptr, qreal radius = 10, Shadow shadow = Shadow::Card,
                         const VLKitColor &fill = VLPaletteRole::backgroud);

    void setFill(const VLKitColor &fill);
    QColor fillColor() const { return m_fill.resolve(); }
    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }
    Shadow shadow() const { return m_shadow; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    Shadow m_shadow;
    VLKitColor m_fill;
    VLShadowCaster *m_caster = nullptr;
};
