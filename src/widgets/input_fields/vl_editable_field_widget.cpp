/*
 * Draws a title and a value on one row straight from paintEvent, with no child widgets. The
 * setters only store their input, then ask the layout for a new size and schedule a repaint. The
 * translated title and the cut value are worked out on each call and never cached, so a resize or
 * a change of language needs no stored text refreshed.
 */
#include "widgets/input_fields/vl_editable_field_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kGap = 12;
}

VLEditableFieldWidget::VLEditableFieldWidget(const QString &title, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_value(value)
    , m_titleFont(VLTextStyle::mobileH3Bold())
    , m_valueFont(VLTextStyle::mobileH3Regular())
{
    setObjectName(QStringLiteral("vlEditableField"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    VLKitTheme::follow(this, [this] {
        updateGeometry();
        update();
    });
}

void VLEditableFieldWidget::setTitle(const QString &title)
{
    m_title = title;
    updateGeometry();
    update();
}

void VLEditableFieldWidget::setValue(const QString &value)
{
    m_value = value;
    updateGeometry();
    update();
}

void VLEditableFieldWidget::setFonts(const QFont &title, const QFont &value)
{
    m_titleFont = title;
    m_valueFont = value;
    updateGeometry();
    update();
}

void VLEditableFieldWidget::setTitleIsKey(bool isKey)
{
    m_titleIsKey = isKey;
    updateGeometry();
    update();
}

QString VLEditableFieldWidget::shownTitle() const
{
    return m_titleIsKey ? VLKitTheme::text(m_title) : m_title;
}

QString VLEditableFieldWidget::shownValue() const
{
    // The value gets what the title and the gap leave: at width 300 with a title 100 wide, 300 -
    // 100 - 12 = 188. The clamp keeps a title wider than the row from giving a negative width.
    const QFontMetrics titleMetrics(m_titleFont);
    const QFontMetrics valueMetrics(m_valueFont);
    const int titleWidth = titleMetrics.horizontalAdvance(shownTitle());
    return valueMetrics.elidedText(m_value, Qt::ElideRight, std::max(0, width() - titleWidth - kGap));
}

QSize VLEditableFieldWidget::sizeHint() const
{
    const QFontMetrics titleMetrics(m_titleFont);
    const QFontMetrics valueMetrics(m_valueFont);
    return QSize(titleMetrics.horizontalAdvance(shownTitle()) + kGap + valueMetrics.horizontalAdvance(m_value),
                 std::max(titleMetrics.height(), valueMetrics.height()) + 4);
}

QSize VLEditableFieldWidget::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the row below its text, which is why the value
    // can be cut and the title scaled.
    return QSize(0, sizeHint().height());
}

void VLEditableFieldWidget::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setPen(palette.black);
    // When even the title does not fit, the row is drawn smaller as a whole.
    const QString title = shownTitle();
    const QFontMetrics titleMetrics(m_titleFont);
    const int titleWidth = titleMetrics.horizontalAdvance(title);
    if (titleWidth + kGap > width() && width() > 0) {
        // With a title 188 wide in a row 100 wide and 30 high, the scale is 100 / (188 + 12) =
        // 0.5, and the shift down of 30 * 0.5 / 2 = 7.5 keeps the smaller row vertically centred.
        const qreal scale = qreal(width()) / (titleWidth + kGap);
        painter.translate(0, height() * (1 - scale) / 2.0);
        painter.scale(scale, scale);
    }
    painter.setFont(m_titleFont);
    painter.drawText(QRect(0, 0, titleWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.setFont(m_valueFont);
    painter.drawText(QRect(titleWidth + kGap, 0, std::max(0, width() - titleWidth - kGap), height()),
                     Qt::AlignVCenter | Qt::AlignRight, shownValue());
}
