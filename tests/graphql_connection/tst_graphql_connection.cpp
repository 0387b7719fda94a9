// The GraphQL connection against the local backend: the request it sends and how every kind
// of answer ends.
#include "repositories/api/hasura/vl_graphql_error.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_json_row_splitter.h"
#include "support/vl_log_capture.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QtTest>

#include <optional>

using nlohmann::ordered_json;

// Lets an error kind be held in a QVariant, which the "kind" column of the answers table and its
// QFETCH depend on.
Q_DECLARE_METATYPE(VLGraphQLError::Kind)

namespace {

// Starts with blanks and a line break on purpose: requestAsReceived checks that they are not sent.
// It asks for email before uuid, and ordered_json compares members in order, so the expected rows
// have email first although the fixture writes uuid first.
const QString kAuthQuery = QStringLiteral(
    "    \n    query authQuery($email: String!) {\n      auth(where: {email: {_eq: $email}}) {\n"
    "        email\n        uuid\n      }\n    }\n");

// How one call ended. While ok is false, kind and message describe the error; after a success they
// keep their defaults and say nothing.
struct Outcome {
    bool ok = false;
    ordered_json data;
    VLGraphQLError::Kind kind = VLGraphQLError::Kind::Request;
    QString message;
};

// Turns a thrown VLGraphQLError into a plain value, so the test functions can compare it. The
// QtTest macros leave by a plain return, which a coroutine does not allow, so the checks have to
// stay outside. Another type of exception is not caught here and goes on to whoever waits for the
// task.
QCoro::Task<Outcome> capture(QCoro::Task<ordered_json> call)
{
    Outcome o;
    try {
        // When this throws, the next line is skipped, so ok stays false and data stays null.
        o.data = co_await std::move(call);
        o.ok = true;
    } catch (const VLGraphQLError &e) {
        o.kind = e.kind();
        o.message = e.message();
    }
    co_return o;
}

// Runs one call to its end. Tests that need two calls under way at once use capture and vlWaitFor
// separately instead.
Outcome await(QCoro::Task<ordered_json> call)
{
    return vlWaitFor(capture(std::move(call)));
}

// A full row, with more members than kAuthQuery selects, so an answer holding just email and uuid
// shows that the selection was respected.
ordered_json authRow(const std::string &uuid, const std::string &email)
{
    return {{"uuid", uuid}, {"company_uuid", "company_1"}, {"email", email}, {"password", "x"}, {"type", "user"}};
}

} // namespace

// QtTest runs each private slot without a "_data" ending as a test, once per row of the matching
// "_data" slot where there is one. Around each run, init prepares the backend and starts a log
// capture, and cleanup ends it. Most of the connection's answers go through checkAnswer, while the
// splitter tests feed VLJsonRowSplitter directly and need no request.
class TestGraphqlConnection : public QObject {
    Q_OBJECT

private:
    // Every log line of a test function, so it can prove a secret never reaches one.
    std::optional<VLLogCapture> m_log;

private slots:
    // A failure here makes QtTest skip all the tests, so none of them has to check that the
    // backend is running.
    void initTestCase()
    {
        QVERIFY2(VLTestBackend::instance().ensureStarted(), qPrintable(VLTestBackend::instance().errorString()));
    }

    // Runs before each data row too, not just once per test function. The exact request counts in
    // the tests depend on that, and so do the tests that call VLBuildSettings::setCurrent without
    // putting the old settings back.
    void init()
    {
        VLTestBackend::instance().install();
        VLTestBackend::instance().reset();
        VLTestBackend::instance().loadFixture(
            {{"auth", {authRow("auth_a", "a@velmora.test"), authRow("auth_b", "b@velmora.test")}}});
        m_log.emplace();
    }

    // QtTest calls this after a failed test as well, so the capture ends even when a check
    // returned early.
    void cleanup()
    {
        m_log.reset();
    }

