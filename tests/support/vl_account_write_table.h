#pragma once

#include "controllers/sync/vl_write_outcome.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/others/vl_pass_hash.h"
#include "support/vl_backend_rows.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <optional>

// The writes of an account (users, clients) against the server answering badly, as one table run
// for each kind: add, edit and delete, each with its request's answer lost, lost with the
// read-back after it unanswered, refused (HTTP 500, a GraphQL error), its connection dropped
// (with and without an answer to the read-back), and a duplicate e-mail. After the first try and
// after the same form is saved again (and the record opened), the log-in row and the account row
// agree, hold the write when it is done and what they held when it failed, the list shows what
// they hold, a sign-in with what it shows works, and the account mails were sent once for each
// account that came or went.
//
// Columns: "write" (add, edit, delete), "faults" (each "<write|read|operation> <ok|lost|dropped|
// 500|error>", aimed by name at the write's operation, at the read of one record or at another
// operation; the read's fault holds for every read of the first try, the others for one request
// each, in order), "email" ("new" or "taken": another account's), "outcome" of the
// first try (done, unknown: no answer came nor did the read-back get one, failed: no answer and
// not landed, error: the server refused, refused: the e-mail is taken) and "landed" (the first
// try's write is on the server).
void vlAddAccountWriteRows();

// One account kind as the table drives it. The writes answer the delete's confirmation.
template<typename R>
struct VLAccountWriteKind {
    QString table;         // "user", "client"
    QString readOperation; // the read of one record by uuid
    QString addOperation;
    QString editOperation;
    QString deleteOperation;
    QString takenEmail;                 // another account's e-mail
    std::function<R()> fresh;           // a new account, not on the server
    std::function<R()> existing;        // a listed account, as the list holds it
    std::function<VLWriteOutcome(const R &)> add;
    std::function<VLWriteOutcome(const R &)> edit;
    std::function<VLWriteOutcome(const R &)> remove;
    std::function<std::optional<R>(const QString &uuid)> shown; // the listed copy
    std::function<void(const QString &uuid)> open;              // the record opened (its profile)
    std::function<bool()> settled; // every task started and not awaited has ended
    std::function<int()> emailInUseDialogs;
};

namespace vl_account_write_table {

// Arms the faults of a row for the first try.
void armFaults(const QStringList &faults, const QString &writeOperation, const QString &readOperation);
VLWriteOutcome outcomeNamed(const QString &name);
// Mails the relay took for this address.
int mailsTo(const QString &email);
// The deciphered password of a server row; empty when it has none.
QString passwordOf(const nlohmann::ordered_json &row);

// The log-in row and the account row of `record` agree: both there or both gone, with the same
// e-mail and password. Whether they are there.
template<typename R>
bool rowsAgree(const QString &table, const R &record, bool &there)
{
    using vl_backend_rows::serverRow;
    using vl_backend_rows::text;
    const nlohmann::ordered_json login = serverRow("auth", record.auth_uuid);
    const nlohmann::ordered_json account = serverRow(qPrintable(table), record.uuid);
    there = !account.is_null();
    if (login.is_null() || account.is_null())
        return login.is_null() == account.is_null();
    return text(login["email"]) == text(account["email"]) && passwordOf(login) == passwordOf(account);
}

// Whether the list shows the write as `landed` says: the record there or gone, with the form's
// e-mail or the one before.
template<typename R>
bool listShows(const VLAccountWriteKind<R> &kind, const QString &write, const R &before, const R &form, bool landed)
{
    const std::optional<R> shown = kind.shown(form.uuid);
    if (write == QLatin1String("add"))
        return shown.has_value() == landed;
    if (write == QLatin1String("delete"))
        return shown.has_value() == !landed;
    return shown && shown->email == (landed ? form : before).email;
}

template<typename R>
bool signsInWith(const R &shown)
{
    return vlWaitFor(VLAuthHasuraRepository(VLHasuraRepository::hasuraConnect()).getAuth(shown.email, shown.password))
        .has_value();
}

// The rows and the list after a try: `held` is the write on the server, `listed` whether the
// list shows it; and, when `signIn`, a sign-in with what the list shows.
template<typename R>
void checkState(const VLAccountWriteKind<R> &kind, const QString &write, const R &before, const R &form, bool held,
                bool listed, bool signIn, const char *when)
{
    using vl_backend_rows::serverRow;
    using vl_backend_rows::text;
    bool there = false;
    QVERIFY2(rowsAgree(kind.table, form, there), when);
    const R &onServer = held ? form : before;
    if (write == QLatin1String("add"))
        QVERIFY2(there == held, when);
    else if (write == QLatin1String("delete"))
        QVERIFY2(there == !held, when);
    if (there) {
        const nlohmann::ordered_json account = serverRow(qPrintable(kind.table), form.uuid);
        QCOMPARE(text(account["email"]), onServer.email);
        QCOMPARE(passwordOf(account), onServer.password);
    }
    const std::optional<R> shown = kind.shown(form.uuid);
    const R &inList = listed ? form : before;
    if (write == QLatin1String("add"))
        QVERIFY2(shown.has_value() == listed, when);
    else if (write == QLatin1String("delete"))
        QVERIFY2(shown.has_value() == !listed, when);
    else
        QVERIFY2(shown && shown->email == inList.email && shown->password == inList.password, when);
    if (shown && signIn)
        QVERIFY2(signsInWith(*shown), when);
}

} // namespace vl_account_write_table

