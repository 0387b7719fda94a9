#pragma once

#include "platform/vl_user_messages.h"

// The shell's answer to what code below the screens asks of the person at the screen: each
// message and confirmation is a modal dialog of the dialog service (VLOkDialogWidget,
// VLOkCancelDialogWidget) over whatever page is current. Registered by the home binding.
class VLDialogUserMessages final : public VLUserMessages {
public:
    void showMessage(const QString &titleKey, const QString &messageKey, const VLTranslationParams &params = {}) override;
    QCoro::Task<> message(QString titleKey, QString messageKey, VLTranslationParams params = {}) override;
    QCoro::Task<std::optional<bool>> confirm(QString titleKey, QString messageKey, VLTranslationParams params,
                                             QString confirmKey, QString cancelKey) override;
    void showNotPermission() override;
};
