#pragma once

#include "widgets/dialogs/vl_message_dialog_frame.h"

class VLSimpleSquareButton;

// The two-button confirmation: the cancel button (green) goes back with false, the confirm
// button (red) with true, the close button without a value. The button texts are translation
// keys, e.g. "Delete" and "Cancel".
class VLOkCancelDialogWidget : public VLMessageDialogFrame {
    Q_OBJECT
public:
    VLOkCancelDialogWidget(const QString &title, const QString &message, const QString &confirmText,
                           const QString &cancelText, QWidget *parent = nullptr);

    QString confirmText() const { return m_confirmText; }
    QString cancelText() const { return m_cancelText; }
    VLSimpleSquareButton *confirmButton() const { return m_confirm; }
    VLSimpleSquareButton *cancelButton() const { return m_cancel; }

private:
    QString m_confirmText;
    QString m_cancelText;
    VLSimpleSquareButton *m_cancel;
    VLSimpleSquareButton *m_confirm;
};
