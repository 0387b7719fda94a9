/*
 * Checks the helpers that make and show record values: prefixed ids, random codes and passwords,
 * display numbers, date texts, and the validators for names, passwords and e-mail addresses. Most
 * tests come in pairs, where the slot ending in _data fills a table and the slot of the same name
 * runs once for each row, fetching the columns by name and type. An absent value cannot be told
 * from an empty one in a text column, so some tables carry a "given" flag that the test turns into
 * an optional. The translator's locale is the state the tests share, and cleanup() resets it.
 */
#include "core_tests.h"

#include "language/vl_translator.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_format_uuid.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_input_validator.h"
#include "repositories/others/vl_random_values.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Ties an id function to the prefix its ids must carry; `make` can be a plain pointer because the
// functions are static.
struct IdMaker {
    const char *prefix;
    QString (*make)();
};

// A new id function needs a row here to be tested. The prefix also serves as the name of the data
// row, so it should be unique.
const IdMaker kIdMakers[] = {
    {"auth_", &VLGenerateUuidRepository::authModelUuid},
    {"user_", &VLGenerateUuidRepository::userModelUuid},
    {"client_", &VLGenerateUuidRepository::clientModelUuid},
    {"role_", &VLGenerateUuidRepository::roleModelUuid},
    {"doc_", &VLGenerateUuidRepository::docModelUuid},
    {"cus_", &VLGenerateUuidRepository::customerModelUuid},
    {"cus_address_", &VLGenerateUuidRepository::customerModelAddress},
    {"cus_bank_", &VLGenerateUuidRepository::customerModelBank},
    {"cus_conditions_", &VLGenerateUuidRepository::customerModelConditions},
    {"cus_contact_", &VLGenerateUuidRepository::customerModelContact},
    {"cus_email_", &VLGenerateUuidRepository::customerModelEmail},
    {"cus_note_", &VLGenerateUuidRepository::customerModelNote},
    {"cus_phone_", &VLGenerateUuidRepository::customerModelPhone},
    {"cus_social_", &VLGenerateUuidRepository::customerModelSocial},
    {"cus_tax_", &VLGenerateUuidRepository::customerModelTax},
    {"cus_xbill_", &VLGenerateUuidRepository::customerModelXBill},
};

// Reads the parts in the time zone of the machine; without a time it gives midnight.
VLTimestamp local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return VLTimestamp::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime));
}

QString repeat(qsizetype n, char c = 'a')
{
    return QString(n, QLatin1Char(c));
}

} // namespace

