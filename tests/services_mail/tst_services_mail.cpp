/*
 * Sends account mails to a test relay and checks both what arrives there and what the caller gets
 * back. A test drives either Sendrix directly or VLSMTPRepository, waits for the result with
 * vlWaitFor and then reads the requests that VLTestBackend recorded. The backend is started and
 * installed once, while init resets it before every data row, sets the locale and installs a fresh
 * message recorder, so mails, requests and dialogs can be counted from zero. Faults have to be
 * injected before the send they are meant to hit.
 */
#include "language/vl_translator.h"
#include "platform/vl_build_settings.h"
#include "repositories/api/smtp/vl_smtp_repository.h"
#include "sendrix/sendrix.h"
#include "sendrix/sendrix_error.h"
#include "support/vl_log_capture.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QCoroTask>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using nlohmann::ordered_json;

namespace {

// Keeps the fields as a list of pairs, not as a map, so that a comparison also notices a changed
// order or a field that was sent twice.
QList<QPair<QString, QString>> fieldsOf(const ordered_json &mail)
{
    // The backend records a field as a two-element array of name and value; get<std::string>()
    // throws if either one is not a string.
    QList<QPair<QString, QString>> fields;
    for (const ordered_json &pair : mail["fields"])
        fields << qMakePair(QString::fromStdString(pair[0].get<std::string>()),
                            QString::fromStdString(pair[1].get<std::string>()));
    return fields;
}

// Looks a field up by name for tests that don't care about order. The key must be present, since
// operator[] on a const json object does not add missing keys.
QString formValue(const ordered_json &mail, const char *key)
{
    return QString::fromStdString(mail["form"][key].get<std::string>());
}

// The requests the relay received, mails or not.
int relayRequests()
{
    // Unlike mails(), this also counts requests that ended in a fault, which is what makes an
    // unwanted second attempt visible.
    int count = 0;
    for (const ordered_json &request : VLTestBackend::instance().otherRequests())
        count += request["service"] == "relay" ? 1 : 0;
    return count;
}

} // namespace

class TestServicesMail : public QObject {
    Q_OBJECT

    VLRecordingUserMessages *m_messages = nullptr;

private slots:
    // Runs once, before any data function or test. If the check in here fails, Qt Test runs none
    // of the tests.
    void initTestCase()
    {
        // Moves the standard paths to test locations, so that a run does not touch the settings
        // and data of the user who starts it.
        QStandardPaths::setTestModeEnabled(true);
        VLTestBackend &backend = VLTestBackend::instance();
        QVERIFY2(backend.ensureStarted(), qPrintable(backend.errorString()));
        // Needs the started backend. The tests then take the relay settings from
        // VLBuildSettings::current(), and the expected host, port and user name depend on this
        // call.
        backend.install();
    }

    // Qt Test calls this before every row of a data-driven test too, so no row sees the mails,
    // faults or dialogs of the one before.
    void init()
    {
        VLTestBackend::instance().reset();
        // mailTexts changes the language and does not set it back. The English dialog text
        // expected in relayStatusDecides relies on this line.
        VLTranslator::setLocale(VLLocale{QStringLiteral("en"), QStringLiteral("US")});
        // The pointer is not owned here and is replaced for every row, so a test must not keep it
        // beyond its own run.
        m_messages = &VLRecordingUserMessages::install();
    }

    // The translator is global state, so the locale chosen by the last test is taken out again at
    // the end.
    void cleanupTestCase() { VLTranslator::setLocale(std::nullopt); }