    // The first five columns say what the backend does to the request and how long the client
    // waits; the last three say how the call must end. A timeoutMs of 0 keeps the configured
    // timeout.
    void answers_data()
    {
        QTest::addColumn<QVariant>("status");   // invalid: no injected status
        QTest::addColumn<QVariant>("body");     // invalid: no injected body
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<VLGraphQLError::Kind>("kind");
        QTest::addColumn<QString>("message");   // exact, or the beginning when it ends with ": "

        using K = VLGraphQLError::Kind;
        // A default QVariant is invalid, which checkAnswer reads as "do not inject". An empty
        // QByteArray in a QVariant is still valid, so the "empty body" row really does inject an
        // empty body.
        const QVariant none;
        // For rows that succeed, the kind and message are placeholders: checkAnswer compares them
        // only after a failure.
        QTest::newRow("200 with data") << none << none << 0 << false << 0 << true << K::Request << QString();
        QTest::newRow("401") << QVariant(401) << none << 0 << false << 0 << false << K::Connection
                             << QStringLiteral("the server answered HTTP 401");
        // The status decides before the body does: a well-formed data body does not turn a 500
        // into a success, and in the next row a body that is not JSON does not turn it into a
        // Datasource error.
        QTest::newRow("500 with a data body")
            << QVariant(500) << QVariant(QByteArray(R"({"data":{"auth":[]}})")) << 0 << false << 0 << false
            << K::Connection << QStringLiteral("the server answered HTTP 500");
        QTest::newRow("500 not JSON") << QVariant(500) << QVariant(QByteArray("<html>down</html>")) << 0 << false << 0
                                      << false << K::Connection << QStringLiteral("the server answered HTTP 500");
        QTest::newRow("errors with a message")
            << none << QVariant(QByteArray(R"({"errors":[{"message":"x"}]})")) << 0 << false << 0 << false
            << K::Request << QStringLiteral("x");
        // An error entry without a message still fails the call, with an empty message.
        QTest::newRow("errors without a message") << none << QVariant(QByteArray(R"({"errors":[{}]})")) << 0 << false
                                                  << 0 << false << K::Request << QString();
        // Data beside errors is not handed over as a partial success; the call fails with the
        // error's message.
        QTest::newRow("data and errors")
            << none << QVariant(QByteArray(R"({"data":{"auth":[]},"errors":[{"message":"both"}]})")) << 0 << false
            << 0 << false << K::Request << QStringLiteral("both");
        QTest::newRow("body not JSON") << none << QVariant(QByteArray("<html>oops</html>")) << 0 << false << 0 << false
                                       << K::Datasource << QStringLiteral("DatasourceError: ");
        QTest::newRow("empty body") << none << QVariant(QByteArray("")) << 0 << false << 0 << false << K::Datasource
                                    << QStringLiteral("DatasourceError: ");
        // The first row is well formed and the second is not. Read row by row, the first may
        // already have been handed out, yet the call as a whole must still fail.
        QTest::newRow("a row not JSON")
            << none << QVariant(QByteArray(R"({"data":{"auth":[{"uuid":"a"},{"uuid":}]}})")) << 0 << false << 0 << false
            << K::Datasource << QStringLiteral("DatasourceError: ");
        QTest::newRow("cut off in a row")
            << none << QVariant(QByteArray(R"({"data":{"auth":[{"uuid":"a"},{"uuid":"b")")) << 0 << false << 0 << false
            << K::Datasource << QStringLiteral("DatasourceError: ");
        // Read row by row, these end as a parse of the whole answer does.
        const QByteArray row = R"({"email":"a@velmora.test","uuid":"auth_a"})";
        QTest::newRow("escaped keys") << none << QVariant(QByteArray("{\"d\\u0061ta\":{\"au\\u0074h\":[" + row + "]}}"))
                                      << 0 << false << 0 << true << K::Request << QString();
        // The later of two equal keys wins, as in a whole parse. Read by rows, x and y have been
        // handed out before the second list starts, so the callback that clears the rows has to
        // run in between.
        QTest::newRow("the list written twice")
            << none << QVariant(QByteArray(R"({"data":{"auth":[{"uuid":"x"},{"uuid":"y"}],"auth":[)" + row + "]}}"))
            << 0 << false << 0 << true << K::Request << QString();
        // Here the whole outer object is replaced, so row x must go although its list was written
        // only once inside its own "data".
        QTest::newRow("data written twice")
            << none << QVariant(QByteArray(R"({"data":{"auth":[{"uuid":"x"}]},"data":{"auth":[)" + row + "]}}")) << 0 << false << 0
            << true << K::Request << QString();
        // The length 14 is needed because the text begins with a NUL: without it QByteArray would
        // stop there and add nothing, and the answer would merely be cut off.
        QTest::newRow("a NUL after a row")
            << none << QVariant(QByteArray(R"({"data":{"auth":[)" + row + QByteArray("\0 not JSON ]}}", 14))) << 0
            << false << 0 << false << K::Datasource << QStringLiteral("DatasourceError: ");
        QTest::newRow("JSON but no object") << none << QVariant(QByteArray("[1,2]")) << 0 << false << 0 << false
                                            << K::Datasource << QStringLiteral("DatasourceError: ");
        QTest::newRow("dropped connection") << none << none << 0 << true << 0 << false << K::Datasource
                                            << QStringLiteral("DatasourceError: ");
        // The backend holds the answer for 5000 ms while the client gives up after 400 ms, so the
        // timeout comes first by a wide margin.
        QTest::newRow("hang past the timeout") << none << none << 5000 << false << 400 << false << K::Datasource
                                               << QStringLiteral("DatasourceError: ");
        QTest::newRow("slow but in time") << none << none << 300 << false << 10000 << true << K::Request << QString();
    }

