#pragma once

#include "controllers/sync/vl_write_outcome.h"
#include "repositories/api/hasura/vl_load_failure.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// What a screen says when a write of a list controller has ended: a failure shows the shared
// "Oops" message of its kind, for no answer (check the connection) or for an error answer (try
// again later), and a write of unknown outcome says that it is not yet known whether it landed;
// Done says nothing, Refused and Cancelled neither (the not-allowed dialog or the confirmation has
// spoken already). The message is started, not awaited.
//
// The end of a write is told only through these, which await the write themselves: the session
// it began in is noted first, and a write that ends after a sign-out is that session's, not for
// whoever uses the window next (the login page first); it is logged instead. A write that throws
// (a local store that cannot be written) ends as Failed.
//
//   co_await VLWriteMessages::deleted(users->deleteUser(user));
class VLWriteMessages {
public:
    // The record a form saves, as the save's end is told.
    struct Saved {
        // Names the notice of a save whose form is no longer on top (stored data: shown as it is).
        QString name;
        // The signed-in account's own record, which no list shows.
        bool ownProfile = false;
    };

    static QCoro::Task<VLWriteOutcome> deleted(QCoro::Task<VLWriteOutcome> write);
    // A save started from no form (a list's row): told over the window.
    static QCoro::Task<VLWriteOutcome> saved(QCoro::Task<VLWriteOutcome> write);
    // The save of `form`: told over it while it is on top; once it is closed or covered, as a
    // notice at the window's foot named by the record, which neither covers nor keeps open the
    // dialog of another save.
    static QCoro::Task<VLWriteOutcome> savedFrom(QPointer<QWidget> form, Saved record,
                                                 QCoro::Task<VLWriteOutcome> write);
    // Saves started together from a form that has closed (an import's adds), told in one message
    // once every one has ended: `message` makes its text (shown as it is) from their outcomes, in
    // their order; an empty text says nothing.
    static QCoro::Task<> allSaved(std::vector<QCoro::Task<VLWriteOutcome>> writes,
                                  std::function<QString(const std::vector<VLWriteOutcome> &)> message);

    // The message (a translation key) of a save or delete that failed or whose outcome is unknown.
    static QString saveText(VLWriteOutcome outcome, bool ownProfile = false);
    static QString deleteText(VLWriteOutcome outcome);

    // The shared message (a translation key) for a record that could not be loaded: no such
    // record (it may have been deleted), no answer (check the connection), or an error answer (try
    // again later); and for a list whose load failed for the one reason or the other.
    static QString recordLoadFailed(VLLoadFailure why);
    static QString listLoadFailed(VLLoadFailure why);
};
