#include "widgets/dialogs/vl_dialog_overlay.h"

#include "navigation/vl_navigator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

QList<VLDialogOverlay *> &overlays()
{
    static QList<VLDialogOverlay *> list;
    return list;
}

QEasingCurve fastOutSlowIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

VLDialogOverlay::VLDialogOverlay(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("vlDialogBarrier"));
    // The label assistive tools read for a modal barrier.
    setAccessibleName(QCoreApplication::translate("VLDialogOverlay", "Dismiss"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("vlDialogFrame"));
    // The content's changes of size reach the frame, which has no layout of its own.
    m_frame->installEventFilter(this);
    if (m_content) {
        m_content->setParent(m_frame);
        m_content->show();
    }
    overlays().append(this);

    m_opening = new QVariantAnimation(this);
    m_opening->setDuration(400);
    m_opening->setStartValue(0.0);
    m_opening->setEndValue(1.0);
    m_opening->setEasingCurve(fastOutSlowIn());
    connect(m_opening, &QVariantAnimation::valueChanged, this, &VLDialogOverlay::placeContent);
    connect(m_opening, &QVariantAnimation::finished, this, &VLDialogOverlay::placeContent);

    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepFocusInside(now); });
}

VLDialogOverlay::~VLDialogOverlay()
{
    // The focused child loses the focus only in QWidget's destructor, when nothing of a layer is
    // left to keep it inside; the connection to `this` would last until QObject's.
    disconnect(m_focusWatch);
    overlays().removeAll(this);
}

QColor VLDialogOverlay::barrierColor()
{
    return QColor(0, 0, 0, 97);
}

QList<VLDialogOverlay *> VLDialogOverlay::openOverlays()
{
    return overlays();
}

bool VLDialogOverlay::isOpening() const
{
    return m_opening->state() == QAbstractAnimation::Running;
}

bool VLDialogOverlay::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        placeContent();
    return QWidget::event(event);
}

bool VLDialogOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Content that changed what it needs (a form that has loaded, a list that grew) is placed
    // again at its new size, also while it opens.
    if (watched == m_frame && event->type() == QEvent::LayoutRequest)
        placeContent();
    return QWidget::eventFilter(watched, event);
}

void VLDialogOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), barrierColor());
}

void VLDialogOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void VLDialogOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        m_opening->start();
    }
    placeContent();
    focusContent();
}

void VLDialogOverlay::placeContent()
{
    if (!m_content)
        return;
    // Fixed-size contents keep their size; others take their preferred size. Never larger than
    // the window, and centred in it.
    QSize size = m_content->sizeHint().expandedTo(m_content->minimumSize());
    if (m_content->maximumSize() == m_content->minimumSize())
        size = m_content->minimumSize();
    size = size.boundedTo(this->size());
    const QRect place(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    // While the dialog opens the frame shows the middle part of the content; the content keeps
    // its full size and place.
    const qreal fraction = isOpening() ? m_opening->currentValue().toReal() : 1.0;
    const int shown = fraction >= 1.0 || size.width() <= 1 ? size.width() : qBound(1, qRound(size.width() * fraction), size.width());
    const QRect frame(place.x() + (size.width() - shown) / 2, place.y(), shown, size.height());
    m_content->setGeometry(QRect(place.topLeft() - frame.topLeft(), size));
    m_frame->setGeometry(frame);
}

// A tap on the barrier does nothing unless the dialog may be dismissed; a press that the
// content leaves unhandled arrives here too and is no tap outside.
void VLDialogOverlay::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnBarrier = onBarrier(event->position().toPoint());
    if (!m_dismissible || !m_pressedOnBarrier)
        ++m_ignoredTaps;
    event->accept();
}

void VLDialogOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool tapped = m_pressedOnBarrier && onBarrier(event->position().toPoint());
    m_pressedOnBarrier = false;
    if (m_dismissible && tapped && event->button() == Qt::LeftButton)
        dismiss();
}

void VLDialogOverlay::keyPressEvent(QKeyEvent *event)
{
    if (m_dismissible && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool VLDialogOverlay::onBarrier(const QPoint &pos) const
{
    // The content's whole place counts as inside, also while the opening shows only its middle.
    const QRect content = m_content ? QRect(m_frame->mapTo(this, m_content->pos()), m_content->size()) : QRect();
    return rect().contains(pos) && !content.contains(pos);
}

void VLDialogOverlay::dismiss()
{
    // Only the layer on top answers: a layer under another dialog is not the one being closed.
    if (isVisible() && isTopmost())
        VLNavigator::instance().back();
}

void VLDialogOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void VLDialogOverlay::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

bool VLDialogOverlay::isTopmost() const
{
    const QWidget *host = parentWidget();
    if (!host)
        return true;
    const QObjectList &siblings = host->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        auto *overlay = qobject_cast<VLDialogOverlay *>(*it);
        if (overlay && overlay->isVisible())
            return overlay == this;
    }
    return false;
}

void VLDialogOverlay::focusContent()
{
    if (!m_content)
        return;
    QWidget *target = m_content->focusWidget();
    if (!target || !m_content->isAncestorOf(target)) {
        target = nullptr;
        for (QWidget *child : m_content->findChildren<QWidget *>()) {
            if (child->focusPolicy() & Qt::TabFocus && child->isVisibleTo(m_content) && child->isEnabled()) {
                target = child;
                break;
            }
        }
    }
    (target ? target : static_cast<QWidget *>(this))->setFocus(Qt::OtherFocusReason);
}

// Keyboard input must not reach the page under an open dialog: focus that moves to a widget of
// the same window outside the topmost dialog is brought back.
void VLDialogOverlay::keepFocusInside(QWidget *now)
{
    if (!now || !isVisible() || now == this || isAncestorOf(now) || now->window() != window())
        return;
    if (qobject_cast<VLDialogOverlay *>(now) || !isTopmost())
        return;
    for (QWidget *w = now; w; w = w->parentWidget()) {
        // Focus inside a dialog stacked above (or a snack bar) is fine.
        if (qobject_cast<VLDialogOverlay *>(w))
            return;
    }
    focusContent();
}
