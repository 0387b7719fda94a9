/*
 * Edits a colour as four shares (hue, saturation, value, alpha) and keeps beside them the QColor
 * it reports. The mouse handlers go through moveTo, which turns a position into shares, and
 * changed, which builds the colour from them; setCurrentColor works the other way and splits a
 * given colour into shares. Both ways refresh the labels, repaint, and emit currentColorChanged if
 * the 32-bit rgba differs. The static rectangles serve layout, hit testing and painting alike, so
 * these stay in step when a size changes.
 */
#include "widgets/input_fields/vl_color_picker.h"

#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// From top to bottom the area takes rows 0 to 169, the hue bar 182 to 197 and the alpha bar 210 to
// 225.
constexpr int kPickerAreaHeight = 170;
constexpr int kPickerSliderHeight = 16;
constexpr int kPickerGap = 12;
// Room the handles of the sliders take beyond their bars.
constexpr int kPickerGrab = 6;

// A drag may run past the end of a bar; the clamp holds the handle there.
qreal pickerShare(qreal value)
{
    return std::clamp<qreal>(value, 0, 1);
}

// The remainder folds a full turn back: a hue of 0.9995 is 359.82 degrees, rounds to 360 and shows
// as 0.
int pickerDegrees(qreal hue)
{
    return int(std::lround(hue * 360)) % 360;
}

int pickerPercent(qreal share)
{
    return int(std::lround(share * 100));
}

// The squares count from the rectangle's own corner, which is white. The clip cuts the last row:
// on a bar 16 high, rows start at 0, 6 and 12 and would reach 18.
void pickerCheckerboard(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setClipRect(rect);
    for (int y = int(rect.top()); y < rect.bottom(); y += 6)
        for (int x = int(rect.left()); x < rect.right(); x += 6)
            painter.fillRect(x, y, 6, 6,
                             ((x - int(rect.left()) + y - int(rect.top())) / 6) % 2 ? QColor(0xCC, 0xCC, 0xCC)
                                                                                      : QColor(Qt::white));
    painter.restore();
}

// A slider's handle: a white bar with a dark rim, as tall as the bar plus the grab room.
void pickerHandle(QPainter &painter, const QRect &bar, qreal share)
{
    const qreal x = bar.left() + share * bar.width();
    // At share 1 the centre is 6 + 288 = 294 and the handle spans 291 to 297, still inside the
    // picker's 300.
    const QRectF handle(x - 3, bar.top() - 3, 6, bar.height() + 6);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(handle, 2, 2);
}

} // namespace

VLColorPicker::VLColorPicker(const QColor &initial, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vlColorPicker"));
    setFixedWidth(pickerWidth);
    setCursor(Qt::CrossCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Keeps the labels clear of the painted parts, which are no widgets the layout knows of.
    // QRect::bottom() is the last row inside, hence the 1: 225 + 1 + 12 = 238.
    column->addSpacing(alphaRect().bottom() + 1 + kPickerGap);
    const auto valueLabel = [this, column](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        // The labels would otherwise inherit the picker's cross cursor.
        label->setCursor(Qt::ArrowCursor);
        column->addWidget(label);
        return label;
    };
    m_rgb = valueLabel("vlColorPickerRgb");
    m_hsv = valueLabel("vlColorPickerHsv");
    m_hsl = valueLabel("vlColorPickerHsl");
    // Must follow the creation of the three labels, since showValues writes into them.
    setCurrentColor(initial);
    VLKitTheme::follow(this, [this] {
        const VLKitPalette palette = VLKitTheme::palette();
        for (QLabel *label : {m_rgb, m_hsv, m_hsl})
            VLTextStyle::applyTo(label, VLTextStyle::mobileH3Regular(), palette.black);
        update();
    });
}

QRect VLColorPicker::areaRect()
{
    return QRect(0, 0, pickerWidth, kPickerAreaHeight);
}

QRect VLColorPicker::hueRect()
{
    // The handles stand out of the bar: the bar keeps them inside the picker.
    return QRect(kPickerGrab, kPickerAreaHeight + kPickerGap, pickerWidth - 2 * kPickerGrab, kPickerSliderHeight);
}

QRect VLColorPicker::alphaRect()
{
    return hueRect().translated(0, kPickerSliderHeight + kPickerGap);
}

QColor VLColorPicker::currentColor() const
{
    return m_color;
}

void VLColorPicker::setCurrentColor(const QColor &color)
{
    // QColor gives a colour without a hue the value -1, which must not reach m_hue.
    const QColor hsv = color.toHsv();
    const QRgb before = m_color.rgba();
    // Taken from the given colour, not rebuilt from the shares, so rounding through HSV cannot
    // alter it.
    m_color = color.toRgb();
    // Grey has no hue of its own: the one shown stays.
    if (hsv.hsvHueF() >= 0)
        m_hue = pickerShare(hsv.hsvHueF());
    m_saturation = pickerShare(hsv.hsvSaturationF());
    m_value = pickerShare(hsv.valueF());
    m_alpha = pickerShare(hsv.alphaF());
    showValues();
    update();
    // Emitted last, when shares and labels already match. A slot that sets the same colour again
    // ends here, as the rgba is then equal.
    if (m_color.rgba() != before)
        emit currentColorChanged(m_color);
}

// The HSV line reads the kept shares, not the colour, so hue and saturation stay readable at
// black. HSL shares its hue with HSV but not the rest: pure red is 0°, 100%, 100% in HSV and 0°,
// 100%, 50% in HSL.
void VLColorPicker::showValues()
{
    const QColor &color = m_color;
    m_rgb->setText(QStringLiteral("RGB  %1, %2, %3").arg(color.red()).arg(color.green()).arg(color.blue()));
    m_hsv->setText(QStringLiteral("HSV  %1°, %2%, %3%")
                       .arg(pickerDegrees(m_hue))
                       .arg(pickerPercent(m_saturation))
                       .arg(pickerPercent(m_value)));
    const QColor hsl = color.toHsl();
    m_hsl->setText(QStringLiteral("HSL  %1°, %2%, %3%")
                       .arg(pickerDegrees(m_hue))
                       .arg(pickerPercent(hsl.hslSaturationF()))
                       .arg(pickerPercent(hsl.lightnessF())));
}

void VLColorPicker::changed()
{
    const QRgb before = m_color.rgba();
    // fromHsvF takes shares from 0 to 1 and gives an invalid colour outside them, so whoever
    // writes the shares has to clamp them first.
    m_color = QColor::fromHsvF(float(m_hue), float(m_saturation), float(m_value), float(m_alpha)).toRgb();
    showValues();
    update();
    // A hue moved under black or grey changes what is drawn, not the colour.
    if (m_color.rgba() != before)
        emit currentColorChanged(m_color);
}

void VLColorPicker::moveTo(Part part, const QPointF &position)
{
    switch (part) {
    case Part::area: {
        const QRectF area = areaRect();
        // The middle of the area, (150, 85), gives saturation 150 / 300 = 0.5 and value 1 - 85 /
        // 170 = 0.5.
        m_saturation = pickerShare((position.x() - area.left()) / area.width());
        m_value = 1 - pickerShare((position.y() - area.top()) / area.height());
        break;
    }
    case Part::hue: {
        const QRectF bar = hueRect();
        // Stops at 359 degrees: a full 360 is the red of 0 again, and the label would jump from
        // 359° to 0° at the bar's right end.
        m_hue = std::min<qreal>(pickerShare((position.x() - bar.left()) / bar.width()), 359.0 / 360.0);
        break;
    }
    case Part::alpha: {
        const QRectF bar = alphaRect();
        m_alpha = pickerShare((position.x() - bar.left()) / bar.width());
        break;
    }
    case Part::none:
        // A press beside the parts leaves colour, labels and drawing as they are.
        return;
    }
    changed();
}

void VLColorPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Makes the handles' overhang clickable: 6 at the sides, 3 above and below. The hue bar then
    // answers on rows 179 to 200 and the alpha bar on 207 to 228, so they do not overlap.
    const QMargins grab(kPickerGrab, kPickerGrab / 2, kPickerGrab, kPickerGrab / 2);
    if (areaRect().contains(at))
        m_dragged = Part::area;
    else if (hueRect().marginsAdded(grab).contains(at))
        m_dragged = Part::hue;
    else if (alphaRect().marginsAdded(grab).contains(at))
        m_dragged = Part::alpha;
    else
        m_dragged = Part::none;
    moveTo(m_dragged, event->position());
}

