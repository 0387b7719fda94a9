#pragma once

#include "widgets/dialogs/vl_message_dialog_frame.h"

#include <QCoroTask>

class VLSimpleSquareButton;

// The one-button message: title, message and "Ok". Whichever way it is closed ("Ok" or the close
// button), it goes back without a value.
class VLOkDialogWidget : public VLMessageDialogFrame {
    Q_OBJECT
public:
    VLOkDialogWidget(const QString &title, const QString &message, QWidget *parent = nullptr);

    // Shows the message as a dialog; completes when it is closed.
    static QCoro::Task<> showMessage(QString title, QString message);

    VLSimpleSquareButton *okButton() const { return m_ok; }

private:
    VLSimpleSquareButton *m_ok;
};
