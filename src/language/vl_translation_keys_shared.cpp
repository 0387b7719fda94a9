/*
 * Gathers the messages that several screens share, such as refused saves, failed loads and import
 * problems, into a new key list on each call.
 */
#include "language/vl_shared_texts.h"
#include "language/vl_translation_areas.h"

QStringList vlSharedScreenKeys()
{
    // The entries call the VLSharedTexts functions instead of repeating their wording. A screen
    // that shows a message through the same function thus passes exactly the text listed here, and
    // a change of wording reaches both at once. A literal copy would stop matching after such a
    // change, since the lookup needs equal text.
    return {
        VLSharedTexts::oops(),
        VLSharedTexts::notAllowed(),
        VLSharedTexts::saveFailed(),
        VLSharedTexts::deleteFailed(),
        VLSharedTexts::saveServerError(),
        VLSharedTexts::deleteServerError(),
        VLSharedTexts::saveUnknown(),
        VLSharedTexts::deleteUnknown(),
        VLSharedTexts::loadFailed(),
        VLSharedTexts::recordUnreachable(),
        VLSharedTexts::recordServerError(),
        VLSharedTexts::listLoadFailed(),
        VLSharedTexts::listServerError(),
        VLSharedTexts::loadAgain(),
        VLSharedTexts::back(),
        VLSharedTexts::addRefusedForEmail(),
        VLSharedTexts::editRefusedForEmail(),
        VLSharedTexts::roleNeeded(),
        VLSharedTexts::rolesNeeded(),
        VLSharedTexts::rolesNeededMore(),
        VLSharedTexts::importNoValidEmail(),
        VLSharedTexts::importMissingField(),
        VLSharedTexts::importBadDate(),
        VLSharedTexts::importBrokenQuotes(),
        VLSharedTexts::importSameEmail(),
        VLSharedTexts::importEmailInUse(),
        VLSharedTexts::importNotUtf8(),
        VLSharedTexts::importControlCharacters(),
        VLSharedTexts::importNotAddedServerError(),
        VLSharedTexts::importNotAddedFailed(),
        VLSharedTexts::importAddUnknown(),
        VLSharedTexts::importNamedRow(),
        VLSharedTexts::importRow(),
        VLSharedTexts::importUnreadable(),
        VLSharedTexts::importNoRows(),
    };
}
