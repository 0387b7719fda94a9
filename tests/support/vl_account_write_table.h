#pragma once

#include "controllers/sync/vl_write_outcome.h"
#include "screens/shared/vl_write_messages.h"
#include "support/vl_recording_user_messages.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/others/vl_pass_hash.h"
#include "support/vl_backend_rows.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <optional>

// The writes of an account (users, clients) against the server answering badly, as one table run
// for each kind: add, edit and delete, each with its request's answer lost, lost with the
// read-back after it unanswered (also saved or deleted again before the server answers reads
// again), refused (HTTP 500, a GraphQL error), its connection dropped (with and without an answer
// to the read-back), and a duplicate e-mail. Only a write whose outcome is unknown is followed up,
// and it is told in words of its own. Once the server answers again and every follow-up has
// settled, and again after the same form is saved again (and the record opened), the log-in row
// and the account row agree, hold the write when it landed and what they held when it did not,
// the list shows what they hold, a sign-in with what it shows works, and the account mails were
// sent once for each account that came or went.
//
// Columns: "write" (add, edit, delete), "faults" (each "<write|read> <ok|lost|dropped|500|error>",
// aimed by name at the write's operation or at the read of one record; the read's fault holds for
// every read until the server answers again, the write's for one request each, in order),
// "email" ("new" or "taken": another account's), "outcome" of the first try (done, unknown: no
// answer came nor did the read-back get one, failed: no answer and not landed, error: the server
// refused, refused: the e-mail is taken), "landed" (the first try's write is on the server) and
// "repeat" (empty, or the outcome of the same write made again while reads are still unanswered:
// one that is not done leaves the first try followed up), "changedElsewhere" (the account row is
// changed on the server by someone else, name and stamp, before reads are answered again).
void vlAddAccountWriteRows();

// The rows of vlRunLeftoverDeleteCase: "rowGone" (the account row went with its log-in row, and
// the delete finds the account gone; or it was left behind by itself, the neighbour case the
// delete takes whole as it takes any account row).
void vlAddLeftoverDeleteRows();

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
    // Every task started and not awaited has ended, and no write is followed up.
    std::function<bool()> settled;
    std::function<bool()> followingUp; // a write whose outcome is unknown is followed up
    std::function<int()> emailInUseDialogs;
    std::function<QStringList()> messages; // the message keys of the one-button messages said
};

