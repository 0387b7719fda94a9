#pragma once

#include "language/vl_translator.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class VLAutoSizeText;
class VLCloseDialogWidget;
class VLDecoratedBox;

// What the message and confirmation dialogs share: a square box in the surface colour (250 on
// desktop, 200 on phones and tablets) holding the translated title (one share of the free
// height), the translated message (three shares; at most 5 lines, shrunk down to 12 and then cut)
// and a row of buttons; the round close button sits on the box's top right corner.
class VLMessageDialogFrame : public QWidget {
    Q_OBJECT
public:
    QString title() const { return m_titleKey; }
    QString message() const { return m_messageKey; }
    // Values for the "@name" placeholders of the title and the message (stored data such as a
    // name goes in here, never into the keys).
    void setTextParams(const VLTranslationParams &params);
    VLTranslationParams textParams() const { return m_params; }
    // The title and the message as shown now.
    QString shownTitle() const;
    QString shownMessage() const;

    QLabel *titleLabel() const { return m_title; }
    VLAutoSizeText *messageText() const { return m_message; }
    VLCloseDialogWidget *closeButton() const { return m_close; }
    // The box itself (without the close button's strip).
    VLDecoratedBox *box() const { return m_box; }

    // Edge of the box, and width of the strip that holds the close button, by form.
    static int boxSide();
    static int stripWidth();

protected:
    VLMessageDialogFrame(const QString &title, const QString &message, QWidget *parent);
    // The row the subclasses put their buttons in.
    QHBoxLayout *buttonRow() const { return m_buttons; }

private:
    void restyle();

    QString m_titleKey;
    QString m_messageKey;
    VLTranslationParams m_params;
    VLDecoratedBox *m_box;
    QLabel *m_title;
    VLAutoSizeText *m_message;
    QHBoxLayout *m_buttons;
    VLCloseDialogWidget *m_close;
};
