#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// The download ring of the update dialog: a track in one colour, the received share in another,
// and the whole percentage in its centre. Without a known total it spins and shows no number.
class VLUpdateProgressRing : public QWidget {
    Q_OBJECT

public:
    explicit VLUpdateProgressRing(QWidget *parent = nullptr);

    // Percent from 0 to 100 (limited to that range for the ring), or none when the total is unknown.
    void setPercent(std::optional<double> percent);
    std::optional<double> percent() const { return m_percent; }
    // The centre text: the percentage cut to a whole number and "%"; empty while spinning.
    QString centreText() const;
    // The filled share of the ring, 0 to 1; none while spinning.
    std::optional<double> fraction() const;
    bool isSpinning() const { return !m_percent.has_value(); }

    void setColors(const QColor &track, const QColor &progress);
    void setRadius(int radius);
    void setLineWidth(qreal width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<double> m_percent = 0.0;
    QColor m_track = Qt::black;
    QColor m_progress = QColor(0x10, 0xB7, 0x59);
    int m_radius = 60;
    qreal m_lineWidth = 5;
    qreal m_phase = 0;
    QVariantAnimation *m_spin = nullptr;
};