namespace vl_account_write_table {

// The message keys of the one-button messages said, in order.
QStringList messageKeys(const VLRecordingUserMessages &messages);
// Arms the faults of a row for the first try.
void armFaults(const QStringList &faults, const QString &writeOperation, const QString &readOperation);
VLWriteOutcome outcomeNamed(const QString &name);
// The message (a translation key) a form shows after a write of the row's outcome; empty for none.
QString toldAfter(const QString &write, const QString &outcome);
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

// The account row of `table` with this uuid holds `name`, `email` and `password`, its log-in row
// agrees, and a sign-in with them works.
template<typename R>
void checkSavedAccount(const QString &table, const QString &uuid, const QString &name, const QString &email,
                       const QString &password)
{
    using vl_backend_rows::text;
    const nlohmann::ordered_json row = vl_backend_rows::serverRow(qPrintable(table), uuid);
    QCOMPARE(text(row["name"]), name);
    QCOMPARE(text(row["email"]), email);
    QCOMPARE(passwordOf(row), password);
    const R saved = R::fromJson(row);
    bool there = false;
    QVERIFY(rowsAgree(table, saved, there) && there);
    QVERIFY(signsInWith(saved));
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
    QFETCH(QString, repeat);
    QFETCH(bool, changedElsewhere);
    const bool taken = email == QLatin1String("taken");
    const bool add = write == QLatin1String("add");
    const bool edit = write == QLatin1String("edit");
    const bool remove = write == QLatin1String("delete");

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
    const VLWriteOutcome first = run();
    QCOMPARE(first, outcomeNamed(outcome));
    const bool unknown = first == VLWriteOutcome::Unknown;
    // Only a write whose outcome is unknown is looked up again; it is told as it is.
    QCOMPARE(kind.followingUp(), unknown);
    // What the form says of it, as every form reports a write.
    const qsizetype said = kind.messages().size();
    const auto ended = [](VLWriteOutcome outcome) -> QCoro::Task<VLWriteOutcome> { co_return outcome; };
    vlWaitFor(remove ? VLWriteMessages::deleted(ended(first)) : VLWriteMessages::saved(ended(first)));
    const QString told = toldAfter(write, outcome);
    QCOMPARE(kind.messages().size(), said + (told.isEmpty() ? 0 : 1));
    if (!told.isEmpty())
        QCOMPARE(kind.messages().constLast(), told);
    // The same write made again while reads are still unanswered.
    bool held = first == VLWriteOutcome::Done || (unknown && landed);
    if (!repeat.isEmpty()) {
        const VLWriteOutcome again = run();
        QCOMPARE(again, outcomeNamed(repeat));
        // A repeat that is done settles the first try; one refused or failed leaves it followed.
        QCOMPARE(kind.followingUp(), again == VLWriteOutcome::Unknown || (unknown && again != VLWriteOutcome::Done));
        held = held || again == VLWriteOutcome::Done;
    }
    // Changed by someone else: what the server holds now, which the list shows once it answers.
    QString serverName = held ? form.name : before.name;
    if (changedElsewhere) {
        nlohmann::ordered_json row = vl_backend_rows::serverRow(qPrintable(kind.table), form.uuid);
        QVERIFY(!row.is_null());
        serverName = QStringLiteral("Changed Elsewhere");
        row["name"] = serverName.toStdString();
        row["synchronized_in"] = VLTimestamp::now().toString().toStdString();
        VLTestBackend::instance().loadFixture({{kind.table.toStdString(), nlohmann::ordered_json::array({row})}});
    }
    VLTestBackend::instance().clearFaults();
    // A write followed up is settled once the server answers again: the list then shows what the
    // server holds, and an account that came or went has its mail.
    QTRY_VERIFY_WITH_TIMEOUT(kind.settled(), 10000);
    checkState(kind, write, before, form, held, held, true, "once the server answered");
    if (QTest::currentTestFailed())
        return;
    if (const std::optional<R> shown = kind.shown(form.uuid))
        QCOMPARE(shown->name, serverName);
    QCOMPARE(mailsTo(mailedTo), held && !edit ? 1 : 0);
    QCOMPARE(kind.emailInUseDialogs(), taken ? 1 : 0);

    // The same form saved again, then the record opened: what the server holds is shown, and
    // the mails are as many as the accounts that came or went. (A delete that landed leaves no
    // record to delete again; an add that landed is saved again as an edit of it.)
    if (first != VLWriteOutcome::Done && !(held && remove)) {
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

// Runs the current row of vlAddLeftoverDeleteRows() on `account`, listed with a picture: its
// log-in row is deleted elsewhere, and its account row with it or left behind by itself. The
// delete takes a row left behind whole, or finds the account gone; either way it is done with no
// look-up, its picture goes from the storage, the list no longer shows it, and no mail goes, as
// nobody could sign in as it.
template<typename R>
void vlRunLeftoverDeleteCase(const VLAccountWriteKind<R> &kind, const R &account)
{
    using namespace vl_backend_rows;
    QFETCH(bool, rowGone);
    const QByteArray table = kind.table.toLatin1();
    const nlohmann::ordered_json row = serverRow(table.constData(), account.uuid);
    deleteLoginRowElsewhere(account.auth_uuid);
    QVERIFY(serverRow(table.constData(), account.uuid).is_null());
    if (!rowGone)
        VLTestBackend::instance().loadFixture({{table.toStdString(), nlohmann::ordered_json::array({row})}});
    QVERIFY(account.image);
    const QString picture = storagePath(*account.image);
    QVERIFY(QFile::exists(picture));
    VLTestBackend::instance().clearLogs();

    QCOMPARE(kind.remove(account), VLWriteOutcome::Done);
    QVERIFY(serverRow(table.constData(), account.uuid).is_null());
    QVERIFY(!kind.shown(account.uuid));
    QCOMPARE(int(requestsOf(QStringLiteral("query ") + kind.readOperation).size()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(picture), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(kind.settled(), 10000);
    QVERIFY(mails().empty());
}