    void answers() { checkAnswer(false); }
    // The same table serves both ways of reading, which is what holds queryRows to the same
    // endings as query.
    void answersReadByRows_data() { answers_data(); }
    void answersReadByRows() { checkAnswer(true); }

    // A GraphQL answer cut into pieces anywhere (inside a string, between a backslash and what it
    // escapes, between a row and its comma) gives the same rows and the same rest.
    void rowsCutAnywhere_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("rows"); // the rows handed out, as one JSON list
        // The answer without its rows: a 0 stands in the place of each row handed out, so a list
        // of five leaves [0,0,0,0,0].
        QTest::addColumn<QByteArray>("rest");

        // The first row has a comma, brackets, an escaped quote and an escaped backslash inside
        // strings, none of which may end it. The second has its own data.customer, which must stay
        // part of the row. Strings, null and numbers count as rows too, which makes five.
        QTest::newRow("rows with hard strings")
            << QByteArray(" { \"data\" : { \"customer\" : [ {\"uuid\":\"a,]}\\\"\\\\\",\"n\":[1,{\"x\":\"]\"}]} , "
                          "{\"uuid\":\"b\",\"data\":{\"customer\":[9]}} ,\"c\", null, 12 ] } } ")
            << QByteArray("[{\"uuid\":\"a,]}\\\"\\\\\",\"n\":[1,{\"x\":\"]\"}]},{\"uuid\":\"b\",\"data\":{\"customer\":[9]}},\"c\",null,12]")
            << QByteArray(R"({"data":{"customer":[0,0,0,0,0]}})");
        QTest::newRow("empty list") << QByteArray(R"({"data":{"customer":[]}})") << QByteArray("[]")
                                    << QByteArray(R"({"data":{"customer":[]}})");
        // Just the named list is taken apart; the role list beside it stays whole in the rest.
        QTest::newRow("another list beside") << QByteArray(R"({"data":{"role":[{"uuid":"r"}],"customer":[{"uuid":"c"}]}})")
                                             << QByteArray(R"([{"uuid":"c"}])")
                                             << QByteArray(R"({"data":{"role":[{"uuid":"r"}],"customer":[0]}})");
        // The path counts from the top of the answer. Under "x" the same two keys are ordinary
        // content, so no row is handed out and the rest equals the answer.
        QTest::newRow("the key deeper down") << QByteArray(R"({"x":{"data":{"customer":[{"uuid":"c"}]}}})")
                                             << QByteArray("[]")
                                             << QByteArray(R"({"x":{"data":{"customer":[{"uuid":"c"}]}}})");
        // The first key contains an escaped quote and is not "customer", so its list stays as it
        // is.
        QTest::newRow("an escaped key") << QByteArray("{\"data\":{\"custom\\\"er\":[1],\"customer\":[2]}}")
                                        << QByteArray("[2]") << QByteArray("{\"data\":{\"custom\\\"er\":[1],\"customer\":[0]}}");
        QTest::newRow("errors") << QByteArray(R"({"errors":[{"message":"no"}]})") << QByteArray("[]")
                                << QByteArray(R"({"errors":[{"message":"no"}]})");
    }

    void rowsCutAnywhere()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, rest);
        // Pieces of one byte cut at every possible place, and answer.size() gives the whole answer
        // in one go. The sizes between move the cuts to different offsets.
        for (qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), answer.size()}) {
            ordered_json got = ordered_json::array();
            VLJsonRowSplitter splitter("customer", [&](std::string_view row) { got.push_back(ordered_json::parse(row)); });
            // The last piece may be shorter: the 24 bytes of the empty-list answer go in as 7, 7,
            // 7 and 3.
            for (qsizetype at = 0; at < answer.size(); at += piece)
                splitter.feed(std::string_view(answer.constData() + at, std::size_t(std::min(piece, answer.size() - at))));
            QCOMPARE(got, ordered_json::parse(rows.constData()));
            // Taken only after the last piece has been fed, since the rest is complete only then.
            QCOMPARE(splitter.takeRest(), ordered_json::parse(rest.constData()));
        }
    }

    // An answer read row by row as its pieces arrive ends exactly as a parse of the whole answer:
    // the same failure, or the same rows.
    void rowsEndAsAWholeParse_data()
    {
        // There is no column for the expected result: the test works it out by parsing the whole
        // answer, so a new row needs just the text.
        QTest::addColumn<QByteArray>("answer");
        // A QByteArray made from a C string ends at the first NUL, so the NUL is put in as a
        // separate one-byte array.
        const auto nul = [](const char *before, const char *after) {
            return QByteArray(before) + QByteArray(1, '\0') + QByteArray(after);
        };
        QTest::newRow("escaped data key") << QByteArray("{\"d\\u0061ta\":{\"customer\":[{\"uuid\":\"a\"},{\"uuid\":\"b\"}]}}");
        QTest::newRow("escaped list key") << QByteArray("{\"data\":{\"cust\\u006fmer\":[{\"uuid\":\"a\"}]}}");
        // \x is not an escape that JSON knows, so the whole parse refuses this answer and the
        // splitter has to refuse it too.
        QTest::newRow("a key escaped wrongly") << QByteArray("{\"d\\xata\":{\"customer\":[{\"uuid\":\"a\"}]}}");
        QTest::newRow("NUL after a row") << nul(R"({"data":{"customer":[{"uuid":"a"})", R"( not JSON ]}})");
        QTest::newRow("NUL inside a row") << nul(R"({"data":{"customer":[{"uuid":)", R"("a"}]}})");
        QTest::newRow("NUL inside a string") << nul(R"({"data":{"customer":[{"uuid":"a)", R"(b"}]}})");
        QTest::newRow("NUL after the answer") << nul(R"({"data":{"customer":[]}})", R"({"data":{"customer":[{"uuid":"x"}]}})");
        QTest::newRow("the list written twice")
            << QByteArray(R"({"data":{"customer":[{"uuid":"a"},{"uuid":"b"}],"customer":[{"uuid":"c"}]}})");
        // The second list has no row that could push out the first one's, so row a must be dropped
        // when the list starts again, not when a new row arrives.
        QTest::newRow("the list written twice, then empty") << QByteArray(R"({"data":{"customer":[{"uuid":"a"}],"customer":[]}})");
        // The second value is no list at all, so the ending is "no list" and the row already read
        // must not count.
        QTest::newRow("the list written twice, then no list")
            << QByteArray(R"({"data":{"customer":[{"uuid":"a"}],"customer":null}})");
        QTest::newRow("data written twice")
            << QByteArray("{\"data\":{\"customer\":[{\"uuid\":\"a\"}]},\"d\\u0061ta\":{\"x\":1,\"customer\":[{\"uuid\":\"b\"}]}}");
        // nlohmann skips a byte order mark at the start of a text. A row parsed on its own could
        // therefore pass with one, while inside the whole answer the same bytes are an error.
        QTest::newRow("a byte order mark before a row") << QByteArray("{\"data\":{\"customer\":[\xEF\xBB\xBF{\"uuid\":\"a\"}]}}");
        QTest::newRow("text after a row") << QByteArray(R"({"data":{"customer":[{"uuid":"a"} x]}})");
        QTest::newRow("a second answer") << QByteArray(R"({"data":{"customer":[]}}{"data":{"customer":[{"uuid":"x"}]}})");
        // The rows are readable, but endOf looks for errors first, so both ways must end as
        // "errors".
        QTest::newRow("rows and errors") << QByteArray(R"({"data":{"customer":[{"uuid":"a"}]},"errors":[{"message":"no"}]})");
    }

    void rowsEndAsAWholeParse()
    {
        QFETCH(QByteArray, answer);
        ordered_json whole;
        try {
            // The iterator range takes in the bytes after a NUL; parsing constData() would lose
            // them.
            whole = ordered_json::parse(answer.cbegin(), answer.cend());
        } catch (const ordered_json::exception &) {
            // A JSON string marks the failure. The is_string check below can rely on it because no
            // answer in the table is a bare string.
            whole = "not JSON";
        }
        const ordered_json expected = whole.is_string() ? whole : endOf(whole);
        for (qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), answer.size()}) {
            ordered_json rows = ordered_json::array();
            ordered_json got;
            try {
                // The second callback empties the rows when the list is written again, so what
                // remains belongs to the last list.
                VLJsonRowSplitter splitter(
                    "customer", [&](std::string_view row) { rows.push_back(ordered_json::parse(row)); },
                    [&] { rows = ordered_json::array(); });
                for (qsizetype at = 0; at < answer.size(); at += piece)
                    splitter.feed(std::string_view(answer.constData() + at, std::size_t(std::min(piece, answer.size() - at))));
                // The list in the rest holds only zeros, so the rows collected by the callback are
                // passed along to take its place.
                got = endOf(splitter.takeRest(), rows);
            } catch (const ordered_json::exception &) {
                got = "not JSON";
            } catch (const VLGraphQLError &) {
                // No expected value has this text, so a VLGraphQLError from the splitter fails the
                // comparison below instead of escaping the loop.
                got = "rows not as written";
            }
            // The two dumps go into one arg call, so a percent sign and digit inside the first
            // JSON text is not taken for the place of the second.
            QVERIFY2(got == expected, qPrintable(QStringLiteral("in pieces of %1: %2, whole: %3")
                                                     .arg(piece)
                                                     .arg(QString::fromStdString(got.dump()), QString::fromStdString(expected.dump()))));
        }
    }

