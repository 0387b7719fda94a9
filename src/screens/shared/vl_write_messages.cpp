#include "screens/shared/vl_write_messages.h"

#include "language/vl_shared_texts.h"
#include "platform/vl_user_messages.h"

void VLWriteMessages::reportSave(VLWriteOutcome outcome)
{
    if (outcome == VLWriteOutcome::Failed)
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLSharedTexts::saveFailed());
}

void VLWriteMessages::reportDelete(VLWriteOutcome outcome)
{
    if (outcome == VLWriteOutcome::Failed)
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLSharedTexts::deleteFailed());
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
