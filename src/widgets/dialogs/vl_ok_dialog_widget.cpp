/*
 * Fills the shared frame's button row with a single button that goes back, and offers a coroutine
 * that shows the dialog and waits for it.
 */
#include "widgets/dialogs/vl_ok_dialog_widget.h"

#include "navigation/vl_navigator.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"

#include <QHBoxLayout>

VLOkDialogWidget::VLOkDialogWidget(const QString &title, const QString &message, QWidget *parent)
    : VLMessageDialogFrame(title, message, parent)
    , m_ok(new VLSimpleSquareButton(QStringLiteral("Ok"), []() -> QCoro::Task<> {
        VLNavigator::instance().back();
        co_return;
    }))
{
    setObjectName(QStringLiteral("vlOkDialog"));
    m_ok->setObjectName(QStringLiteral("vlDialogOkButton"));
    buttonRow()->addWidget(m_ok);
}

// The strings are taken by value so that the coroutine has its own copies.
QCoro::Task<> VLOkDialogWidget::showMessage(QString title, QString message)
{
    co_await VLDialog::showDialog(new VLOkDialogWidget(title, message));
}
