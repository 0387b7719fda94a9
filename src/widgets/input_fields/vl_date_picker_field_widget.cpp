/*
 * Shows a date its owner holds and lets a tap choose another in the date picker dialog. The click
 * starts a coroutine that awaits the dialog, then gives the picked date to the callback and after
 * it to the changed signal. That path leaves m_date alone; setDate is what changes the text shown.
 * Painting and accessible name both take their text from shownText, so they agree.
 */
#include "widgets/input_fields/vl_date_picker_field_widget.h"

#include "platform/vl_async.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/dialogs/vl_date_picker_dialog.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace {

// The date starts 12 in from the left; the calendar glyph and its margin take 40 at the right.
constexpr int kDateTextInset = 12;
// Made up of 12 of margin, the glyph's 18 and 10 between it and the text.
constexpr int kDateGlyphRoom = 40;

// A small calendar: a frame with a heading bar, two rings and a grid of days.
void paintCalendarGlyph(QPainter *painter, const QRectF &box, const QColor &color)
{
    // Pen, brush and render hint are put back at the end, as the caller goes on using the painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The room left above the frame is for the rings, which start 1 below the box's top. A box of
    // 18 gives a frame 15 wide and 13.5 high.
    const QRectF frame = box.adjusted(1.5, 3, -1.5, -1.5);
    painter->setPen(QPen(color, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(frame, 2, 2);
    painter->fillRect(QRectF(frame.left(), frame.top(), frame.width(), frame.height() * 0.28), color);
    painter->drawLine(QPointF(frame.left() + frame.width() * 0.3, box.top() + 1),
                      QPointF(frame.left() + frame.width() * 0.3, frame.top() + 2));
    painter->drawLine(QPointF(frame.right() - frame.width() * 0.3, box.top() + 1),
                      QPointF(frame.right() - frame.width() * 0.3, frame.top() + 2));
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    // A quarter of the width puts three dots at even distances, also from the sides: 3.75, 7.5 and
    // 11.25 in a frame 15 wide.
    const qreal cell = frame.width() / 4.0;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The rows stand at 0.5 and 0.75 of the height, clear of the heading bar, which ends
            // at 0.28.
            const QPointF centre(frame.left() + cell * (column + 1), frame.top() + frame.height() * (0.5 + row * 0.25));
            painter->drawEllipse(centre, 1.1, 1.1);
        }
    }
    painter->restore();
}

} // namespace

VLDatePickerFieldWidget::VLDatePickerFieldWidget(std::optional<QDateTime> date,
                                                 std::function<void(const QDateTime &)> onChanged, QWidget *parent)
    : QAbstractButton(parent)
    , m_date(std::move(date))
    , m_onChanged(std::move(onChanged))
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlDatePickerField"));
    setFixedHeight(fieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &VLDatePickerFieldWidget::onClicked);
    VLKitTheme::follow(this, [this] {
        setAccessibleName(shownText());
        update();
    });
}

// Reports nothing, so an owner can call it from its own change callback without a loop.
void VLDatePickerFieldWidget::setDate(std::optional<QDateTime> date)
{
    m_date = std::move(date);
    setAccessibleName(shownText());
    update();
}

// Holds for later taps; a picker already open keeps the callback it was started with.
void VLDatePickerFieldWidget::setOnChanged(std::function<void(const QDateTime &)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

QString VLDatePickerFieldWidget::shownText() const
{
    // An invalid QDateTime counts as no date, since its toString would give an empty text.
    if (!m_date || !m_date->isValid())
        return QStringLiteral("DD.MM.YYYY");
    // The capital MM is the month, as mm would be minutes. Single digits are padded: day 5 of
    // month 3 begins "05.03.".
    return m_date->toString(QStringLiteral("dd.MM.yyyy"));
}

QSize VLDatePickerFieldWidget::sizeHint() const
{
    return QSize(160, fieldHeight);
}

QSize VLDatePickerFieldWidget::minimumSizeHint() const
{
    const QFontMetrics metrics(VLTextStyle::mobileH4Regular());
    // Letters and digits differ in width, so the wider of pattern and date counts. A text 80 wide
    // makes the least width 12 + 80 + 40 = 132.
    const int text = std::max(metrics.horizontalAdvance(QStringLiteral("DD.MM.YYYY")),
                              metrics.horizontalAdvance(QStringLiteral("00.00.0000")));
    return QSize(kDateTextInset + text + kDateGlyphRoom, fieldHeight);
}

void VLDatePickerFieldWidget::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

void VLDatePickerFieldWidget::onClicked()
{
    // The page may rebuild this field while the picker is open: the callback of the moment of the
    // tap receives the date.
    auto pick = [](QPointer<VLDatePickerFieldWidget> self,
                   std::function<void(const QDateTime &)> onChanged) -> QCoro::Task<> {
        // The coroutine is suspended here while the dialog is open, and the lambda object is gone
        // by then. Field and callback are therefore parameters, which live in the coroutine's
        // frame, and not captures.
        const std::optional<QDateTime> picked = co_await VLDatePickerDialog::getDate();
        if (!picked)
            co_return;
        if (onChanged)
            onChanged(*picked);
        // Tested after the callback, because a page that rebuilds itself there may delete this
        // field.
        if (self)
            emit self->changed(*picked);
    };
    vlStartDetached(pick(QPointer<VLDatePickerFieldWidget>(this), m_onChanged), QStringLiteral("date picker"));
}

void VLDatePickerFieldWidget::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.fillPath(frame, palette.backgroud);
    painter.setPen(QPen(palette.lightGrey, 1));
    painter.drawPath(frame);
    painter.setFont(VLTextStyle::mobileH4Regular());
    painter.setPen(palette.black);
    // Text wider than this rectangle is not shortened with "…"; minimumSizeHint asks for the room
    // it needs.
    painter.drawText(rect().adjusted(kDateTextInset, 0, -kDateGlyphRoom, 0), Qt::AlignVCenter | Qt::AlignLeft, shownText());
    // In a field 160 wide the glyph spans 130 to 148, and the text's rectangle ends at 120.
    paintCalendarGlyph(&painter, QRectF(width() - 12 - 18, (height() - 18) / 2.0, 18, 18), palette.black);
    // Comes last so that the ripple covers text and glyph too.
    m_ripple->paint(&painter, frame, palette.black);
}
