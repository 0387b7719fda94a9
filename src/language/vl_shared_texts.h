#pragma once

#include <QString>

// The failure texts every management screen shares, so a failed save, a failed
// delete and a record that cannot be loaded read the same for roles, users, clients and customers.
// They pass through the translator for their placeholders; none is a key of the table, so each
// shows as written in every language.
namespace VLSharedTexts {
inline QString oops() { return QStringLiteral("Oops"); }
// The one message of an action the signed-in account may not take.
inline QString notAllowed() { return QStringLiteral("You are not allowed to do this action. Talk to your superior for this action to be released."); }
// A save or a delete that got no answer, and one the server answered with an error.
inline QString saveFailed() { return QStringLiteral("The changes could not be saved. Please check your connection and try again."); }
inline QString deleteFailed() { return QStringLiteral("The record could not be deleted. Please check your connection and try again."); }
inline QString saveServerError() { return QStringLiteral("The changes could not be saved because the server answered with an error. Please try again later."); }
inline QString deleteServerError() { return QStringLiteral("The record could not be deleted because the server answered with an error. Please try again later."); }
// A save or a delete that was sent, whose answer was lost, and that could not be looked up since.
inline QString saveUnknown() { return QStringLiteral("It is not yet known whether the changes were saved: the server did not answer. The list will show what the server holds as soon as it answers."); }
// The same for the signed-in account's own profile, which no list shows.
inline QString ownProfileSaveUnknown() { return QStringLiteral("It is not yet known whether the changes were saved: the server did not answer. Your profile will show what the server holds as soon as it answers."); }
inline QString deleteUnknown() { return QStringLiteral("It is not yet known whether the record was deleted: the server did not answer. The list will show what the server holds as soon as it answers."); }
inline QString loadFailed() { return QStringLiteral("This record could not be loaded. It may have been deleted."); }
// An offline add or edit that the server refused because another account has the record's e-mail
// (under "Email in use"; "@name": the record's name). The add is gone from the device; the edit stays on it.
inline QString addRefusedForEmail() { return QStringLiteral("@name was not added: this email is being used by another account."); }
inline QString editRefusedForEmail() { return QStringLiteral("The changes to @name were not saved on the server: this email is being used by another account. Change the email and save again."); }
// An offline add or edit that the server refused for what it holds, which sending it again cannot
// change ("@name": the record's name). Both stay on the device, and go again once changed.
inline QString addRefused() { return QStringLiteral("@name was not added on the server: the server refused the record. It stays on this device and is sent again once you change it."); }
inline QString editRefused() { return QStringLiteral("The changes to @name were not saved on the server: the server refused them. They stay on this device and are sent again once you change the record."); }
// A user is saved only with a role ("@name": the user's name; "@names": the names, one list).
inline QString roleNeeded() { return QStringLiteral("Choose a role for @name: a user cannot be saved without one."); }
inline QString rolesNeeded() { return QStringLiteral("Choose a role for: @names"); }
// The same for more candidates than are named ("@count": how many more).
inline QString rolesNeededMore() { return QStringLiteral("Choose a role for: @names and @count more"); }
// What an import of users could not take, one text per reason ("@names": the rows, one list, each
// by its row number in the file and its name or e-mail: "Row @row (@name)", else "Row @row").
inline QString importNoValidEmail() { return QStringLiteral("Not imported, without a valid e-mail address: @names"); }
inline QString importMissingField() { return QStringLiteral("Not imported, a field is missing: @names"); }
inline QString importBadDate() { return QStringLiteral("Not imported, the date of birth or creation date is not written like 31/12/1990: @names"); }
inline QString importBrokenQuotes() { return QStringLiteral("Not imported, the quotation marks do not match: @names"); }
inline QString importSameEmail() { return QStringLiteral("Not imported, the same e-mail address as an earlier row: @names"); }
inline QString importEmailInUse() { return QStringLiteral("Not imported, the e-mail address is already in use: @names"); }
// What an import's "Add All Users" did not add, by why ("@names" as above).
inline QString importNotAddedServerError() { return QStringLiteral("Not added, the server answered with an error: @names"); }
inline QString importNotAddedFailed() { return QStringLiteral("Not added, the server could not be reached: @names"); }
inline QString importAddUnknown() { return QStringLiteral("Not yet known whether added, the server did not answer; the list shows them once it answers: @names"); }
inline QString importNotUtf8() { return QStringLiteral("Not imported, the row is not valid UTF-8 text: @names"); }
inline QString importControlCharacters() { return QStringLiteral("Not imported, the row holds control characters, which no name or e-mail address holds: @names"); }
inline QString importNamedRow() { return QStringLiteral("Row @row (@name)"); }
inline QString importRow() { return QStringLiteral("Row @row"); }
inline QString importUnreadable() { return QStringLiteral("This file could not be read. Please choose a CSV file saved as UTF-8 text."); }
inline QString importNoRows() { return QStringLiteral("This file holds no users. Please fill in the sample file, one user per row, and upload it."); }
// A record the server was not there to give: it may well exist.
inline QString recordUnreachable() { return QStringLiteral("This record could not be loaded because the server could not be reached. Please check your connection and try again."); }
// A record the server answered for with an error.
inline QString recordServerError() { return QStringLiteral("This record could not be loaded because the server answered with an error. Please try again later."); }
// A list whose load failed, in place of rows (no answer came, or the server answered with an
// error), and its button that loads it again.
inline QString listLoadFailed() { return QStringLiteral("This list could not be loaded because the server could not be reached. Please check your connection and try again."); }
inline QString listServerError() { return QStringLiteral("This list could not be loaded because the server answered with an error. Please try again later."); }
inline QString loadAgain() { return QStringLiteral("Load Again"); }
// The button that leads back from a record that could not be loaded.
inline QString back() { return QStringLiteral("Back"); }
// The sign-out's question while changes have not reached the server: pending on this device
// ("@count"), and sent without an answer so far ("@uncertain": they may have landed); and a
// sign-out the device could not finish.
inline QString signOutTitle() { return QStringLiteral("Sign out?"); }
inline QString signOutUnsentOne() { return QStringLiteral("1 change has not reached the server yet. Signing out discards it."); }
inline QString signOutUnsent() { return QStringLiteral("@count changes have not reached the server yet. Signing out discards them."); }
inline QString signOutUncertainOne() { return QStringLiteral("1 change may not have reached the server yet. If it has not, signing out discards it."); }
inline QString signOutUncertain() { return QStringLiteral("@uncertain changes may not have reached the server yet. Signing out discards those that have not."); }
inline QString signOutUnsentOneAndUncertain() { return QStringLiteral("1 change has not reached the server yet, and @uncertain more may not have. Signing out discards them."); }
inline QString signOutUnsentAndUncertain() { return QStringLiteral("@count changes have not reached the server yet, and @uncertain more may not have. Signing out discards them."); }
inline QString signOutFailed() { return QStringLiteral("Signing out did not finish: the data on this device could not be cleared, it may be in use. You are still signed in. Please try again."); }
} // namespace VLSharedTexts
