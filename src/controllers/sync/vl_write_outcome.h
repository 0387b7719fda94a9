#pragma once

// How a write of a list controller ended. A screen reports Failed (one shared message), says
// nothing about Refused (a dialog that says why has been shown: not allowed, e-mail in use) or
// Cancelled (a confirmation was answered with Cancel or closed), and closes its form on Done.
enum class VLWriteOutcome { Done, Refused, Cancelled, Failed };

// Where a caller reads a flag: only Done counts as true.
inline bool vlSucceeded(VLWriteOutcome outcome)
{
    return outcome == VLWriteOutcome::Done;
}
