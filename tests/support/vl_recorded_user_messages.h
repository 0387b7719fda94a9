#pragma once

#include "platform/vl_user_messages.h"

#include <QList>
#include <QStringList>

#include <optional>

// What code below the screens says to the person, recorded for a test; confirmations take the
// answers the test queued (none left: closed).
class VLRecordedUserMessages final : public VLUserMessages {
public:
    void showMessage(const QString &titleKey, const QString &messageKey, const VLTranslationParams &params) override;
    QCoro::Task<> message(QString titleKey, QString messageKey, VLTranslationParams params) override;
    QCoro::Task<std::optional<bool>> confirm(QString titleKey, QString messageKey, VLTranslationParams params,
                                             QString confirmKey, QString cancelKey) override;
    void showNotPermission() override { ++notPermitted; }

    QList<std::optional<bool>> answers;
    // Titles of the confirmations asked, in order.
    QStringList confirmations;
    // "title: message" (translated, parameters filled) of the messages shown.
    QStringList messages;
    int notPermitted = 0;
};
