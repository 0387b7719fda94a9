#include "screens/shared/vl_write_messages.h"

#include "language/vl_shared_texts.h"
#include "platform/vl_user_messages.h"

void VLWriteMessages::reportSave(VLWriteOutcome outcome)
{
    if (vlFailed(outcome))
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), saveFailed(outcome));
}

void VLWriteMessages::reportDelete(VLWriteOutcome outcome)
{
    if (vlFailed(outcome))
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), deleteFailed(outcome));
}

QString VLWriteMessages::saveFailed(VLWriteOutcome outcome)
{
    return outcome == VLWriteOutcome::ServerError ? VLSharedTexts::saveServerError() : VLSharedTexts::saveFailed();
}

QString VLWriteMessages::deleteFailed(VLWriteOutcome outcome)
{
    return outcome == VLWriteOutcome::ServerError ? VLSharedTexts::deleteServerError() : VLSharedTexts::deleteFailed();
}

QString VLWriteMessages::recordLoadFailed(VLLoadFailure why)
{
    switch (why) {
    case VLLoadFailure::None:
        break;
    case VLLoadFailure::NoAnswer:
        return VLSharedTexts::recordUnreachable();
    case VLLoadFailure::ErrorAnswer:
        return VLSharedTexts::recordServerError();
    }
    return VLSharedTexts::loadFailed();
}

QString VLWriteMessages::listLoadFailed(VLLoadFailure why)
{
    return why == VLLoadFailure::ErrorAnswer ? VLSharedTexts::listServerError() : VLSharedTexts::listLoadFailed();
}
