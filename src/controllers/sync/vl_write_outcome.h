#pragma once

#include "repositories/api/hasura/vl_load_failure.h"

// Declared only: the screens that report outcomes include this header, and the record type
// brings the JSON library with it; vlOutcomeOf is instantiated where the record is complete.
template<typename R>
struct VLServerRecord;

// How a write of a list controller ended. A screen reports the two failures and Unknown (one shared
// message each), says nothing about Refused (a dialog that says why has been shown: not allowed,
// e-mail in use) or Cancelled (a confirmation was answered with Cancel or closed), and closes its
// form on Done. Failed: no answer came from the server (no connection, a time-out, an answer that
// was not JSON) and a read-back found the write not carried out, or nothing was sent, or the device
// could not keep the write; ServerError: the server answered with an error (a status other than
// 200, a GraphQL error, a refused constraint). Unknown is no failure: the write was sent, its
// answer was lost and the read-back after it got none either, so it may well have landed; the list
// looks it up until the server answers and then shows what the server holds.
enum class VLWriteOutcome { Done, Refused, Cancelled, Failed, ServerError, Unknown };

// Where a caller reads a flag: only Done counts as true.
inline bool vlSucceeded(VLWriteOutcome outcome)
{
    return outcome == VLWriteOutcome::Done;
}

// Either failure: the write did not happen, and nothing has said so yet.
inline bool vlFailed(VLWriteOutcome outcome)
{
    return outcome == VLWriteOutcome::Failed || outcome == VLWriteOutcome::ServerError;
}

// The failure of a write that the server did not take, by why it did not.
inline VLWriteOutcome vlFailedFor(VLLoadFailure why)
{
    return why == VLLoadFailure::ErrorAnswer ? VLWriteOutcome::ServerError : VLWriteOutcome::Failed;
}

// How an online write ended, by what it came back with.
template<typename R>
VLWriteOutcome vlOutcomeOf(const VLServerRecord<R> &sent)
{
    if (sent.record)
        return VLWriteOutcome::Done;
    return sent.outcomeUnknown ? VLWriteOutcome::Unknown : vlFailedFor(sent.failure);
}
