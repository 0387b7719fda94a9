/*
 * Runs a coroutine as a button's action and shows a busy ring until it ends. A click reaches
 * onClicked(), which sets the busy flag and starts runAction() detached; that awaits the action,
 * logs an exception rather than passing it on, and clears the flag if the button still exists.
 * While the flag is set, presses are turned away and the painted label gives way to a small card.
 * Without an action the button stays visible but inert, in a different pair of colours.
 */
#include "widgets/buttons/vl_simple_square_button.h"

#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/progress/vl_circular_progress_indicator.h"
#include "widgets/vl_default_decorations.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <exception>

namespace {

constexpr int kBusySide = 36;
constexpr int kLabelPadding = 16;

// Shared by resizeEvent() and paintEvent(), so the ring and the card behind it line up. An area of
// 100 x 40 puts the card at (32, 2).
QRectF busyBox(const QRect &area)
{
    return QRectF((area.width() - kBusySide) / 2.0, (area.height() - kBusySide) / 2.0, kBusySide, kBusySide);
}

} // namespace

VLSimpleSquareButton::VLSimpleSquareButton(const QString &text, Action onTap, bool expanded,
                                           std::optional<VLKitColor> textColor,
                                           std::optional<VLKitColor> backgroundColor, QWidget *parent)
    : QAbstractButton(parent)
    , m_text(text)
    , m_expanded(expanded)
    , m_textColor(std::move(textColor))
    , m_backgroundColor(std::move(backgroundColor))
    , m_progress(new VLCircularProgressIndicator(this))
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlSimpleSquareButton")); // pages name each of theirs
    m_progress->hide();
    setOnTap(std::move(onTap));
    updatePolicy();
    connect(this, &QAbstractButton::clicked, this, &VLSimpleSquareButton::onClicked);
    VLKitTheme::follow(this, [this] {
        m_progress->setColor(VLKitTheme::palette().lightGreen);
        setAccessibleName(shownText());
        // A new language can change the label's length, so the layout has to read sizeHint()
        // again; a repaint alone would keep the old width.
        updateGeometry();
        update();
    });
}

void VLSimpleSquareButton::setLabel(const QString &translationKey)
{
    m_text = translationKey;
    setAccessibleName(shownText());
    updateGeometry();
    update();
}

QString VLSimpleSquareButton::shownText() const
{
    return VLKitTheme::text(m_text);
}