private:
    // How a read of the list "customer" ends on an answer: with the rows read, or else the list's own.
    static ordered_json endOf(const ordered_json &answer, const std::optional<ordered_json> &rows = std::nullopt)
    {
        if (!answer.is_object())
            return "not an object";
        // Comes before the look at data, so an answer with both rows and errors counts as failed.
        if (answer.contains("errors"))
            return "errors";
        const auto data = answer.find("data");
        if (data == answer.end() || !data->is_object() || !data->contains("customer") || !(*data)["customer"].is_array())
            return "no list";
        return {{"rows", rows ? *rows : (*data)["customer"]}};
    }

    // Runs one row of the answers table through query or, with byRows, through queryRows. Both
    // must agree on success, error kind and message; only the shape of the data differs.
    void checkAnswer(bool byRows)
    {
        QFETCH(QVariant, status);
        QFETCH(QVariant, body);
        QFETCH(int, delayMs);
        QFETCH(bool, drop);
        QFETCH(int, timeoutMs);
        QFETCH(bool, ok);
        QFETCH(VLGraphQLError::Kind, kind);
        QFETCH(QString, message);

        auto &backend = VLTestBackend::instance();
        // Has to happen before the connection is made and used below, so that the call runs with
        // the short timeout.
        if (timeoutMs > 0) {
            VLBuildSettings settings = backend.buildSettings();
            settings.graphqlTimeoutMs = timeoutMs;
            VLBuildSettings::setCurrent(settings);
        }
        VLTestFault fault;
        if (status.isValid())
            fault.status = status.toInt();
        if (body.isValid())
            fault.body = body.toByteArray();
        fault.delayMs = delayMs;
        fault.drop = drop;
        // A row that changes nothing injects no fault, so "200 with data" gets the backend's real
        // answer.
        if (status.isValid() || body.isValid() || delayMs > 0 || drop)
            backend.injectFault(QStringLiteral("graphql"), 1, fault);

        VLHasuraConnection connection;
        // Both callbacks hold a share of the list, so it stays alive as long as either of them
        // does.
        auto rows = std::make_shared<std::vector<ordered_json>>();
        const Outcome o = await(byRows ? connection.queryRows(kAuthQuery, {{"email", "a@velmora.test"}}, "auth",
                                                              [rows](std::string_view row) {
                                                                  rows->push_back(ordered_json::parse(row));
                                                              },
                                                              [rows] { rows->clear(); })
                                       : connection.query(kAuthQuery, {{"email", "a@velmora.test"}}));

        QCOMPARE(o.ok, ok);
        const ordered_json row = ordered_json::parse(R"({"email":"a@velmora.test","uuid":"auth_a"})");
        // By rows, the data keeps a 0 where the single row was and the row itself came through the
        // callback; the plain query has the row in place.
        if (ok && byRows) {
            QCOMPARE(o.data, ordered_json::parse(R"({"data":{"auth":[0]}})"));
            QCOMPARE(*rows, std::vector<ordered_json>{row});
        } else if (ok) {
            QCOMPARE(o.data, ordered_json({{"data", {{"auth", {row}}}}}));
        } else {
            QCOMPARE(o.kind, kind);
            // An ending of ": " marks a prefix whose remainder varies. The size check demands some
            // text after it, so a bare "DatasourceError: " would fail.
            if (message.endsWith(QStringLiteral(": ")))
                QVERIFY2(o.message.startsWith(message) && o.message.size() > message.size(), qPrintable(o.message));
            else
                QCOMPARE(o.message, message);
        }
        // The call reached the server exactly once (no hidden retry).
        QCOMPARE(backend.graphqlRequests().size(), size_t(1));

        // Checked for each row of the table, failures included, since error texts and log lines
        // are where request details could slip out.
        const QString secret = backend.adminSecret();
        QVERIFY(!o.message.contains(secret));
        QVERIFY2(!m_log->contains(secret), "a log line carries the admin secret");
    }

