/*
 * Draws a check box by hand and sets a translated label beside it. The box holds the ticked flag
 * but a click does not flip it: the click runs the callback and emits tapped(), and the owner
 * answers with setValue(). The label's text is written in restyle(), and the two size hints
 * measure that text themselves once it is allowed to wrap.
 */
#include "widgets/buttons/vl_radio_button.h"

#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_default_decorations.h"
#include "widgets/vl_shadow_caster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace {

void paintCheckMark(QPainter *painter, const QPointF &centre, qreal size, const QColor &color)
{
    // A check mark glyph of `size`, drawn like the icon font's: short stroke down, long stroke up.
    const qreal s = size;
    QPainterPath mark;
    // The points are fractions of the size measured from the centre, so the mark scales as a
    // whole.
    mark.moveTo(centre + QPointF(-0.32 * s, 0.02 * s));
    mark.lineTo(centre + QPointF(-0.10 * s, 0.24 * s));
    mark.lineTo(centre + QPointF(0.34 * s, -0.22 * s));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The stroke is 3 wide at size 25 and 2.16 at size 18; below about 16.7 the minimum of 2 takes
    // over.
    painter->setPen(QPen(color, std::max<qreal>(2.0, s * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(mark);
    painter->restore();
}

} // namespace

VLRadioButtonBox::VLRadioButtonBox(bool value, bool isSquare, QWidget *parent)
    : QAbstractButton(parent)
    , m_value(value)
    , m_square(isSquare)
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlRadioButtonBox"));
    setFixedSize(boxSize, boxSize);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    new VLShadowCaster(this, VLDefaultBoxDecorations::shadowGrid(
                                 {.boxShape = isSquare ? VLBoxShape::rectangle : VLBoxShape::circle}));
    VLKitTheme::follow(this, [this] { update(); });
}

void VLRadioButtonBox::setValue(bool value)
{
    m_value = value;
    // The tick is this class's own flag, not the checked state of QAbstractButton, so it is also
    // put into words for assistive tools.
    setAccessibleDescription(value ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    update();
}

void VLRadioButtonBox::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

void VLRadioButtonBox::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, boxSize, boxSize);
    QPainterPath outer;
    QPainterPath inner;
    // (25 - 20) / 2 = 2.5 centres the field. The outline, 1 wide, then covers 2 to 3, a whole
    // pixel at normal scale.
    const QRectF field(2.5, 2.5, 20, 20);
    if (m_square) {
        outer.addRoundedRect(box, 8, 8);
        inner.addRoundedRect(field, 5, 5);
    } else {
        outer.addEllipse(box);
        inner.addEllipse(field);
    }
    painter.fillPath(outer, palette.backgroud);
    painter.fillPath(inner, palette.backgroud);
    painter.setPen(QPen(palette.lightGrey, 1));
    painter.drawPath(inner);
    // The round field has a radius of 10. At size 18 the far end of the long stroke lies about 7.3
    // from the centre; at 25 it would be about 10.1 and cross the outline.
    if (m_value)
        paintCheckMark(&painter, box.center(), m_square ? 25 : 18, palette.lightGreen);
    m_ripple->paint(&painter, outer, palette.black);
}

VLRadioButton::VLRadioButton(const QString &text, std::function<void()> onTap, bool value, bool isSquare,
                             QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_onTap(std::move(onTap))
    , m_box(new VLRadioButtonBox(value, isSquare, this))
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("vlRadioButton"));
    m_label->setObjectName(QStringLiteral("vlRadioButtonLabel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_box);
    layout->addWidget(m_label, 1);
    // The box already has this value; the call is needed for the accessible description, which the
    // box's constructor does not set.
    m_box->setValue(value);
    connect(m_box, &QAbstractButton::clicked, this, [this] {
        // The action may delete this button, for instance by closing its page, so the guard is
        // checked before the signal is sent.
        QPointer<VLRadioButton> self(this);
        if (m_onTap) {
            // The copy keeps the function alive if the action calls setOnTap() or deletes the
            // button.
            auto action = m_onTap;
            action();
        }
        if (self)
            emit self->tapped();
    });
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLRadioButton::setValue(bool value)
{
    m_box->setValue(value);
}

bool VLRadioButton::value() const
{
    return m_box->value();
}

void VLRadioButton::setText(const QString &text)
{
    m_text = text;
    restyle();
}

void VLRadioButton::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
}

void VLRadioButton::setTextWraps(bool wraps)
{
    m_label->setWordWrap(wraps);
    // Both size hints depend on the wrap flag, so the parent layout has to ask for them again.
    updateGeometry();
}

QSize VLRadioButton::sizeHint() const
{
    // Without wrapping, the layout's own hint is used. It also serves when the label is hidden,
    // which restyle() does for an empty text.
    if (!m_label->wordWrap() || m_label->isHidden())
        return QWidget::sizeHint();
    // A wrapping label would hint at a few lines of its own choosing: the hint is the one line.
    const QFontMetrics metrics(m_label->font());
    const int text = metrics.horizontalAdvance(m_label->text()) + 1;
    // A text 100 wide gives 25 + 8 + 101 = 134.
    return {m_box->width() + layout()->spacing() + text, std::max(m_box->height(), metrics.height())};
}

QSize VLRadioButton::minimumSizeHint() const
{
    if (!m_label->wordWrap() || m_label->isHidden())
        return QWidget::minimumSizeHint();
    // The narrowest the text stands on two lines, broken between words where its longer line is
    // the shortest.
    const QFontMetrics metrics(m_label->font());
    const QStringList words = m_label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Starts from the whole text on one line, which remains the result for a single word.
    int least = metrics.horizontalAdvance(words.join(QLatin1Char(' ')));
    // Tries the break after each word but the last and keeps the one whose wider half is
    // narrowest. With words of 30, 40 and 50 and spaces of 5, one line takes 130; breaking after
    // the first word needs max(30, 95) = 95, after the second max(75, 50) = 75, so 75 is kept.
    for (qsizetype i = 1; i < words.size(); ++i) {
        least = std::min(least, std::max(metrics.horizontalAdvance(words.mid(0, i).join(QLatin1Char(' '))),
                                         metrics.horizontalAdvance(words.mid(i).join(QLatin1Char(' ')))));
    }
    return {m_box->width() + layout()->spacing() + least + 1, m_box->height()};
}

void VLRadioButton::restyle()
{
    VLTextStyle::applyTo(m_label, VLTextStyle::mobileH3Regular(), VLKitTheme::palette().black);
    m_label->setText(VLKitTheme::text(m_text));
    // Visibility goes by the stored key, not by its translation.
    m_label->setVisible(!m_text.isEmpty());
}
