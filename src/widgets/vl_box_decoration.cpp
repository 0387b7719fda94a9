#include "widgets/vl_box_decoration.h"

#include <QCache>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

qreal sigmaOf(qreal blurRadius)
{
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

// Three successive box blurs approximate a Gaussian of the given sigma.
std::vector<int> boxSizes(qreal sigma)
{
    const int passes = 3;
    const double ideal = std::sqrt((12.0 * sigma * sigma / passes) + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes)
                     / (-4.0 * lower - 4);
    const int lowerCount = int(std::round(m));
    std::vector<int> sizes;
    for (int i = 0; i < passes; ++i)
        sizes.push_back(i < lowerCount ? lower : upper);
    return sizes;
}

void boxBlurLine(const uchar *src, uchar *dst, int count, int stride, int radius)
{
    if (radius <= 0) {
        for (int i = 0; i < count; ++i)
            dst[i * stride] = src[i * stride];
        return;
    }
    const int window = 2 * radius + 1;
    int sum = 0;
    auto at = [&](int i) { return (i < 0 || i >= count) ? 0 : int(src[i * stride]); };
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        dst[i * stride] = uchar((sum + window / 2) / window);
        sum += at(i + radius + 1) - at(i - radius);
    }
}

void blurAlpha(QImage &mask, qreal sigma)
{
    if (sigma <= 0)
        return;
    const int w = mask.width();
    const int h = mask.height();
    QImage temp(mask.size(), QImage::Format_Alpha8);
    for (int box : boxSizes(sigma)) {
        const int radius = (box - 1) / 2;
        for (int y = 0; y < h; ++y)
            boxBlurLine(mask.constScanLine(y), temp.scanLine(y), w, 1, radius);
        const qsizetype stride = temp.bytesPerLine();
        for (int x = 0; x < w; ++x)
            boxBlurLine(temp.constBits() + x, mask.bits() + x, h, int(stride), radius);
    }
}

QPainterPath outline(VLBoxShape shape, std::optional<qreal> radius, const QRectF &rect)
{
    QPainterPath path;
    if (shape == VLBoxShape::circle) {
        const qreal side = qMin(rect.width(), rect.height());
        path.addEllipse(QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side));
    } else if (radius && *radius > 0) {
        path.addRoundedRect(rect, *radius, *radius);
    } else {
        path.addRect(rect);
    }
    return path;
}

struct ShadowKey {
    int shape;
    qreal radius;
    qreal width;
    qreal height;
    QRgba64 color;
    qreal blurRadius;
    qreal spreadRadius;
    qreal dpr;

    bool operator==(const ShadowKey &) const = default;
};

size_t qHash(const ShadowKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.shape, key.radius, key.width, key.height, quint64(key.color), key.blurRadius,
                      key.spreadRadius, key.dpr);
}