void VLColorPicker::mouseMoveEvent(QMouseEvent *event)
{
    // The part chosen at the press stays the one moved, even when the pointer strays over another.
    if (m_dragged != Part::none && (event->buttons() & Qt::LeftButton))
        moveTo(m_dragged, event->position());
}

void VLColorPicker::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragged = Part::none;
    QWidget::mouseReleaseEvent(event);
}

void VLColorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline = VLKitTheme::palette().lightGrey;

    // Saturation grows to the right, value upwards, over the current hue.
    const QRectF area = areaRect();
    QPainterPath areaShape;
    areaShape.addRoundedRect(area, 6, 6);
    QLinearGradient saturation(area.topLeft(), area.topRight());
    saturation.setColorAt(0, Qt::white);
    saturation.setColorAt(1, QColor::fromHsvF(float(m_hue), 1, 1));
    painter.fillPath(areaShape, saturation);
    // Black laid over the first gradient scales its channels by the value: halfway down it halves
    // them, just as value 0.5 does in HSV.
    QLinearGradient value(area.topLeft(), area.bottomLeft());
    value.setColorAt(0, QColor(0, 0, 0, 0));
    value.setColorAt(1, Qt::black);
    painter.fillPath(areaShape, value);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(areaShape);
    // The inverse of moveTo's area case; the two must change together.
    const QPointF mark(area.left() + m_saturation * area.width(), area.top() + (1 - m_value) * area.height());
    // A black ring around a white one stays visible on both dark and light colours.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(mark, 7, 7);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(mark, 5.5, 5.5);

    const QRect hue = hueRect();
    QLinearGradient hues(hue.topLeft(), hue.topRight());
    // Stops 60 degrees apart suffice, since between neighbours a single channel changes.
    for (int step = 0; step <= 6; ++step)
        hues.setColorAt(step / 6.0, QColor::fromHsvF(float(std::min(step / 6.0, 359.0 / 360.0)), 1, 1));
    painter.setPen(QPen(outline, 1));
    painter.setBrush(hues);
    painter.drawRoundedRect(QRectF(hue), 4, 4);
    pickerHandle(painter, hue, m_hue);

    // The colour from see-through to opaque, over a checkerboard.
    const QRect alpha = alphaRect();
    pickerCheckerboard(painter, alpha);
    // Both ends share red, green and blue and differ in alpha, so the bar looks the same wherever
    // its handle stands.
    QColor clear = currentColor();
    clear.setAlphaF(0);
    QColor opaque = currentColor();
    opaque.setAlphaF(1);
    QLinearGradient alphas(alpha.topLeft(), alpha.topRight());
    alphas.setColorAt(0, clear);
    alphas.setColorAt(1, opaque);
    painter.setBrush(alphas);
    painter.drawRoundedRect(QRectF(alpha), 4, 4);
    pickerHandle(painter, alpha, m_alpha);
}
