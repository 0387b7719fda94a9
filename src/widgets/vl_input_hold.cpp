#include "widgets/vl_input_hold.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

// The holds not released yet.
QList<const VLInputHold *> &activeHolds()
{
    static QList<const VLInputHold *> holds;
    return holds;
}

} // namespace

VLInputHold::VLInputHold(QWidget *held, Drops drops)
    : QObject(held), m_held(held), m_drops(drops)
{
    qApp->installEventFilter(this);
    activeHolds().append(this);
}

VLInputHold::~VLInputHold()
{
    qApp->removeEventFilter(this);
    activeHolds().removeAll(this);
}

bool VLInputHold::holds(const QWidget *widget)
{
    const QList<const VLInputHold *> &holds = activeHolds();
    return std::any_of(holds.begin(), holds.end(), [widget](const VLInputHold *hold) { return hold->aimsAtHeld(widget); });
}

void VLInputHold::release()
{
    if (m_released)
        return;
    m_released = true;
    activeHolds().removeAll(this);
    if (!m_pressed)
        deleteLater();
}

bool VLInputHold::aimsAtHeld(const QObject *watched) const
{
    if (!m_held || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(watched);
    return widget == m_held || m_held->isAncestorOf(widget);
}

bool VLInputHold::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_released || !aimsAtHeld(watched))
            return false;
        m_pressed |= static_cast<QMouseEvent *>(event)->button();
        return true;
    case QEvent::MouseButtonRelease: {
        // Only the release of a press dropped here: a click begun on what the screen showed then
        // ends where it began.
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (!(m_pressed & button))
            return false;
        m_pressed.setFlag(button, false);
        if (m_released && !m_pressed)
            deleteLater();
        return aimsAtHeld(watched);
    }
    case QEvent::MouseMove:
        // A drag begun on the old pixels drags nothing.
        return (!m_released || m_pressed) && aimsAtHeld(watched);
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return !m_released && aimsAtHeld(watched);
    case QEvent::ShortcutOverride:
        // Taken by the held widget, so no shortcut acts on the key; the key itself is dropped.
        if (m_drops != Drops::Everything || m_released || !aimsAtHeld(watched))
            return false;
        event->accept();
        return true;
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return m_drops == Drops::Everything && !m_released && aimsAtHeld(watched);
    default:
        return false;
    }
}
