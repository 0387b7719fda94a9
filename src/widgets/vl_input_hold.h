#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Input kept from a widget (and everything in it) while the screen still shows it as it was: its
// updates are off until what it holds now is ready to be painted, and a click on the old pixels
// would land on something never shown. Drops the clicks, and with Everything the wheel turns and
// keys too. The rest of a click begun while held (its release) is dropped even after the hold
// ends, so no click begun on old pixels lands; a click begun before ends as it would.
//
// Made as a child of the widget; release() ends it, and it is deleted once no button pressed
// while held is down. Deleting it earlier ends it too.
class VLInputHold : public QObject {
public:
    enum class Drops { Clicks, Everything };

    VLInputHold(QWidget *held, Drops drops);
    ~VLInputHold() override;

    void release();
    // Whether a hold not yet released keeps input from this widget (the screen does not show it
    // as it is yet).
    static bool holds(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool aimsAtHeld(const QObject *watched) const;

    QPointer<QWidget> m_held;
    Drops m_drops;
    bool m_released = false;
    // Buttons pressed while held: their releases go nowhere either.
    Qt::MouseButtons m_pressed;
};
