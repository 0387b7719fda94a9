/*
 * A button with no face of its own: a child widget fills its layout, and a transparent overlay
 * above that child paints the ink ripple. A left press goes through the inherited button handling
 * and starts the ripple; the resulting click reaches onClicked, which runs the stored action and
 * then emits tapped. Size questions are passed to the layout, so the widget measures as its child
 * does. The overlay is not in the layout, so its size and its place on top are kept by hand.
 */
#include "widgets/buttons/vl_tap_widget.h"

#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Lies over the child and paints the ripple; it never takes a mouse event itself.
class VLTapOverlay : public QWidget {
public:
    VLTapOverlay(QWidget *parent, std::function<void(QPainter *)> paint)
        : QWidget(parent)
        , m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(&painter);
    }

private:
    std::function<void(QPainter *)> m_paint;
};

} // namespace

VLTapWidget::VLTapWidget(QWidget *child, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_ripple = new VLInkRipple(this);
    // The painter callback reads m_overlay only when it paints, so it may be set up before that
    // member is assigned. The overlay has to exist before setChild runs, because setChild raises
    // it.
    m_overlay = new VLTapOverlay(this, [this](QPainter *painter) {
        QPainterPath clip;
        clip.addRect(QRectF(m_overlay->rect()));
        m_ripple->paint(painter, clip, VLKitTheme::palette().black);
    });
    connect(this, &QAbstractButton::clicked, this, &VLTapWidget::onClicked);
    setChild(child);
    setOnTap(std::move(onTap));
}

void VLTapWidget::setChild(QWidget *child)
{
    if (m_child == child)
        return;
    if (m_child) {
        layout()->removeWidget(m_child);
        // Deferred deletion lets a child be replaced from within its own event handling.
        m_child->deleteLater();
    }
    m_child = child;
    if (child)
        layout()->addWidget(child);
    // A widget newly added to the layout lands on top of its siblings, which would hide the
    // ripple.
    m_overlay->raise();
    updateGeometry();
}

void VLTapWidget::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize VLTapWidget::sizeHint() const
{
    return layout()->sizeHint();
}

QSize VLTapWidget::minimumSizeHint() const
{
    return layout()->minimumSize();
}

bool VLTapWidget::hasHeightForWidth() const
{
    return layout()->hasHeightForWidth();
}

int VLTapWidget::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void VLTapWidget::paintEvent(QPaintEvent *)
{
    // The child paints itself; the ripple is drawn by the overlay above it.
}

void VLTapWidget::mousePressEvent(QMouseEvent *event)
{
    // The ignored press travels on to the parent widget, and skipping the base class keeps the
    // button from going down, so no click follows.
    if (!m_onTap) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_ripple->start(event->position());
        m_overlay->raise();
    }
}

void VLTapWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    m_overlay->setGeometry(rect());
}

void VLTapWidget::onClicked()
{
    if (!m_onTap)
        return;
    // Keyboard taps get their ripple from the centre.
    if (!m_ripple->isActive())
        m_ripple->start(QPointF(width() / 2.0, height() / 2.0));
    // The action may replace this widget's action or even remove the widget.
    QPointer<VLTapWidget> self(this);
    // The copy keeps the callable alive while it runs, even if it calls setOnTap and overwrites
    // m_onTap.
    auto action = m_onTap;
    action();
    // The pointer is null once the action has deleted this widget, and then no signal is sent.
    if (self)
        emit self->tapped();
}
