#include "widgets/dialogs/vl_dialog_overlay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

bool g_animations = true;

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
    if (m_content) {
        m_content->setParent(this);
        m_content->show();
    }
    overlays().append(this);

    m_reveal = new QVariantAnimation(this);
    m_reveal->setDuration(400);
    m_reveal->setStartValue(0.0);
    m_reveal->setEndValue(1.0);
    m_reveal->setEasingCurve(fastOutSlowIn());
    connect(m_reveal, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { applyReveal(v.toReal()); });
    connect(m_reveal, &QVariantAnimation::finished, this, [this] { applyReveal(1.0); });

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepFocusInside(now); });
}

VLDialogOverlay::~VLDialogOverlay()
{
    overlays().removeAll(this);
}

QColor VLDialogOverlay::barrierColor()
{
    return QColor(0, 0, 0, 97);
}

void VLDialogOverlay::setAnimationsEnabled(bool enabled)
{
    g_animations = enabled;
}

bool VLDialogOverlay::animationsEnabled()
{
    return g_animations;
}

QList<VLDialogOverlay *> VLDialogOverlay::openOverlays()
{
    return overlays();
}

bool VLDialogOverlay::isAnimating() const
{
    return m_reveal->state() == QAbstractAnimation::Running;
}

void VLDialogOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), barrierColor());
}

bool VLDialogOverlay::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        placeContent();
    return QWidget::event(event);
}

void VLDialogOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void VLDialogOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeContent();
    if (!m_revealed) {
        m_revealed = true;
        if (g_animations) {
            applyReveal(0.0);
            m_reveal->start();
        } else {
            applyReveal(1.0);
        }
    }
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
    m_content->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    if (isAnimating())
        applyReveal(m_reveal->currentValue().toReal());
}

void VLDialogOverlay::applyReveal(qreal fraction)
{
    if (!m_content)
        return;
    if (fraction >= 1.0) {
        m_content->clearMask();
        return;
    }
    const int w = m_content->width();
    const int shown = qMax(1, qRound(w * fraction));
    m_content->setMask(QRegion((w - shown) / 2, 0, shown, m_content->height()));
}

// A tap on the barrier does nothing: only the dialog's own buttons close it.
void VLDialogOverlay::mousePressEvent(QMouseEvent *event)
{
    ++m_ignoredTaps;
    event->accept();
}

void VLDialogOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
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