class TestRecordHelpers : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and row, even a failed one, so a language set by one test
    // cannot change the messages another expects.
    void cleanup() { VLTranslator::setLocale(std::nullopt); }

    // The table holds an index because int is known to Qt's meta type system, while IdMaker would
    // have to be registered first.
    void idsCarryPrefixAndUuid_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kIdMakers)); ++i)
            QTest::newRow(kIdMakers[i].prefix) << i;
    }

    void idsCarryPrefixAndUuid()
    {
        QFETCH(int, index);
        const IdMaker &maker = kIdMakers[index];
        // Version 4 form in lower case: the third group starts with 4 and the fourth with 8, 9, a
        // or b.
        static const QRegularExpression v4(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        const QString first = maker.make();
        const QString second = maker.make();
        QVERIFY(first.startsWith(QLatin1String(maker.prefix)));
        // Cutting off the prefix also catches a longer one. If the customer id came out as
        // "cus_address_..." it would still start with "cus_", but 44 characters would be left
        // instead of 36.
        const QString uuid = first.mid(int(qstrlen(maker.prefix)));
        QCOMPARE(uuid.size(), 36);
        QVERIFY2(v4.match(uuid).hasMatch(), qPrintable(first));
        QVERIFY(first != second);
    }

    void randomCodesAndPasswords()
    {
        // Both starting values lie outside the accepted range, so the first code replaces them.
        int low = 10000;
        int high = 0;
        // The range holds 8999 codes and each end check accepts ten of them. With evenly spread
        // codes, 50000 draws expect about 55 hits in each group of ten, so a miss by chance is
        // practically ruled out.
        for (int i = 0; i < 50000; ++i) {
            const int code = VLRandomValues::getRandomCode();
            QVERIFY(code >= 1000 && code <= 9998);
            low = std::min(low, code);
            high = std::max(high, code);
        }
        // Both ends are reachable; 9999 is not.
        QVERIFY(low < 1010);
        QVERIFY(high > 9988);

        static const QRegularExpression form(QStringLiteral("^VEL_[0-9]{4}_mora$"));
        for (int i = 0; i < 100; ++i) {
            const QString password = VLRandomValues::getRandomPassword();
            QVERIFY2(form.match(password).hasMatch(), qPrintable(password));
            // A generated password must pass the check for typed ones. It has 13 characters,
            // within the limits of 5 and 15, so a longer pattern could break this.
            QCOMPARE(VLInputValodator::passwordValidator(password), std::optional<QString>());
        }
    }

    // "cus_abc", "user_abc" and "abc" share their numbers, so the prefix does not count. In these
    // rows the employee number follows from the customer number: take one off, drop the last
    // digit, add one. For "abc", 75623 becomes 75622, then 7562, then 7563.
    void displayNumbers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("employee");
        // Vectors computed outside our code (a short Python version of the hash).
        QTest::newRow("abc") << "cus_abc" << "#CUST75623" << "#EMP7563";
        QTest::newRow("abc, other prefix") << "user_abc" << "#CUST75623" << "#EMP7563";
        QTest::newRow("no underscore") << "abc" << "#CUST75623" << "#EMP7563";
        // Nothing to hash gives 1, written without leading zeros, so the numbers have no fixed
        // width.
        QTest::newRow("empty tail") << "cus_" << "#CUST1" << "#EMP1";
        // Shows the order of the steps: 24096 is shortened to 2409 and only then raised to 2410.
        // Shortening 24097 itself would give 2409.
        QTest::newRow("uuid") << "cus_1b4e28ba-2fa1-41d2-883f-0016d3cca427" << "#CUST24097" << "#EMP2410";
        QTest::newRow("uuid, nested prefix") << "cus_address_f47ac10b-58cc-4372-a567-0e02b2c3d479" << "#CUST56778"
                                             << "#EMP5678";
    }

    void displayNumbers()
    {
        QFETCH(QString, id);
        QFETCH(QString, customer);
        QFETCH(QString, employee);
        QCOMPARE(VLFormatUUID::formatCustomerUUID(id), customer);
        QCOMPARE(VLFormatUUID::formatEmployeeUUID(id), employee);
    }

    // An employee id may be absent, and then a dash stands in for the whole number, "#EMP"
    // included.
    void displayNumberOfNoEmployee()
    {
        QCOMPARE(VLFormatUUID::formatEmployeeUUID(std::nullopt), QStringLiteral("-"));
    }

    // The UTC row is half an hour before midnight so that a conversion shows: in a zone one hour
    // ahead it would read 00:30 on 06.03. On a machine that runs on UTC the row cannot tell the
    // difference.
    void dateTexts_data()
    {
        QTest::addColumn<VLTimestamp>("date");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("withHours");

        // The column needs some timestamp, but with `given` false the test passes no value at all
        // and this one is not used.
        QTest::newRow("none") << VLTimestamp() << false << "-" << "-" << "-";
        QTest::newRow("afternoon, 24-hour clock") << local(1990, 12, 24, 14, 5, 9) << true << "24.12.1990"
                                                  << "24/12/1990" << "24.12.1990 14:05:09";
        // Day and month differ and both need a leading zero, so swapped parts or a missing zero
        // would show.
        QTest::newRow("midnight") << local(2000, 1, 2) << true << "02.01.2000" << "02/01/2000" << "02.01.2000 00:00:00";
        QTest::newRow("morning") << local(2024, 3, 5, 8, 9, 10) << true << "05.03.2024" << "05/03/2024"
                                 << "05.03.2024 08:09:10";
        // A stamp read with a zone is shown in its own time (UTC).
        QTest::newRow("UTC stamp") << VLTimestamp::parse("2024-03-05T23:30:00Z").value() << true << "05.03.2024"
                                   << "05/03/2024" << "05.03.2024 23:30:00";
    }

    void dateTexts()
    {
        QFETCH(VLTimestamp, date);
        QFETCH(bool, given);
        QFETCH(QString, shown);
        QFETCH(QString, csv);
        QFETCH(QString, withHours);
        const std::optional<VLTimestamp> value = given ? std::optional<VLTimestamp>(date) : std::nullopt;
        QCOMPARE(VLFormatDate::formatDate(value), shown);
        // The second argument selects the form with slashes, the one formatDateFromCSV() reads.
        QCOMPARE(VLFormatDate::formatDate(value, true), csv);
        QCOMPARE(VLFormatDate::formatDateWithHours(value), withHours);
    }

    void csvDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stamp"); // empty: none

        QTest::newRow("day/month/year") << "24/12/1990" << "1990-12-24T00:00:00.000";
        QTest::newRow("leap day") << "29/02/2024" << "2024-02-29T00:00:00.000";
        QTest::newRow("ISO text") << "1990-12-24" << "";
        // Two digits are required. Were this accepted, it would be written back as 01/02/2000 and
        // the round trip in csvDates() would no longer hold.
        QTest::newRow("one-digit day and month") << "1/2/2000" << "";
        // Right in form, but there is no such day; it must be refused and not rolled over into
        // March.
        QTest::newRow("31 February") << "31/02/2000" << "";
        QTest::newRow("two parts") << "24/12" << "";
        // The last three parts are a valid date, so this passes only if the parts are counted.
        QTest::newRow("four parts") << "x/24/12/1990" << "";
        QTest::newRow("with a time") << "24/12/1990 10:00" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("words") << "to/be/done" << "";
    }

    void csvDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, stamp);
        const std::optional<VLTimestamp> date = VLFormatDate::formatDateFromCSV(text);
        if (stamp.isEmpty()) {
            // For these rows no date is the right answer, and there is nothing further to compare.
            QVERIFY2(!date, qPrintable(text));
            return;
        }
        // Has to come before the value is used, as reading an empty optional is undefined.
        QVERIFY(date);
        QVERIFY(!date->isUtc()); // local midnight
        QCOMPARE(date->toString(), stamp);
        // Writing the date back must give the very text that was read.
        QCOMPARE(VLFormatDate::formatDate(date, true), text);
    }

    // `password` is no password here but chooses the validator. Both limits are inclusive: 5 to 50
    // for names, 5 to 15 for passwords.
    void nameAndPasswordLimits_data()
    {
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted

        const QString required = QStringLiteral("Required field");
        const QString tooShort = QStringLiteral("Must be at least 5 digits");
        QTest::newRow("name absent") << false << false << QString() << required;
        // Empty text is also shorter than 5, so this fixes the order of the checks: the required
        // message wins over the one about length.
        QTest::newRow("name empty") << false << true << "" << required;
        QTest::newRow("name 4") << false << true << repeat(4) << tooShort;
        QTest::newRow("name 5") << false << true << repeat(5) << "";
        QTest::newRow("name 50") << false << true << repeat(50) << "";
        QTest::newRow("name 51") << false << true << repeat(51) << "Can have a maximum of 50 digits";
        QTest::newRow("password absent") << true << false << QString() << required;
        QTest::newRow("password empty") << true << true << "" << required;
        QTest::newRow("password 4") << true << true << repeat(4) << tooShort;
        QTest::newRow("password 5") << true << true << repeat(5) << "";
        QTest::newRow("password 15") << true << true << repeat(15) << "";
        QTest::newRow("password 16") << true << true << repeat(16) << "Can have a maximum of 15 characters";
        // UTF-16 code units: two emoji count as four.
        QTest::newRow("password 2 emoji") << true << true << QString::fromUtf8("🔑🔑") << tooShort;
        // Three emoji are six units and pass the minimum of 5, although a user sees only three
        // characters.
        QTest::newRow("password 3 emoji") << true << true << QString::fromUtf8("🔑🔑🔑") << "";
    }

    void nameAndPasswordLimits()
    {
        QFETCH(bool, password);
        QFETCH(bool, given);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const std::optional<QString> value = given ? std::optional<QString>(text) : std::nullopt;
        const std::optional<QString> result =
            password ? VLInputValodator::passwordValidator(value) : VLInputValodator::nameValidator(value);
        // The validators answer with a message or with nothing, and nothing means accepted. An
        // accepted value must give an absent result, not an empty text.
        QCOMPARE(result, message.isEmpty() ? std::optional<QString>() : std::optional<QString>(message));
    }

    // Each refused row sits near an accepted one where it can, so that a single rule decides.
    void emailSyntax_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");

        QTest::newRow("plain") << "ann@example.com" << true;
        QTest::newRow("dotted local, tags") << "ann.lee+crm@mail.example.de" << true;
        QTest::newRow("specials") << "!#$%&'*+-/=?^_`{|}~@example.org" << true;
        QTest::newRow("no dot in domain") << "ann@localhost" << false;
        QTest::newRow("no at sign") << "ann.example.com" << false;
        QTest::newRow("two at signs") << "ann@lee@example.com" << false;
        QTest::newRow("empty local") << "@example.com" << false;
        QTest::newRow("leading dot") << ".ann@example.com" << false;
        QTest::newRow("double dot") << "ann..lee@example.com" << false;
        QTest::newRow("trailing dot") << "ann.@example.com" << false;
        QTest::newRow("blank") << "ann lee@example.com" << false;
        QTest::newRow("quoted local") << "\"ann lee\"@example.com" << true;
        QTest::newRow("quoted with escapes") << "\"ann\\\"s@\"@example.com" << true;
        QTest::newRow("quoted, latin-1 inside") << QString::fromUtf8("\"jürgen\"@example.com") << true;
        // ü is U+00FC and ä is U+00E4. Characters of that range pass inside quotes but not outside
        // them, in the local part or the domain, while those above U+00FF pass unquoted.
        QTest::newRow("latin-1 unquoted") << QString::fromUtf8("jürgen@example.com") << false;
        QTest::newRow("latin-1 in domain") << QString::fromUtf8("ann@exämple.com") << false;
        QTest::newRow("above latin-1") << QString::fromUtf8("用户@例子.广告") << true;
        QTest::newRow("quote not closed") << "\"ann@example.com" << false;
        // In a mail header a line break would end the address line and make "Bcc: x" a header of
        // its own, so quotes must not protect it.
        QTest::newRow("line break in quotes") << "\"ann\r\nBcc: x\"@example.com" << false;
        QTest::newRow("next-line control in quotes") << QStringLiteral("\"ann\u0085Bcc: x\"@example.com") << false;
        QTest::newRow("label starts with hyphen") << "ann@-example.com" << false;
        QTest::newRow("label ends with hyphen") << "ann@example-.com" << false;
        QTest::newRow("hyphen inside label") << "ann@ex-ample.com" << true;
        QTest::newRow("last label digit") << "ann@example.c0m1" << false;
        QTest::newRow("empty label") << "ann@example..com" << false;
        QTest::newRow("label 63") << "ann@" + repeat(63, 'b') + ".com" << true;
        QTest::newRow("label 64") << "ann@" + repeat(64, 'b') + ".com" << false;
        QTest::newRow("IPv4 literal") << "ann@[192.168.0.1]" << true;
        QTest::newRow("IPv4 over 255") << "ann@[192.168.0.256]" << false;
        QTest::newRow("IPv4 three parts") << "ann@[192.168.0]" << false;
        QTest::newRow("IPv6 literal") << "ann@[IPv6:2001:db8::1]" << true;
        // The tag is "ipv6:" and the address is "::1", hence three colons in a row.
        QTest::newRow("IPv6 tag lower case") << "ann@[ipv6:::1]" << true;
        QTest::newRow("IPv6 without tag") << "ann@[2001:db8::1]" << false;
        QTest::newRow("IPv6 bad") << "ann@[IPv6:2001:db8:::1:zz]" << false;
        // The same address is accepted in square brackets; without them it is read as a domain
        // name.
        QTest::newRow("bare IP") << "ann@192.168.0.1" << false;
        QTest::newRow("local 64") << repeat(64) + "@example.com" << true;
        QTest::newRow("local 65") << repeat(65) + "@example.com" << false;
        // 254 and 255 characters in all: a 64-character local part, then labels of 63.
        const QString local64 = repeat(64);
        // 64 + 1 + 63 + 1 + 63 + 1 + 61 = 254. The next row adds one character to the last label,
        // which at 62 is still within its own limit, so only the total can refuse it.
        QTest::newRow("total 254") << local64 + "@" + repeat(63, 'b') + "." + repeat(63, 'c') + "." + repeat(61, 'd')
                                   << true;
        QTest::newRow("total 255") << local64 + "@" + repeat(63, 'b') + "." + repeat(63, 'c') + "." + repeat(62, 'd')
                                   << false;
    }

    void emailSyntax()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(VLInputValodator::isValidEmail(address), valid);
        // The yes-or-no check and the validator must agree on every row. The table has no empty
        // address because emailValidator() answers that with the required message instead.
        QCOMPARE(VLInputValodator::emailValidator(address),
                 valid ? std::optional<QString>() : std::optional<QString>(QStringLiteral("Invalid Email")));
    }

    // The messages follow a language switch made after their first use.
    void messagesFollowTheLanguage()
    {
        // The English texts are asked for first on purpose: a message kept from its first use
        // would still be English after the switch below.
        VLTranslator::setLocale(VLLocale{QStringLiteral("en_US"), QString()});
        QCOMPARE(VLInputValodator::nameValidator(QString()).value(), QStringLiteral("Required field"));
        QCOMPARE(VLInputValodator::passwordValidator(repeat(16)).value(),
                 QStringLiteral("Can have a maximum of 15 characters"));

        // The German texts of these messages start with "_DE_", which shows that they came through
        // the translator.
        VLTranslator::setLocale(VLLocale{QStringLiteral("de_DE"), QString()});
        QCOMPARE(VLInputValodator::nameValidator(QString()).value(), QStringLiteral("_DE_Required field"));
        QCOMPARE(VLInputValodator::nameValidator(repeat(4)).value(), QStringLiteral("_DE_Must be at least 5 digits"));
        QCOMPARE(VLInputValodator::nameValidator(repeat(51)).value(),
                 QStringLiteral("_DE_Can have a maximum of 50 digits"));
        QCOMPARE(VLInputValodator::passwordValidator(repeat(16)).value(),
                 QStringLiteral("_DE_Can have a maximum of 15 characters"));
        QCOMPARE(VLInputValodator::emailValidator(QString()).value(), QStringLiteral("_DE_Required field"));
        // The failed e-mail check shows its text as it is, in every language.
        QCOMPARE(VLInputValodator::emailValidator(QStringLiteral("ann@localhost")).value(),
                 QStringLiteral("Invalid Email"));

        // Switching back must work too, so a text kept from the second language would also be
        // found.
        VLTranslator::setLocale(VLLocale{QStringLiteral("en_US"), QString()});
        QCOMPARE(VLInputValodator::nameValidator(QString()).value(), QStringLiteral("Required field"));
    }
};

int runRecordHelpersTests(int argc, char **argv)
{
    TestRecordHelpers test;
    // Runs the slots in the order of their declaration; the result is 0 only if no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "record_helpers_test.moc"
