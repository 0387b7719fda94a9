#include "language/vl_shared_texts.h"
#include "language/vl_translation_areas.h"

QStringList vlSharedScreenKeys()
{
    return {
        VLSharedTexts::oops(),
        VLSharedTexts::saveFailed(),
        VLSharedTexts::deleteFailed(),
        VLSharedTexts::loadFailed(),
        VLSharedTexts::recordUnreachable(),
        VLSharedTexts::listLoadFailed(),
        VLSharedTexts::loadAgain(),
        VLSharedTexts::back(),
        VLSharedTexts::roleNeeded(),
        VLSharedTexts::rolesNeeded(),
    };
}
