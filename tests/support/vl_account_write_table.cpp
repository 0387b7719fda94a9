#include "support/vl_account_write_table.h"

#include "language/vl_shared_texts.h"

#include <stdexcept>

using nlohmann::ordered_json;

void vlAddAccountWriteRows()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("landed");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<bool>("changedElsewhere");
    struct Case {
        const char *name;
        QStringList faults;
        const char *outcome;
        bool landed;
    };
    const QList<Case> cases{
        {"answer lost", {"write lost"}, "done", true},
        {"answer lost, read-back unanswered", {"write lost", "read dropped"}, "unknown", true},
        {"HTTP 500", {"write 500"}, "error", false},
        {"GraphQL error", {"write error"}, "error", false},
        {"connection dropped", {"write dropped"}, "failed", false},
        {"connection dropped, read-back unanswered", {"write dropped", "read dropped"}, "unknown", false},
    };
    for (const char *write : {"add", "edit", "delete"}) {
        for (const Case &c : cases)
            QTest::addRow("%s, %s", write, c.name)
                << write << c.faults << "new" << c.outcome << c.landed << QString() << false;
        if (qstrcmp(write, "delete") != 0)
            QTest::addRow("%s, duplicate e-mail", write)
                << write << QStringList() << "taken" << "refused" << false << QString() << false;
    }
    // The first try's outcome unknown (every row below), and then: made again while reads are
    // still unanswered, or the row changed elsewhere meanwhile.
    struct Unknown {
        const char *name;
        const char *write;
        QStringList faults;
        bool landed;
        const char *repeat;
        bool changedElsewhere;
    };
    const QStringList lostUnanswered{"write lost", "read dropped"};
    const QStringList lostRefusedUnanswered{"write lost", "write 500", "read dropped"};
    const Unknown unknown[] = {
        // Made again: an add meets its own rows and cannot read them back (still unknown), an
        // edit is not sent (it writes the whole record, and the copy it is built on may lack the
        // first: with the look-up unanswered it is not carried out), and a delete finds the
        // account gone, which is done.
        {"add, outcome unknown, added again meanwhile", "add", lostUnanswered, true, "unknown", false},
        {"edit, outcome unknown, saved again meanwhile", "edit", lostUnanswered, true, "failed", false},
        {"delete, outcome unknown, deleted again meanwhile", "delete", lostUnanswered, true, "done", false},
        {"delete, connection dropped, read-back unanswered, deleted again meanwhile", "delete",
         {"write dropped", "read dropped"}, false, "done", false},
        // Made again and refused (HTTP 500): the first try is still followed up, and what it did
        // is settled once the server answers (a landed add sends its welcome mail, a landed
        // delete its notice, the list shows a landed edit). The edit is not even sent.
        {"add, outcome unknown, added again meanwhile, refused", "add", lostRefusedUnanswered, true, "error", false},
        {"edit, outcome unknown, saved again meanwhile, refused", "edit", lostRefusedUnanswered, true, "failed", false},
        {"delete, outcome unknown, deleted again meanwhile, refused", "delete", lostRefusedUnanswered, true, "error",
         false},
        // Landed, then changed on the server by someone else before the server answers reads
        // again: the add is still its own (its log-in row), and its welcome mail goes.
        {"add, outcome unknown, changed elsewhere meanwhile", "add", lostUnanswered, true, nullptr, true},
    };
    for (const Unknown &u : unknown) {
        QTest::newRow(u.name) << QString::fromLatin1(u.write) << u.faults << "new" << "unknown" << u.landed
                              << QString::fromLatin1(u.repeat) << u.changedElsewhere;
    }
}

void vlAddLeftoverDeleteRows()
{
    QTest::addColumn<bool>("rowGone");
    QTest::newRow("both rows gone: found gone, picture deleted") << true;
    // The neighbour case: the account row left behind alone is taken by the delete as usual.
    QTest::newRow("account row left alone: deleted whole, no mail") << false;
}

namespace vl_account_write_table {

void armFaults(const QStringList &faults, const QString &writeOperation, const QString &readOperation)
{
    for (const QString &fault : faults) {
        const QStringList parts = fault.split(QLatin1Char(' '));
        if (parts.size() != 2)
            throw std::invalid_argument("a fault is \"<write|read> <step>\": " + fault.toStdString());
        const bool read = parts[0] == QLatin1String("read");
        if (!read && parts[0] != QLatin1String("write"))
            throw std::invalid_argument("a fault is aimed at the write or the read: " + fault.toStdString());
        VLTestFault armed;
        armed.operationName = read ? readOperation : writeOperation;
        const QString &step = parts[1];
        if (step == QLatin1String("ok")) {
            // Answered as usual; a fault after it for the same operation waits for the next one.
        } else if (step == QLatin1String("lost")) {
            armed.dropAnswer = true;
        } else if (step == QLatin1String("dropped")) {
            armed.drop = true;
        } else if (step == QLatin1String("error")) {
            armed.status = 200;
            armed.body = QByteArrayLiteral(
                R"({"errors":[{"extensions":{"path":"$","code":"unexpected"},"message":"database query error"}]})");
        } else {
            bool number = false;
            armed.status = step.toInt(&number);
            if (!number)
                throw std::invalid_argument("unknown step: " + step.toStdString());
        }
        // A read's fault holds for every read until the faults are cleared.
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), read ? 1000 : 1, armed);
    }
}

VLWriteOutcome outcomeNamed(const QString &name)
{
    if (name == QLatin1String("done"))
        return VLWriteOutcome::Done;
    if (name == QLatin1String("unknown"))
        return VLWriteOutcome::Unknown;
    if (name == QLatin1String("failed"))
        return VLWriteOutcome::Failed;
    if (name == QLatin1String("error"))
        return VLWriteOutcome::ServerError;
    if (name == QLatin1String("refused"))
        return VLWriteOutcome::Refused;
    throw std::invalid_argument("unknown outcome: " + name.toStdString());
}

QStringList messageKeys(const VLRecordingUserMessages &messages)
{
    QStringList keys;
    for (const VLRecordingUserMessages::Entry &entry : messages.entries()) {
        if (entry.kind == VLRecordingUserMessages::Kind::Message)
            keys << entry.messageKey;
    }
    return keys;
}

QString toldAfter(const QString &write, const QString &outcome)
{
    const bool remove = write == QLatin1String("delete");
    if (outcome == QLatin1String("unknown"))
        return remove ? VLSharedTexts::deleteUnknown() : VLSharedTexts::saveUnknown();
    if (outcome == QLatin1String("failed"))
        return remove ? VLSharedTexts::deleteFailed() : VLSharedTexts::saveFailed();
    if (outcome == QLatin1String("error"))
        return remove ? VLSharedTexts::deleteServerError() : VLSharedTexts::saveServerError();
    return QString();
}

int mailsTo(const QString &email)
{
    int n = 0;
    for (const ordered_json &mail : vl_backend_rows::mails())
        n += vl_backend_rows::text(mail["mailto"]) == email ? 1 : 0;
    return n;
}

QString passwordOf(const ordered_json &row)
{
    return VLPassHash::decrypt(vl_backend_rows::text(row["password"])).value_or(QString());
}

} // namespace vl_account_write_table
