/*
 * Adds a cancel and a confirm button to the shared message frame, each closing the dialog through
 * the navigator with its own answer.
 */
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"

#include "navigation/vl_navigator.h"
#include "widgets/buttons/vl_simple_square_button.h"

#include <QHBoxLayout>

namespace {

// Makes a button action that hands value to the navigator as the dialog's result. The captured
// value lives in the lambda object, not in the coroutine, so it is read before any suspension
// point.
VLSimpleSquareButton::Action goBackWith(bool value)
{
    return [value]() -> QCoro::Task<> {
        VLNavigator::instance().back(value);
        co_return;
    };
}

} // namespace

VLOkCancelDialogWidget::VLOkCancelDialogWidget(const QString &title, const QString &message,
                                               const QString &confirmText, const QString &cancelText, QWidget *parent)
    : VLMessageDialogFrame(title, message, parent)
    , m_confirmText(confirmText)
    , m_cancelText(cancelText)
    , m_cancel(new VLSimpleSquareButton(cancelText, goBackWith(false), false, std::nullopt,
                                        VLKitColor(VLPaletteRole::lightGreen)))
    , m_confirm(new VLSimpleSquareButton(confirmText, goBackWith(true), false, std::nullopt,
                                         VLKitColor(VLPaletteRole::red)))
{
    setObjectName(QStringLiteral("vlOkCancelDialog"));
    m_cancel->setObjectName(QStringLiteral("vlDialogCancelButton"));
    m_confirm->setObjectName(QStringLiteral("vlDialogConfirmButton"));
    // Equal stretch shares the row evenly between the buttons.
    buttonRow()->addWidget(m_cancel, 1);
    buttonRow()->addWidget(m_confirm, 1);
}
