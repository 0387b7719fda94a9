#include "screens/shared/vl_write_messages.h"

#include "language/vl_shared_texts.h"
#include "platform/vl_user_messages.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/kit/vl_kit_theme.h"

namespace {

bool toldOf(VLWriteOutcome outcome)
{
    return vlFailed(outcome) || outcome == VLWriteOutcome::Unknown;
}

} // namespace

void VLWriteMessages::reportSave(VLWriteOutcome outcome)
{
    if (toldOf(outcome))
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), saveText(outcome));
}

void VLWriteMessages::noticeSave(VLWriteOutcome outcome)
{
    // Long enough to be read: it names no record, and the person may be busy with another form.
    constexpr int kShownMs = 4000;
    if (toldOf(outcome))
        VLSnackBar::show(VLKitTheme::text(VLSharedTexts::oops()), VLKitTheme::text(saveText(outcome)), kShownMs);
}

void VLWriteMessages::reportDelete(VLWriteOutcome outcome)
{
    if (toldOf(outcome))
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), deleteText(outcome));
}

QString VLWriteMessages::saveText(VLWriteOutcome outcome)
{
    if (outcome == VLWriteOutcome::Unknown)
        return VLSharedTexts::saveUnknown();
    return outcome == VLWriteOutcome::ServerError ? VLSharedTexts::saveServerError() : VLSharedTexts::saveFailed();
}

QString VLWriteMessages::deleteText(VLWriteOutcome outcome)
{
    if (outcome == VLWriteOutcome::Unknown)
        return VLSharedTexts::deleteUnknown();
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
