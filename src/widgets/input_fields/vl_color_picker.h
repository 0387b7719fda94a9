#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// The colour picker of the colour field's dialog, 300 wide: a saturation/value area over the
// current hue, a hue slider and an alpha slider (drag or click each), and under them the colour's
// values in RGB, HSV and HSL. Hue is kept on its own, so dragging to grey or black and back does
// not lose it. Every change, by the mouse or by setCurrentColor, is reported at once.
class VLColorPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int pickerWidth = 300;

    explicit VLColorPicker(const QColor &initial, QWidget *parent = nullptr);

    QColor currentColor() const;
    void setCurrentColor(const QColor &color);

    // Where the parts are drawn, in the picker's own coordinates.
    static QRect areaRect();
    static QRect hueRect();
    static QRect alphaRect();

    QLabel *rgbLabel() const { return m_rgb; }
    QLabel *hsvLabel() const { return m_hsv; }
    QLabel *hslLabel() const { return m_hsl; }

signals:
    void currentColorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Part { none, area, hue, alpha };

    void moveTo(Part part, const QPointF &position);
    void changed();
    void showValues();

    // The colour reported, exactly as set or as the handles make it.
    QColor m_color{Qt::black};
    // All four in [0, 1].
    qreal m_hue = 0;
    qreal m_saturation = 0;
    qreal m_value = 0;
    qreal m_alpha = 1;
    Part m_dragged = Part::none;
    QLabel *m_rgb;
    QLabel *m_hsv;
    QLabel *m_hsl;
};