// The blurred shadow of one box, cached: cards of one size are painted many times.
QImage shadowImage(VLBoxShape shape, std::optional<qreal> radius, const QSizeF &size, const VLBoxShadow &shadow,
                   qreal dpr, QPointF *origin)
{
    const qreal sigma = sigmaOf(shadow.blurRadius);
    const qreal pad = std::ceil(3 * sigma + qMax<qreal>(0, shadow.spreadRadius) + 1);
    *origin = QPointF(-pad, -pad);
    // Looked up for every card painted: the key is compared field by field, not formatted as text
    // (formatting its numbers took longer than drawing the cached shadow).
    const ShadowKey key{int(shape),
                        radius.value_or(-1),
                        size.width(),
                        size.height(),
                        shadow.color.rgba64(),
                        shadow.blurRadius,
                        shadow.spreadRadius,
                        dpr};
    static QCache<ShadowKey, QImage> cache(64);
    if (QImage *hit = cache.object(key))
        return *hit;

    // Along a straight edge, away from the corners, every line of a box's shadow is the same: a
    // large box (a page's panel) blurs only a box just larger than its corners, whose middle
    // line and column are repeated to the box's size, so the work follows the corners' size.
    if (shape != VLBoxShape::circle) {
        const qreal corner = std::ceil(qMax<qreal>(0, radius.value_or(0) + shadow.spreadRadius)
                                       + std::abs(shadow.spreadRadius) + 4 * sigma + 2);
        const qreal extraX = std::floor(size.width() - 2 * corner - 1);
        const qreal extraY = std::floor(size.height() - 2 * corner - 1);
        const auto whole = [dpr](qreal logical) { return std::abs(logical * dpr - std::round(logical * dpr)) < 1e-6; };
        if ((extraX > 8 || extraY > 8) && whole(qMax<qreal>(0, extraX)) && whole(qMax<qreal>(0, extraY))) {
            const int addX = int(std::round(qMax<qreal>(0, extraX) * dpr));
            const int addY = int(std::round(qMax<qreal>(0, extraY) * dpr));
            QPointF unused;
            const QImage small = shadowImage(shape, radius,
                                             QSizeF(size.width() - qMax<qreal>(0, extraX),
                                                    size.height() - qMax<qreal>(0, extraY)),
                                             shadow, dpr, &unused);
            if (small.isNull())
                return {};
            const int middleX = int(std::floor((pad + corner) * dpr));
            const int middleY = int(std::floor((pad + corner) * dpr));
            QImage result(small.width() + addX, small.height() + addY, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < result.height(); ++y) {
                const int from = y < middleY ? y : (y < middleY + addY ? middleY : y - addY);
                const auto *in = reinterpret_cast<const quint32 *>(small.constScanLine(from));
                auto *out = reinterpret_cast<quint32 *>(result.scanLine(y));
                std::copy(in, in + middleX, out);
                std::fill(out + middleX, out + middleX + addX, in[middleX]);
                std::copy(in + middleX, in + small.width(), out + middleX + addX);
            }
            result.setDevicePixelRatio(dpr);
            cache.insert(key, new QImage(result));
            return result;
        }
    }

    const QSize pixels((QSizeF(size.width() + 2 * pad, size.height() + 2 * pad) * dpr).toSize());
    if (pixels.isEmpty())
        return {};
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        const QRectF box = QRectF(QPointF(pad, pad), size)
                               .adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius,
                                         shadow.spreadRadius);
        std::optional<qreal> grown = radius;
        if (grown)
            grown = qMax<qreal>(0, *grown + shadow.spreadRadius);
        p.fillPath(outline(shape, grown, box), Qt::black);
    }
    blurAlpha(mask, sigma * dpr);

    // The colour under the mask, made here: drawn with a painter, a tall mask was split over Qt's
    // pool while the window's thread waited (see drawShadow).
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    const QRgb color = qPremultiply(shadow.color.rgba());
    const auto scaled = [](uint channel, uint alpha) {
        const uint t = channel * alpha;
        return (t + (t >> 8) + 0x80) >> 8;
    };
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar *alpha = mask.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const uint a = alpha[x];
            out[x] = qRgba(int(scaled(qRed(color), a)), int(scaled(qGreen(color), a)), int(scaled(qBlue(color), a)),
                           int(scaled(qAlpha(color), a)));
        }
    }
    result.setDevicePixelRatio(dpr);
    cache.insert(key, new QImage(result));
    return result;
}

// Draws a shadow image at `at`, leaving out the part of it inside `covered` (device-independent
// pixels, empty for none), where an opaque box is painted over it anyway.
// Qt's raster engine splits the blend of an image taller than about a hundred lines over its
// worker pool and the window's thread waits for every part: on a busy machine, waiting for those
// workers to get a processor was the longest part of painting a page of cards. Bands short enough
// to be blended on this thread, and no band where the box hides the shadow, keep a paint on it.
void drawShadow(QPainter *painter, QPointF at, const QImage &img, const QRectF &covered)
{
    constexpr int kBand = 64;
    const qreal dpr = img.devicePixelRatio();
    const int width = img.width();
    const int height = img.height();
    // On whole device pixels, so the bands meet without a seam.
    at = QPointF(std::round(at.x() * dpr) / dpr, std::round(at.y() * dpr) / dpr);
    QRect hole;
    if (!covered.isEmpty()) {
        const QRectF inImage((covered.topLeft() - at) * dpr, covered.size() * dpr);
        const int left = int(std::ceil(inImage.left()));
        const int top = int(std::ceil(inImage.top()));
        const int right = int(std::floor(inImage.right()));
        const int bottom = int(std::floor(inImage.bottom()));
        if (right > left && bottom > top)
            hole = QRect(left, top, right - left, bottom - top) & QRect(0, 0, width, height);
    }
    const auto piece = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            painter->drawImage(QRectF(at.x() + x / dpr, at.y() + y / dpr, w / dpr, h / dpr), img, QRectF(x, y, w, h));
    };
    for (int y = 0; y < height;) {
        int band = std::min(kBand, height - y);
        const bool beside = !hole.isEmpty() && y >= hole.top() && y <= hole.bottom();
        if (!hole.isEmpty())
            band = std::min(band, y < hole.top() ? hole.top() - y : (beside ? hole.bottom() + 1 - y : band));
        if (beside) {
            piece(0, y, hole.left(), band);
            piece(hole.right() + 1, y, width - hole.right() - 1, band);
        } else {
            piece(0, y, width, band);
        }
        y += band;
    }
}

} // namespace

