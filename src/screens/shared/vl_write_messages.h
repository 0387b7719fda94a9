#pragma once

#include "controllers/sync/vl_write_outcome.h"
#include "repositories/api/hasura/vl_load_failure.h"

#include <QString>

// What a screen says when a write of a list controller has ended: a failure shows the shared
// "Oops" message of its kind, for no answer (check the connection) or for an error answer (try
// again later), and a write of unknown outcome says that it is not yet known whether it landed;
// Done says nothing, Refused and Cancelled neither (the not-allowed dialog or the confirmation has
// spoken already). The message is started, not awaited.
class VLWriteMessages {
public:
    static void reportSave(VLWriteOutcome outcome);
    // The same for a save whose form is closed or covered: a notice at the window's foot, which
    // neither covers nor keeps open the dialog of another save.
    static void noticeSave(VLWriteOutcome outcome);
    static void reportDelete(VLWriteOutcome outcome);
    // The message (a translation key) of a save or delete that failed or whose outcome is unknown.
    static QString saveText(VLWriteOutcome outcome);
    static QString deleteText(VLWriteOutcome outcome);

    // The shared message (a translation key) for a record that could not be loaded: no such
    // record (it may have been deleted), no answer (check the connection), or an error answer (try
    // again later); and for a list whose load failed for the one reason or the other.
    static QString recordLoadFailed(VLLoadFailure why);
    static QString listLoadFailed(VLLoadFailure why);
};
