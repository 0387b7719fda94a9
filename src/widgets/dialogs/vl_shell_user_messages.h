#pragma once

#include "platform/vl_user_messages.h"

// The shell's messages for the layers below the screens: the one-button message dialog, the
// two-button confirmation and the "not allowed" message, over the current page.
class VLShellUserMessages final : public VLUserMessages {
public:
    void showMessage(const QString &titleKey, const QString &messageKey, const VLTranslationParams &params) override;
    QCoro::Task<> message(QString titleKey, QString messageKey, VLTranslationParams params) override;
    QCoro::Task<std::optional<bool>> confirm(QString titleKey, QString messageKey, VLTranslationParams params,
                                             QString confirmKey, QString cancelKey) override;
    void showNotPermission() override;
};