    // The relay receives the fields in its order, each value exactly as given.
    void formArrivesFieldByField_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain") << "secret12"
                               << "ann@example.com"
                               << "Hello Ann";
        // These characters have a meaning in a form body. Sent raw, "p+a&s=s%20" would be read as
        // the password "p a" followed by a field "s"; it has to travel as "p%2Ba%26s%3Ds%2520" to
        // come back unchanged.
        QTest::newRow("plus and ampersand") << "p+a&s=s%20"
                                            << "ann+tag@example.com"
                                            << "Tom & Jerry + 1 = 2";
        // The euro sign does not exist in Latin-1, so this row fails unless the text is encoded as
        // UTF-8, where it becomes the three bytes %E2%82%AC.
        QTest::newRow("umlauts") << "Grüße€"
                                 << "joerg@example.com"
                                 << "Jörg Müller, Straße 5";
        // Line breaks are allowed in the body, while refusedRecipients shows that they are refused
        // in the address.
        QTest::newRow("line breaks in the body") << "pw"
                                                 << "ann@example.com"
                                                 << "line one\r\nline two";
    }
    void formArrivesFieldByField()
    {
        QFETCH(QString, password);
        QFETCH(QString, mailto);
        QFETCH(QString, body);
        // Starts from the installed settings and replaces the password alone, so the other relay
        // fields in the expected list come from the build settings.
        SendrixSettings settings = SendrixSettings::fromBuildSettings(VLBuildSettings::current());
        settings.password = password;
        const Sendrix sendrix(settings);
        SendrixMessage message{mailto, QStringLiteral("Subject & more"), body};

        QVERIFY(vlWaitFor(sendrix.send(message)));

        const ordered_json mails = VLTestBackend::instance().mails();
        QCOMPARE(int(mails.size()), 1);
        const ordered_json &mail = mails[0];
        // Compares the beginning only, because a charset parameter may follow the media type.
        QVERIFY(QString::fromStdString(mail["contentType"].get<std::string>())
                    .startsWith(QStringLiteral("application/x-www-form-urlencoded")));
        // The order is part of the expectation. Every value is text, even the port and the flags,
        // and "html" is sent as the word "null" instead of being left out.
        const QList<QPair<QString, QString>> expected{
            {"host", "smtp.velmora.test"},
            {"username", "mailer@velmora.test"},
            {"password", password},
            {"port", "587"},
            {"name", "Velmora"},
            {"auth", "true"},
            {"secure", "tls"},
            {"mailto", mailto},
            {"subject", "Subject & more"},
            {"body", body},
            {"html", "null"},
        };
        QCOMPARE(fieldsOf(mail), expected);
    }

    // Only 200 is success; any other status fails the welcome mail with one "Oops" dialog.
    void relayStatusDecides_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        QTest::newRow("200") << 200 << true;
        // 201 also counts as success in HTTP, so this row tells a test for exactly 200 from one
        // that accepts the whole 2xx range.
        QTest::newRow("201") << 201 << false;
        QTest::newRow("500") << 500 << false;
    }
    void relayStatusDecides()
    {
        QFETCH(int, status);
        QFETCH(bool, sent);
        VLTestFault fault;
        fault.status = status;
        // The body is the same in all rows, which leaves the status as the only thing that can
        // decide the outcome.
        fault.body = QByteArrayLiteral("{\"any\":\"body\"}");
        // The count of 2 matches the two mails sent below, the welcome mail and the deletion
        // notice.
        VLTestBackend::instance().injectFault(QStringLiteral("relay"), 2, fault);

        VLSMTPRepository repository;
        const std::optional<bool> welcome
            = vlWaitFor(repository.sendEmailCreateAccount(QStringLiteral("ann@example.com"), QStringLiteral("Ann"),
                                                          QStringLiteral("VEL_1234_mora"), QStringLiteral("Client")));
        // Compares the optional as a whole. Used as a condition, an optional holding false would
        // count as true, and the missing value that droppedConnection expects must stay distinct
        // from false.
        QCOMPARE(welcome, std::optional<bool>(sent));
        // The deletion notice reports the same status, but never shows anything.
        QCOMPARE(vlWaitFor(repository.sendEmailDeletedAccount(QStringLiteral("ann@example.com"), QStringLiteral("Ann"),
                                                              QStringLiteral("Client"))),
                 sent);

        if (sent) {
            QVERIFY(m_messages->messages().isEmpty());
        } else {
            // Counted after both mails have failed, so a dialog from the deletion notice would
            // make it 2.
            QCOMPARE(m_messages->messages().size(), 1);
            QCOMPARE(m_messages->messages()[0].first, QStringLiteral("Oops"));
            // "Client" in this sentence is the account type passed to the welcome mail;
            // droppedConnection passes "User" and looks for that word instead.
            QCOMPARE(m_messages->messages()[0].second,
                     QStringLiteral("We were unable to send a welcome email to the new Client, please check your "
                                    "internet connection."));
        }
    }

    // A redirect is a failed send: the form (with the account's password) goes nowhere else.
    void redirectIsNotFollowed()
    {
        VLTestFault fault;
        // Status 307 asks the client to repeat the same method and body at the new address, so
        // following it would post the whole form again.
        fault.status = 307;
        // Points back to the relay itself. The fault covers one request, so a followed redirect
        // would arrive there as an ordinary mail and be seen by the check at the end.
        fault.location = VLTestBackend::instance().buildSettings().relayAddress.toUtf8();
        VLTestBackend::instance().injectFault(QStringLiteral("relay"), 1, fault);

        Sendrix sendrix;
        const SendrixMessage message{QStringLiteral("ann@example.com"), QStringLiteral("Subject"), QStringLiteral("Text")};
        QCOMPARE(vlWaitFor(sendrix.send(message)), false);
        QVERIFY(VLTestBackend::instance().mails().empty());
    }

    // A dropped connection: the welcome mail shows the dialog and gives none, the notice raises.
    // Each mail reaches the relay once: the network layer does not send the form again on a new
    // connection, where it would go through as a second mail.
    void droppedConnection()
    {
        VLTestFault fault;
        fault.drop = true;
        VLTestBackend::instance().injectFault(QStringLiteral("relay"), 1, fault);
        VLSMTPRepository repository;

        // Capturing starts before the first send and lasts to the end of the test, so the log
        // lines of both failures are searched for passwords.
        VLLogCapture log;
        const std::optional<bool> welcome
            = vlWaitFor(repository.sendEmailCreateAccount(QStringLiteral("ann@example.com"), QStringLiteral("Ann"),
                                                          QStringLiteral("VEL_1234_mora"), QStringLiteral("User")));
        // No answer gives an empty optional, whereas an answer with a bad status gives false as in
        // relayStatusDecides.
        QCOMPARE(welcome, std::nullopt);
        QCOMPARE(m_messages->messages().size(), 1);
        QVERIFY(m_messages->messages()[0].second.contains(QStringLiteral("new User,")));

        QCOMPARE(relayRequests(), 1);

        // The first fault was meant for one request and the welcome mail has used it, so the
        // notice needs its own.
        VLTestBackend::instance().injectFault(QStringLiteral("relay"), 1, fault);
        // The error comes out where the task is waited for, so vlWaitFor has to be inside the
        // checked expression.
        QVERIFY_THROWS_EXCEPTION(
            SendrixError,
            vlWaitFor(repository.sendEmailDeletedAccount(QStringLiteral("ann@example.com"), QStringLiteral("Ann"),
                                                         QStringLiteral("User"))));
        // The count goes on from the first mail: one request each makes 2, and a silent retry of
        // the notice would make 3.
        QCOMPARE(relayRequests(), 2);
        QCOMPARE(m_messages->messages().size(), 1);
        // Neither the relay password nor the account's password reaches a log line.
        QVERIFY(!log.all().contains(QStringLiteral("mailpass1234")));
        QVERIFY(!log.all().contains(QStringLiteral("VEL_1234_mora")));
        QVERIFY(VLTestBackend::instance().mails().empty());
    }

    // The texts as sent, in English and in German: the welcome mail translates the account type,
    // the notice keeps it as passed. Values holding "@type" or "@password" stay intact.
    void mailTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typeShown");
        QTest::newRow("en_US") << "en_US"
                               << "User";
        // The German text differs from the key "User", so a welcome mail that skipped the
        // translation would fail in this row.
        QTest::newRow("de_DE") << "de_DE"
                               << "_DE_User";
    }
    void mailTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, typeShown);
        // The whole language code goes into the first part of VLLocale and the second stays empty,
        // unlike the split form used in init.
        VLTranslator::setLocale(VLLocale{language, QString()});
        VLSMTPRepository repository;

        const QString email = QStringLiteral("ann@typeform.com");
        const QString name = QStringLiteral("Ann @password Lee");
        QCOMPARE(vlWaitFor(repository.sendEmailCreateAccount(email, name, QStringLiteral("VEL_4321_mora"),
                                                             QStringLiteral("User"))),
                 std::optional<bool>(true));
        QVERIFY(vlWaitFor(repository.sendEmailDeletedAccount(email, name, QStringLiteral("User"))));

        const ordered_json mails = VLTestBackend::instance().mails();
        // The first mail is waited for before the second starts, so index 0 is the welcome mail
        // and index 1 the notice.
        QCOMPARE(int(mails.size()), 2);
        QCOMPARE(formValue(mails[0], "mailto"), email);
        // The subject is looked up through the translator, so the same line holds for both
        // languages.
        QCOMPARE(formValue(mails[0], "subject"), VLTranslator::get(QStringLiteral("Your new account")));
        // The body is no translation key: only the placeholders change.
        QCOMPARE(formValue(mails[0], "body"),
                 QStringLiteral("Hello Ann @password Lee, welcome to Velmora! Here is your login details as ")
                     + typeShown + QStringLiteral(". Email: ann@typeform.com Password: VEL_4321_mora"));
        QCOMPARE(formValue(mails[1], "subject"), VLTranslator::get(QStringLiteral("Account deleted")));
        // "User" is fixed here and not taken from typeShown, because the notice shows the type
        // untranslated in German as well.
        QCOMPARE(formValue(mails[1], "body"),
                 QStringLiteral("Hi Ann @password Lee! Your User account has been deleted from our platform, if you "
                                "have any questions, please contact your registry provider."));
    }

    // A recipient that is no address, or that carries a line break, never reaches the relay.
    void refusedRecipients_data()
    {
        QTest::addColumn<QString>("mailto");
        // In a mail header the line break would end the recipient line and turn the rest into a
        // Bcc header with a further recipient.
        QTest::newRow("header injection") << "ann@example.com\r\nBcc: all@example.com";
        // A lone line feed at the end is easy to miss, since "$" in a regular expression also
        // matches just before it.
        QTest::newRow("line feed") << "ann@example.com\n";
        QTest::newRow("no address") << "not an address";
        QTest::newRow("empty") << "";
    }
    void refusedRecipients()
    {
        QFETCH(QString, mailto);
        VLSMTPRepository repository;
        // A refused address counts as a failed send, not as a missing answer, and the user still
        // gets the dialog.
        QCOMPARE(vlWaitFor(repository.sendEmailCreateAccount(mailto, QStringLiteral("Ann"),
                                                             QStringLiteral("VEL_1234_mora"), QStringLiteral("User"))),
                 std::optional<bool>(false));
        QCOMPARE(m_messages->messages().size(), 1);
        QVERIFY(!vlWaitFor(repository.sendEmailDeletedAccount(mailto, QStringLiteral("Ann"), QStringLiteral("User"))));
        // Looks at every recorded request and not just at mails, so an attempt that the relay
        // turned down would show up too.
        QVERIFY(VLTestBackend::instance().otherRequests().empty());
    }

    // Mails started one after the other without waiting keep their own fields, and each
    // instance keeps its own relay settings even when the build settings change meanwhile.
    void concurrentMailsKeepTheirFields()
    {
        SendrixSettings other = SendrixSettings::fromBuildSettings(VLBuildSettings::current());
        other.host = QStringLiteral("smtp.other.test");
        VLSMTPRepository first;
        VLSMTPRepository second{Sendrix(other)};

        // Both tasks are held before either is waited for, so the two mails are under way together
        // and shared form data would get mixed up.
        auto a = first.sendEmailCreateAccount(QStringLiteral("ann@example.com"), QStringLiteral("Ann"),
                                              QStringLiteral("VEL_1111_mora"), QStringLiteral("User"));
        auto b = second.sendEmailDeletedAccount(QStringLiteral("bob@example.com"), QStringLiteral("Bob"),
                                                QStringLiteral("Client"));
        // The settings are changed after both repositories were built. "smtp.changed.test" must
        // therefore appear in neither mail.
        const VLBuildSettings saved = VLBuildSettings::current();
        VLBuildSettings changed = saved;
        changed.mailHost = QStringLiteral("smtp.changed.test");
        VLBuildSettings::setCurrent(changed);
        const std::optional<bool> sentA = vlWaitFor(std::move(a));
        const bool sentB = vlWaitFor(std::move(b));
        // Restored before the first comparison, because a failing QCOMPARE leaves the function at
        // once and the changed host would stay in force for later tests.
        VLBuildSettings::setCurrent(saved);
        QCOMPARE(sentA, std::optional<bool>(true));
        QVERIFY(sentB);

        const ordered_json mails = VLTestBackend::instance().mails();
        QCOMPARE(int(mails.size()), 2);
        // Overlapping mails may arrive in either order, so they are found by recipient. The size
        // check above makes sure that there are two, as an insert with the same key would replace
        // the earlier one.
        QHash<QString, ordered_json> byRecipient;
        for (const ordered_json &mail : mails)
            byRecipient.insert(formValue(mail, "mailto"), mail);
        QCOMPARE(formValue(byRecipient["ann@example.com"], "host"), QStringLiteral("smtp.velmora.test"));
        QVERIFY(formValue(byRecipient["ann@example.com"], "body").contains(QStringLiteral("VEL_1111_mora")));
        QCOMPARE(formValue(byRecipient["bob@example.com"], "host"), QStringLiteral("smtp.other.test"));
        QVERIFY(formValue(byRecipient["bob@example.com"], "body").startsWith(QStringLiteral("Hi Bob!")));
    }
};

// Creates main() with an application object, which the network code needs for its event loop. The
// moc file has to be included below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestServicesMail)
#include "tst_services_mail.moc"
