#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// A ring that spins while the amount of work is unknown, or fills to a fraction when it is known.
// It scales to the space it gets and keeps itself square.
class VLCircularProgressIndicator : public QWidget {
    Q_OBJECT
public:
    explicit VLCircularProgressIndicator(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setStrokeWidth(qreal width);
    // A fraction from 0 to 1, or none for the spinning form.
    void setValue(std::optional<qreal> value);
    std::optional<qreal> value() const { return m_value; }
    bool isSpinning() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateAnimation();

    QColor m_color = QColor(0x10, 0xB7, 0x59);
    qreal m_stroke = 4.0;
    std::optional<qreal> m_value;
    qreal m_phase = 0.0;
    QVariantAnimation *m_animation;
};
