#pragma once

#include <QWidget>

class VLIconButton;

// The round close button every dialog carries: red cross on the surface colour, 30 across, with
// the card shadow, sitting at the top right of the space it is given. A tap goes back without a
// value. The widget keeps `shadowPad` of room on every side of the button, so the shadow is not
// cut at its edge: place it `shadowPad` further out than the button should stand. In a dialog
// with another dialog over it the button is hidden until that one closes.
class VLCloseDialogWidget : public QWidget {
    Q_OBJECT
public:
    explicit VLCloseDialogWidget(QWidget *parent = nullptr);

    VLIconButton *button() const { return m_button; }

    static constexpr int buttonSize = 30;
    static constexpr int shadowPad = 12;

private:
    void followStack();

    VLIconButton *m_button;
};
