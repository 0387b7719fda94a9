#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>

class QPainter;
class QPainterPath;
class QVariantAnimation;
class QWidget;

// The ink ripple of a tap: a circle that spreads from the pressed point over the tapped area and
// fades. The owner paints it last, clipped to its own shape.
class VLInkRipple : public QObject {
    Q_OBJECT
public:
    explicit VLInkRipple(QWidget *target);

    void start(const QPointF &center);
    bool isActive() const;
    void paint(QPainter *painter, const QPainterPath &clip, const QColor &color) const;

private:
    QWidget *m_target;
    QVariantAnimation *m_animation;
    QPointF m_center;
    qreal m_progress = 1.0;
};
