#pragma once

#include "widgets/cards/vl_card_frame.h"

#include <functional>

class QGridLayout;
class QLayout;
class VLTapWidget;

// A record card that opens its record from a tap anywhere on it: the tap area takes the whole
// card, whatever its content asks for, and the card's own controls (the menu trigger) lie over it
// and take their own taps. What else lies over it (a badge) should let taps through.
class VLTapCard : public VLCardFrame {
    Q_OBJECT
public:
    VLTapCard(QWidget *content, std::function<void()> onTap, QWidget *parent = nullptr);

    VLTapWidget *tapArea() const { return m_tap; }
    // Lays a control, or a row of them, over the card at `alignment`.
    void addOverlay(QWidget *control, Qt::Alignment alignment);
    void addOverlay(QLayout *controls, Qt::Alignment alignment);

private:
    QGridLayout *m_stack;
    VLTapWidget *m_tap;
};