bool VLBoxDecoration::isEmpty() const
{
    return !color && boxShadow.isEmpty() && image.isNull() && !borderColor;
}

QPainterPath VLBoxDecoration::shapePath(const QRectF &rect) const
{
    return outline(shape, shape == VLBoxShape::circle ? std::nullopt : borderRadius, rect);
}

QMarginsF VLBoxDecoration::shadowExtent() const
{
    QMarginsF extent;
    for (const VLBoxShadow &s : boxShadow) {
        const qreal reach = 3 * sigmaOf(s.blurRadius) + s.spreadRadius;
        extent.setLeft(qMax(extent.left(), reach - s.offset.x()));
        extent.setRight(qMax(extent.right(), reach + s.offset.x()));
        extent.setTop(qMax(extent.top(), reach - s.offset.y()));
        extent.setBottom(qMax(extent.bottom(), reach + s.offset.y()));
    }
    return extent;
}

QRectF VLBoxDecoration::coverSourceRect(const QSizeF &imageSize, const QSizeF &target)
{
    if (imageSize.isEmpty() || target.isEmpty())
        return QRectF(QPointF(0, 0), imageSize);
    const qreal scale = qMax(target.width() / imageSize.width(), target.height() / imageSize.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return QRectF(QPointF((imageSize.width() - shown.width()) / 2, (imageSize.height() - shown.height()) / 2), shown);
}

void VLBoxDecoration::paint(QPainter *painter, const QRectF &rect) const
{
    if (!painter || rect.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const std::optional<qreal> radius = shape == VLBoxShape::circle ? std::nullopt : borderRadius;
    QRectF box = rect;
    if (shape == VLBoxShape::circle) {
        const qreal side = qMin(rect.width(), rect.height());
        box = QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    }
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Inside its rounded corners, an opaque box hides whatever shadow lies under it.
    QRectF covered;
    if (color && color->alpha() == 255 && painter->opacity() >= 1.0
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver) {
        const qreal inset = (shape == VLBoxShape::circle ? box.width() / 2 * (1 - 0.70710678) : radius.value_or(0)) + 1;
        covered = box.adjusted(inset, inset, -inset, -inset);
    }
    for (const VLBoxShadow &s : boxShadow) {
        if (s.color.alpha() == 0)
            continue;
        QPointF origin;
        const QImage img = shadowImage(shape, radius, box.size(), s, dpr, &origin);
        drawShadow(painter, box.topLeft() + origin + s.offset, img, covered);
    }
    const QPainterPath path = outline(shape, radius, box);
    if (color)
        painter->fillPath(path, *color);
    if (!image.isNull()) {
        painter->setClipPath(path, Qt::IntersectClip);
        painter->drawImage(box, image, coverSourceRect(image.size(), box.size()));
        painter->setClipping(false);
    }
    if (borderColor && borderWidth > 0) {
        QPen pen(*borderColor, borderWidth);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const qreal inset = borderWidth / 2;
        std::optional<qreal> innerRadius = radius;
        if (innerRadius)
            innerRadius = qMax<qreal>(0, *innerRadius - inset);
        painter->drawPath(outline(shape, innerRadius, box.adjusted(inset, inset, -inset, -inset)));
    }
    painter->restore();
}