// Replacing the action does not disturb one that is already running, because runAction() holds its
// own copy.
void VLSimpleSquareButton::setOnTap(Action onTap)
{
    m_onTap = std::move(onTap);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void VLSimpleSquareButton::setExpanded(bool expanded)
{
    m_expanded = expanded;
    updatePolicy();
}

void VLSimpleSquareButton::setTextColor(std::optional<VLKitColor> color)
{
    m_textColor = std::move(color);
    update();
}

void VLSimpleSquareButton::setBackgroundColor(std::optional<VLKitColor> color)
{
    m_backgroundColor = std::move(color);
    update();
}

QColor VLSimpleSquareButton::fillColor() const
{
    // A button without an action ignores its custom colours here and in labelColor(): the
    // palette's black under a light green label sets it apart from a live one.
    if (!m_onTap)
        return VLKitTheme::palette().black;
    return m_backgroundColor ? m_backgroundColor->resolve() : VLKitTheme::palette().lightGreen;
}

QColor VLSimpleSquareButton::labelColor() const
{
    if (!m_onTap)
        return VLKitTheme::palette().lightGreen;
    return m_textColor ? m_textColor->resolve() : QColor(Qt::white);
}

void VLSimpleSquareButton::updatePolicy()
{
    // Wide form: 315 on desktop, the whole width on phones and tablets. Otherwise the width the
    // layout offers, and the label's own width where nothing is offered (in a row). A desktop
    // frame narrower than 315 (a quarter of a small window) gets a narrower button rather than
    // one that sticks out of it.
    if (m_expanded && VLPlatformIdentify::isDesktop()) {
        // Zero leaves the lower bound to minimumSizeHint(), which is the width of the busy card.
        setMinimumWidth(0);
        setMaximumWidth(expandedDesktopWidth);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else {
        setMinimumWidth(0);
        // Lifts the desktop limit, which would otherwise remain after setExpanded(false).
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(m_expanded ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    setFixedHeight(buttonHeight);
    updateGeometry();
}

QSize VLSimpleSquareButton::sizeHint() const
{
    if (m_expanded && VLPlatformIdentify::isDesktop())
        return QSize(expandedDesktopWidth, buttonHeight);
    const QFontMetrics metrics(VLTextStyle::smallText());
    // A label 60 wide gives 60 + 2 * 16 = 92. A very short label is raised to 36 so that the busy
    // card fits.
    return QSize(std::max(kBusySide, metrics.horizontalAdvance(shownText()) + 2 * kLabelPadding), buttonHeight);
}

// Narrower than most labels need: a layout may squeeze the button this far, and paintEvent() then
// shortens the text with an ellipsis.
QSize VLSimpleSquareButton::minimumSizeHint() const
{
    return QSize(kBusySide, buttonHeight);
}

void VLSimpleSquareButton::mousePressEvent(QMouseEvent *event)
{
    // The ignored press goes on to the parent. Keyboard activation does not pass through here, so
    // onClicked() makes the same check again.
    if (!m_onTap || m_busy) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

void VLSimpleSquareButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // An inset of 7 on each side leaves the ring 22 of the card's 36.
    m_progress->setGeometry(busyBox(rect()).adjusted(7, 7, -7, -7).toRect());
}

void VLSimpleSquareButton::onClicked()
{
    if (m_busy || !m_onTap)
        return;
    // Set before the action starts, so a second click during the wait is dropped rather than
    // running the action twice.
    setBusy(true);
    // The task can outlive the button, so it gets a guarded pointer and its own copy of the
    // action.
    vlStartDetached(runAction(QPointer<VLSimpleSquareButton>(this), m_onTap), QStringLiteral("button action"));
}

QCoro::Task<> VLSimpleSquareButton::runAction(QPointer<VLSimpleSquareButton> self, Action action)
{
    // `action` is held here until its task has finished: a coroutine lambda's captures live in it.
    try {
        // A failure ends in the log, and the code below still runs, so the button becomes usable
        // again after a failed action.
        co_await action();
    } catch (const std::exception &error) {
        qCWarning(lcUi).noquote() << "button action failed:" << error.what();
    } catch (...) {
        qCWarning(lcUi) << "button action failed";
    }
    // The button may have been destroyed during the wait, for example when the action closed its
    // page.
    if (self)
        self->setBusy(false);
}

void VLSimpleSquareButton::setBusy(bool busy)
{
    // A repeated value returns here, so busyChanged() reports real changes.
    if (m_busy == busy)
        return;
    m_busy = busy;
    m_progress->setVisible(busy);
    setCursor(busy || !m_onTap ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
    // Sent last, when the flag, the ring and the cursor already agree.
    emit busyChanged(busy);
}

void VLSimpleSquareButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VLKitPalette palette = VLKitTheme::palette();
    if (m_busy) {
        // A 36 x 36 card holding the busy ring.
        auto decoration = VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = palette.backgroud});
        decoration.boxShadow.clear(); // the card's shadow would be cut at the button's edge
        decoration.paint(&painter, busyBox(rect()));
        // The label and the ripple are left out while busy. The ring is a child widget and paints
        // itself over the card.
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, fillColor());
    painter.setFont(VLTextStyle::smallText());
    painter.setPen(labelColor());
    // Measured with the font used for drawing, so the cut fits the space left by the margins of 4:
    // a button 100 wide has 92 for its text.
    const QFontMetrics metrics(VLTextStyle::smallText());
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignCenter,
                     metrics.elidedText(shownText(), Qt::ElideRight, width() - 8));
    m_ripple->paint(&painter, path, Qt::white);
}
