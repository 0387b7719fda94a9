#include "controllers/sync/vl_refused_pushes.h"

#include "language/vl_shared_texts.h"
#include "platform/vl_user_messages.h"

void vlTellPushRefused(const QString &name, bool added)
{
    VLUserMessages::current().showMessage(VLSharedTexts::oops(),
                                          added ? VLSharedTexts::addRefused() : VLSharedTexts::editRefused(),
                                          {{QStringLiteral("name"), name}});
}