// Runs the current row of vlAddAccountWriteRows() on a session signed in as the company.
template<typename R>
void vlRunAccountWriteCase(const VLAccountWriteKind<R> &kind)
{
    using namespace vl_account_write_table;
    QFETCH(QString, write);
    QFETCH(QStringList, faults);
    QFETCH(QString, email);
    QFETCH(QString, outcome);
    QFETCH(bool, landed);
    const bool taken = email == QLatin1String("taken");
    const bool add = write == QLatin1String("add");
    const bool edit = write == QLatin1String("edit");

    const R before = add ? kind.fresh() : kind.existing();
    R form = before;
    if (add && taken)
        form.email = kind.takenEmail;
    if (edit) {
        form.name = QStringLiteral("Moved Along");
        form.email = taken ? kind.takenEmail : QStringLiteral("moved.along@velmora.test");
        form.password = QStringLiteral("VEL_4242_mora");
    }
    const auto run = [&] { return add ? kind.add(form) : edit ? kind.edit(form) : kind.remove(form); };
    const QString operation = add ? kind.addOperation : edit ? kind.editOperation : kind.deleteOperation;
    // Mails go to the account's address as the write leaves it.
    const QString mailedTo = form.email;

    armFaults(faults, operation, kind.readOperation);
    QCOMPARE(run(), outcomeNamed(outcome));
    VLTestBackend::instance().clearFaults();
    QTRY_VERIFY_WITH_TIMEOUT(kind.settled(), 10000);
    const bool done = outcome == QLatin1String("done");
    // A write whose outcome is unknown is looked up again until the server answers: the list
    // then shows what the server holds, and an account that came or went has its mail.
    const bool held = done || (outcome == QLatin1String("unknown") && landed);
    if (outcome == QLatin1String("unknown")) {
        QTRY_VERIFY_WITH_TIMEOUT(listShows(kind, write, before, form, landed), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(kind.settled(), 10000);
    }
    checkState(kind, write, before, form, landed, held, true, "after the first try");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(mailsTo(mailedTo), held && !edit ? 1 : 0);
    QCOMPARE(kind.emailInUseDialogs(), taken ? 1 : 0);

    // The same form saved again, then the record opened: what the server holds is shown, and
    // the mails are as many as the accounts that came or went. (A delete found landed leaves no
    // record to delete again; an add found landed is saved again as an edit of it.)
    if (!done && !(held && write == QLatin1String("delete"))) {
        QCOMPARE(run(), taken ? VLWriteOutcome::Refused : VLWriteOutcome::Done);
        kind.open(form.uuid);
        QTRY_VERIFY_WITH_TIMEOUT(kind.settled(), 10000);
        checkState(kind, write, before, form, !taken, !taken, true, "after the second try");
        if (QTest::currentTestFailed())
            return;
    } else {
        kind.open(form.uuid);
        QTRY_VERIFY_WITH_TIMEOUT(kind.settled(), 10000);
    }
    QCOMPARE(mailsTo(mailedTo), taken || edit ? 0 : 1);
    QCOMPARE(kind.emailInUseDialogs(), taken ? 2 : 0);
}
