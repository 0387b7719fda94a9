#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

enum class VLBoxShape { rectangle, circle };

// One soft shadow under a box: a copy of the box's shape grown by `spreadRadius`, moved by
// `offset`, blurred by `blurRadius` (the usual radius-to-sigma rule: sigma = 0.577 r + 0.5).
struct VLBoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;
};

// How a box is painted: shadows, fill, a picture that covers it (scaled to fill and cropped),
// and an outline. A plain value; callers make their own and never share one.
class VLBoxDecoration {
public:
    std::optional<QColor> color;
    VLBoxShape shape = VLBoxShape::rectangle;
    std::optional<qreal> borderRadius;  // none for a circle
    QList<VLBoxShadow> boxShadow;
    QImage image;                       // covers the box when not null
    std::optional<QColor> borderColor;  // outline drawn inside the box's edge
    qreal borderWidth = 1;

    // Nothing would be painted.
    bool isEmpty() const;

    // The outline of the box for a rectangle (a circle takes the largest centred square).
    QPainterPath shapePath(const QRectF &rect) const;

    // How far the shadows reach beyond the box on each side (room a widget keeps for them).
    QMarginsF shadowExtent() const;

    // Paints everything into `rect`; the shadows spill over it by shadowExtent().
    void paint(QPainter *painter, const QRectF &rect) const;

    // A picture scaled to fill `target` while keeping its proportions, the overflow cut evenly.
    static QRectF coverSourceRect(const QSizeF &imageSize, const QSizeF &target);
};
