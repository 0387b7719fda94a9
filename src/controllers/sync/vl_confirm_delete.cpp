/*
 * Puts the delete question through the current message service and turns its optional answer into
 * a plain yes or no.
 */
#include "controllers/sync/vl_confirm_delete.h"

#include "platform/vl_user_messages.h"

QCoro::Task<bool> vlConfirmDelete(QString titleKey, QString messageKey, QString name)
{
    const std::optional<bool> confirmed = co_await VLUserMessages::current().confirm(
        titleKey, messageKey, {{QStringLiteral("name"), name}}, QStringLiteral("Delete"), QStringLiteral("Cancel"));
    co_return confirmed.value_or(false);
}
