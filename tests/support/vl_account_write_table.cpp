#include "support/vl_account_write_table.h"

#include <stdexcept>

using nlohmann::ordered_json;

void vlAddAccountWriteRows()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("landed");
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
            QTest::addRow("%s, %s", write, c.name) << write << c.faults << "new" << c.outcome << c.landed;
        if (qstrcmp(write, "delete") != 0)
            QTest::addRow("%s, duplicate e-mail", write) << write << QStringList() << "taken" << "refused" << false;
    }
    // The log-in row's own operations answering badly: no account write sends them apart from
    // its account row, so these faults reach nothing and the write holds whole.
    QTest::addRow("add, HTTP 500, a log-in row's take-back and look-up unanswered")
        << "add" << QStringList{"write 500", "deleteAuth dropped", "findAuth dropped"} << "new" << "error" << false;
    QTest::addRow("edit, HTTP 500, a log-in row's set-back refused")
        << "edit" << QStringList{"editAuth ok", "write 500", "editAuth 500"} << "new" << "error" << false;
    QTest::addRow("edit, a log-in update's answer lost, its look-up unanswered")
        << "edit" << QStringList{"editAuth lost", "findAuth dropped"} << "new" << "done" << true;
}

namespace vl_account_write_table {

void armFaults(const QStringList &faults, const QString &writeOperation, const QString &readOperation)
{
    for (const QString &fault : faults) {
        const QStringList parts = fault.split(QLatin1Char(' '));
        if (parts.size() != 2)
            throw std::invalid_argument("a fault is \"<write|read|operation> <step>\": " + fault.toStdString());
        const bool read = parts[0] == QLatin1String("read");
        VLTestFault armed;
        armed.operationName = read ? readOperation : parts[0] == QLatin1String("write") ? writeOperation : parts[0];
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
        // A read's fault holds for every read of the try.
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), read ? 100 : 1, armed);
    }
}

VLWriteOutcome outcomeNamed(const QString &name)
{
    if (name == QLatin1String("done"))
        return VLWriteOutcome::Done;
    if (name == QLatin1String("unknown") || name == QLatin1String("failed"))
        return VLWriteOutcome::Failed;
    if (name == QLatin1String("error"))
        return VLWriteOutcome::ServerError;
    if (name == QLatin1String("refused"))
        return VLWriteOutcome::Refused;
    throw std::invalid_argument("unknown outcome: " + name.toStdString());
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
