/*
 * Keeps finished text rather than keys: each message is translated as it arrives, so a later
 * change of language leaves the recorded line as it was.
 */
#include "vl_recorded_user_messages.h"

void VLRecordedUserMessages::showMessage(const QString &titleKey, const QString &messageKey,
                                         const VLTranslationParams &params)
{
    messages << titleKey + QStringLiteral(": ") + VLTranslator::get(messageKey, params);
}

QCoro::Task<> VLRecordedUserMessages::message(QString titleKey, QString messageKey, VLTranslationParams params)
{
    showMessage(titleKey, messageKey, params);
    co_return;
}

QCoro::Task<std::optional<bool>> VLRecordedUserMessages::confirm(QString titleKey, QString, VLTranslationParams,
                                                                 QString, QString)
{
    confirmations << titleKey;
    // The empty check comes first because takeFirst needs a list with an element.
    co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
}