private slots:
    void requestAsReceived()
    {
        VLHasuraConnection connection;
        const Outcome o = await(connection.query(kAuthQuery, {{"email", "a"}}));
        QVERIFY(o.ok);

        const ordered_json requests = VLTestBackend::instance().graphqlRequests();
        QCOMPARE(requests.size(), size_t(1));
        const ordered_json &r = requests[0];
        QCOMPARE(r["method"], "POST");
        // The backend records a verdict on the secret; wrongAdminSecret shows the other two,
        // "wrong" and "missing".
        QCOMPARE(r["adminSecret"], "matched");
        QCOMPARE(r["headers"]["content-type"], "application/json");
        QCOMPARE(r["headers"]["accept"], "application/json");

        // The raw text, decoded keeping member order: "query", "variables", "headers".
        const ordered_json body = ordered_json::parse(r["raw"].get<std::string>());
        std::vector<std::string> members;
        for (auto it = body.begin(); it != body.end(); ++it)
            members.push_back(it.key());
        // The extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(members, (std::vector<std::string>{"query", "variables", "headers"}));
        QCOMPARE(body["variables"], ordered_json({{"email", "a"}}));
        // "headers" is sent as an explicit null; the member list above has already shown that it
        // is present.
        QVERIFY(body["headers"].is_null());
        // The leading blanks and line break are gone; the rest is sent as written.
        const QString sent = QString::fromStdString(body["query"].get<std::string>());
        // Only the start is trimmed: the expected text runs from the first "query" to the end,
        // with its inner indentation and final line break.
        QCOMPARE(sent, kAuthQuery.mid(kAuthQuery.indexOf(QStringLiteral("query"))));
        QVERIFY(!QString::fromStdString(r["raw"].get<std::string>()).contains(VLTestBackend::instance().adminSecret()));
    }

    void mutationReachesTheServer()
    {
        VLHasuraConnection connection;
        const Outcome o = await(connection.mutation(
            QStringLiteral("\n  mutation deleteAuth($uuid: String) {\n delete_auth(where: {uuid: {_eq: $uuid}}) { returning { uuid } } }"),
            {{"uuid", "auth_b"}}));
        QVERIFY(o.ok);
        QCOMPARE(o.data, ordered_json::parse(R"({"data":{"delete_auth":{"returning":[{"uuid":"auth_b"}]}}})"));
        // Looks at the table itself, so the test does not rest on the answer alone: of two rows,
        // one is left.
        QCOMPARE(VLTestBackend::instance().tables()["auth"].size(), size_t(1));
    }

    void wrongOperationKindSendsNothing_data()
    {
        QTest::addColumn<bool>("asMutation");
        QTest::addColumn<QString>("document");
        QTest::newRow("query document to mutation") << true << kAuthQuery;
        QTest::newRow("mutation document to query")
            << false << QStringLiteral("  mutation m { delete_auth(where: {}) { affected_rows } }");
        // The short form without a keyword is valid GraphQL, but the connection refuses it, so
        // documents have to name their operation.
        QTest::newRow("anonymous query to query") << false << QStringLiteral("{ auth { uuid } }");
        QTest::newRow("empty document") << false << QString();
    }

    void wrongOperationKindSendsNothing()
    {
        QFETCH(bool, asMutation);
        QFETCH(QString, document);
        VLHasuraConnection connection;
        const Outcome o = await(asMutation ? connection.mutation(document, {{"email", "a"}})
                                           : connection.query(document, ordered_json::object()));
        QVERIFY(!o.ok);
        QCOMPARE(o.kind, VLGraphQLError::Kind::Document);
        // No request and an unchanged table show that the document was refused before anything was
        // sent.
        QCOMPARE(VLTestBackend::instance().graphqlRequests().size(), size_t(0));
        QCOMPARE(VLTestBackend::instance().tables()["auth"].size(), size_t(2));
    }

    void overlappingCallsGetTheirOwnAnswers()
    {
        // The first request to arrive is held back, so the answers come in the other order.
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, {.delayMs = 400});
        VLHasuraConnection connection;
        // QCoro tasks start running when they are called, so both calls are under way before the
        // first wait below.
        auto first = capture(connection.query(kAuthQuery, {{"email", "a@velmora.test"}}));
        auto second = capture(connection.query(kAuthQuery, {{"email", "b@velmora.test"}}));
        const Outcome a = vlWaitFor(std::move(first));
        const Outcome b = vlWaitFor(std::move(second));
        QVERIFY(a.ok);
        QVERIFY(b.ok);
        // Each call asked for a different email, so answers matched by order of arrival would show
        // up here as swapped uuids.
        QCOMPARE(a.data["data"]["auth"][0]["uuid"], "auth_a");
        QCOMPARE(b.data["data"]["auth"][0]["uuid"], "auth_b");
        QCOMPARE(VLTestBackend::instance().graphqlRequests().size(), size_t(2));
    }

    void wrongAdminSecret_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("state");
        QTest::newRow("wrong") << QStringLiteral("not-the-secret-0123456789")
                               << QStringLiteral("invalid x-hasura-admin-secret/x-hasura-access-key") << QStringLiteral("wrong");
        // An empty header value is not sent at all.
        QTest::newRow("empty") << QString()
                               << QStringLiteral("x-hasura-admin-secret/x-hasura-access-key required, but not found")
                               << QStringLiteral("missing");
    }

    void wrongAdminSecret()
    {
        QFETCH(QString, secret);
        QFETCH(QString, message);
        QFETCH(QString, state);
        VLBuildSettings settings = VLTestBackend::instance().buildSettings();
        settings.hasuraSecret = secret;
        VLBuildSettings::setCurrent(settings);

        VLHasuraConnection connection;
        const Outcome o = await(connection.query(kAuthQuery, {{"email", "a@velmora.test"}}));
        QVERIFY(!o.ok);
        // The refusal comes as a GraphQL error with the server's own message, so its kind is
        // Request, unlike the bare HTTP 401 in the answers table.
        QCOMPARE(o.kind, VLGraphQLError::Kind::Request);
        QCOMPARE(o.message, message);
        QCOMPARE(QString::fromStdString(VLTestBackend::instance().graphqlRequests()[0]["adminSecret"].get<std::string>()), state);
        // Any text contains the empty string, so these checks make sense only for a secret that
        // has characters.
        if (!secret.isEmpty()) {
            QVERIFY(!o.message.contains(secret));
            QVERIFY2(!m_log->contains(secret), "a log line carries the admin secret");
        }
    }

    // Every local user can read a process's command line: the backend's secrets are not on it.
    void backendSecretsStayOffTheCommandLine()
    {
        const VLTestBackend &backend = VLTestBackend::instance();
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(backend.processId()));
        // Where there is no /proc the test is skipped, not failed.
        if (!cmdline.open(QIODevice::ReadOnly))
            QSKIP("no /proc to read a command line from");
        const QByteArray arguments = cmdline.readAll();
        // Shows that the backend's own command line was read; finding no secret in an empty or
        // foreign one would prove nothing.
        QVERIFY(arguments.contains("src/main.js"));
        for (const QString &secret : {backend.adminSecret(), backend.sftpPassword(), VLTestBackend::cipherKeyText()}) {
            QVERIFY(!secret.isEmpty());
            QVERIFY2(!arguments.contains(secret.toUtf8()), "a secret is on the command line");
        }
    }

    void serverErrorsPassTheirMessage()
    {
        VLHasuraConnection connection;
        // A null given to _eq is refused by the server, never taken as "match everything".
        const Outcome o = await(connection.mutation(
            QStringLiteral("mutation deleteAuth($uuid: String) { delete_auth(where: {uuid: {_eq: $uuid}}) { affected_rows } }"),
            {{"uuid", nullptr}}));
        QVERIFY(!o.ok);
        QCOMPARE(o.kind, VLGraphQLError::Kind::Request);
        QCOMPARE(o.message, QStringLiteral("unexpected null value for type \"String\""));
        // Both rows are still there, so the null neither matched everything nor deleted anything.
        QCOMPARE(VLTestBackend::instance().tables()["auth"].size(), size_t(2));

        // A unique clash carries the server's 85-character message.
        const Outcome clash = await(connection.mutation(
            QStringLiteral("mutation addAuth($uuid: String!, $email: String!) {"
                           " insert_auth(objects: {uuid: $uuid, email: $email, password: \"p\", type: \"user\"}) { returning { uuid } } }"),
            {{"uuid", "auth_c"}, {"email", "a@velmora.test"}}));
        // The uuid is new and only the email repeats a fixture row, so the clash can come only
        // from the email constraint.
        QVERIFY(!clash.ok);
        QCOMPARE(clash.message,
                 QStringLiteral("Uniqueness violation. duplicate key value violates unique constraint \"auth_email_key\""));
        QCOMPARE(clash.message.size(), 85);
    }

    // A redirect is an answer whose status is not 200; following it would carry the admin secret
    // header to wherever the answer points.
    void redirectIsNotFollowed_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("302") << 302;
        QTest::newRow("307") << 307;
    }

    void redirectIsNotFollowed()
    {
        QFETCH(int, status);
        auto &backend = VLTestBackend::instance();
        // The location points back to the same backend, so a redirect that was followed would be
        // recorded as a second request and break the count below.
        backend.injectFault(QStringLiteral("graphql"), 1,
                            {.status = status, .body = QByteArray("{}"), .location = QByteArrayLiteral("/v1/graphql?moved")});
        VLHasuraConnection connection;
        const Outcome o = await(connection.query(kAuthQuery, {{"email", "a@velmora.test"}}));
        QVERIFY(!o.ok);
        QCOMPARE(o.kind, VLGraphQLError::Kind::Connection);
        QCOMPARE(o.message, QStringLiteral("the server answered HTTP %1").arg(status));
        QCOMPARE(backend.graphqlRequests().size(), size_t(1));
    }

    void unreachableServer()
    {
        VLBuildSettings settings = VLTestBackend::instance().buildSettings();
        // Port 1 on the local machine is expected to have no listener, so the connection fails
        // without reaching the test backend.
        settings.graphqlEndpoint = QStringLiteral("http://127.0.0.1:1/v1/graphql");
        VLBuildSettings::setCurrent(settings);
        VLHasuraConnection connection;
        const Outcome o = await(connection.query(kAuthQuery, {{"email", "a"}}));
        QVERIFY(!o.ok);
        // A server that cannot be reached ends like a dropped connection or a timeout: without an
        // HTTP status, the kind is Datasource and not Connection.
        QCOMPARE(o.kind, VLGraphQLError::Kind::Datasource);
        QVERIFY2(o.message.startsWith(QStringLiteral("DatasourceError: ")), qPrintable(o.message));
    }
};

// Supplies main, which creates the application object and runs the tests. The moc file is included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestGraphqlConnection)
#include "tst_graphql_connection.moc"
