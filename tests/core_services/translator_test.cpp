/*
 * Checks the text lookup: VLTranslation holds the tables by language code, and VLTranslator picks
 * one by the current locale, looks the text up and then fills its placeholders. Results are easy
 * to predict, because the English table maps a key to itself and the German one to the key with
 * "_DE_" in front, while a text outside the tables comes back unchanged. The locale is
 * process-wide: a test sets it before calling get(), and cleanup() clears it.
 */
#include "core_tests.h"

#include "language/vl_shared_texts.h"
#include "language/vl_startup_texts.h"
#include "language/vl_translation.h"
#include "language/vl_translator.h"

#include <QFile>
#include <QSet>
#include <QtTest>

namespace {

// "none" for no locale, else language and country joined by "|" (the stored codes such as
// "de_DE" are a language code with no country).
std::optional<VLLocale> localeFrom(const QString &text)
{
    if (text == QLatin1String("none"))
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char('|'));
    // value() gives an empty string for a part that is not there, where at() would assert.
    // "de_DE|" becomes the language de_DE with an empty country.
    return VLLocale{parts.value(0), parts.value(1)};
}

} // namespace

class TestTranslator : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { VLTranslator::setLocale(std::nullopt); }

    void bothTablesHoldExactlyTheKeys()
    {
        // VELMORA_TEST_DATA has to be a string literal set by the build, because it is joined to
        // the file name at compile time.
        QFile file(QStringLiteral(VELMORA_TEST_DATA "/translation_keys.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // Empty parts are skipped so that a line break at the end of the file does not count as a
        // key.
        const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // 152 keys and the too-long password message.
        QCOMPARE(expected.size(), 153);
        QVERIFY(expected.contains(VLTranslation::passwordTooLongKey()));
        // Ties the wording of the message to the length limit it names.
        QVERIFY(VLTranslation::passwordTooLongKey().contains(QLatin1String("15")));

        QCOMPARE(VLTranslation::languageKeys(), (QStringList{"en_US", "de_DE"}));
        const auto *english = VLTranslation::table(QStringLiteral("en_US"));
        const auto *german = VLTranslation::table(QStringLiteral("de_DE"));
        // Both tables are used through these pointers below, so a missing one has to stop the test
        // here.
        QVERIFY(english && german);
        // No screen or area adds texts of its own: a key more would show marked in German.
        const QSet<QString> keys(expected.cbegin(), expected.cend());
        // The iterators come from two separate calls, so keys() has to hand out the same container
        // each time. Comparing sets ignores order but finds a key too many as well as one too few.
        QCOMPARE(QSet<QString>(VLTranslation::keys().cbegin(), VLTranslation::keys().cend()), keys);
        QCOMPARE(QSet<QString>(english->keyBegin(), english->keyEnd()), keys);
        QCOMPARE(QSet<QString>(german->keyBegin(), german->keyEnd()), keys);
        for (const QString &key : expected) {
            QCOMPARE(english->value(key), key);
            QCOMPARE(german->value(key), QStringLiteral("_DE_") + key);
        }
    }

    // In German only the table's keys are marked; the screens' own texts and the shared messages
    // show as written.
    void germanMarksOnlyKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        // Matching is on the whole text: "Total Estimate" is a key and gets marked, while "Total"
        // further down is not and stays as it is.
        QTest::newRow("key Save") << "Save" << "_DE_Save";
        QTest::newRow("key Manage Users") << "Manage Users" << "_DE_Manage Users";
        QTest::newRow("key Total Estimate") << "Total Estimate" << "_DE_Total Estimate";
        QTest::newRow("key Type") << "Type" << "_DE_Type";
        QTest::newRow("key password too long") << VLTranslation::passwordTooLongKey()
                                               << "_DE_" + VLTranslation::passwordTooLongKey();
        QTest::newRow("Oops") << "Oops" << "Oops";
        QTest::newRow("Upload Photo") << "Upload Photo" << "Upload Photo";
        QTest::newRow("Personal Detail") << "Personal Detail" << "Personal Detail";
        QTest::newRow("Male") << "Male" << "Male";
        QTest::newRow("Manage Employee") << "Manage Employee" << "Manage Employee";
        QTest::newRow("Total") << "Total" << "Total";
        QTest::newRow("Private") << "Private" << "Private";
        QTest::newRow("Connection Error") << "Connection Error" << "Connection Error";
        QTest::newRow("shared message") << VLSharedTexts::saveFailed() << VLSharedTexts::saveFailed();
        QTest::newRow("start-up message title") << VLStartupTexts::storeSetAsideTitle()
                                                << VLStartupTexts::storeSetAsideTitle();
    }

    void germanMarksOnlyKeys()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The stored form: the whole code stands in the language field, and the country is empty.
        VLTranslator::setLocale(VLLocale{QStringLiteral("de_DE"), QString()});
        QCOMPARE(VLTranslator::get(text), shown);
    }

    void looksUpByLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        // Stored codes and device locales come in different shapes, de_DE with no country against
        // de with DE, and both must reach the same table. The country is not decisive, as de with
        // CH shows.
        QTest::newRow("stored de_DE") << "de_DE|" << "Save" << "_DE_Save";
        QTest::newRow("stored de_DE, not a key") << "de_DE|" << "Not a key" << "Not a key";
        QTest::newRow("device de_DE") << "de|DE" << "Save" << "_DE_Save";
        QTest::newRow("device de_CH") << "de|CH" << "Save" << "_DE_Save";
        QTest::newRow("device en_GB") << "en|GB" << "Save" << "Save";
        QTest::newRow("stored en_US") << "en_US|" << "Business" << "Business";
        // There is no Thai table. The text still has to come out readable, as it was passed in.
        QTest::newRow("device th_TH") << "th|TH" << "Save" << "Save";
        QTest::newRow("device th_TH, not a key") << "th|TH" << "Not a key" << "Not a key";
        QTest::newRow("no locale") << "none" << "Save" << "Save";
        // Text that already looks marked gets no special treatment: with no locale it passes
        // through untouched.
        QTest::newRow("no locale, German key text") << "none" << "_DE_Save" << "_DE_Save";
    }

    void looksUpByLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        VLTranslator::setLocale(localeFrom(locale));
        QCOMPARE(VLTranslator::get(text), shown);
    }

    void fillsPlaceholders_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("params"); // name, value, name, value, ... in order
        QTest::addColumn<QString>("shown");

        // The lookup comes first, with the placeholder still in the text, since "Edit @user" is
        // the key. Filling first would search for "Edit Ann Lee", find nothing and lose the German
        // mark.
        QTest::newRow("German key with name") << "de_DE|" << "Edit @user" << QStringList{"user", "Ann Lee"}
                                              << "_DE_Edit Ann Lee";
        QTest::newRow("English key") << "en_US|" << "Edit @client" << QStringList{"client", "Acme"} << "Edit Acme";
        QTest::newRow("not a key, German") << "de_DE|" << "Version @value" << QStringList{"value", "0.1"}
                                           << "Version 0.1";
        QTest::newRow("not a key, no locale") << "none" << "Version @value" << QStringList{"value", "0.1"}
                                              << "Version 0.1";
        QTest::newRow("names no placeholder") << "en_US|" << "Save" << QStringList{"value", "x"} << "Save";
        QTest::newRow("every occurrence") << "en_US|" << "@value and @value" << QStringList{"value", "1"} << "1 and 1";
        // A placeholder that no parameter names stays visible with its sign.
        QTest::newRow("unknown placeholder kept") << "en_US|" << "@other @value" << QStringList{"value", "1"}
                                                  << "@other 1";
        // An inserted value is never scanned again: the address keeps "@type" intact although
        // "type" is a later parameter.
        QTest::newRow("e-mail next to a later parameter")
            << "en_US|" << "Hello @user, your login is @email as @type"
            << QStringList{"user", "Ann", "email", "ann@typeset.de", "type", "User"}
            << "Hello Ann, your login is ann@typeset.de as User";
        // The value contains its own placeholder. Scanning goes on behind the inserted text, so
        // the result has one exclamation mark; a second pass would add another.
        QTest::newRow("value naming itself") << "en_US|" << "Note @value" << QStringList{"value", "@value!"}
                                             << "Note @value!";
        // The value put in for "@b" is "@a", which must stay although "a" is a known parameter.
        QTest::newRow("value naming an earlier one") << "en_US|" << "@a-@b" << QStringList{"a", "x", "b", "@a"}
                                                     << "x-@a";
        // Both names match at this spot. The first in the list wins, not the longest: "@user"
        // becomes U and the rest, "name", stays, giving "Uname".
        QTest::newRow("earlier parameter wins at one place") << "en_US|" << "@username"
                                                             << QStringList{"user", "U", "username", "N"} << "Uname";
    }

    void fillsPlaceholders()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QStringList, params);
        QFETCH(QString, shown);
        VLTranslator::setLocale(localeFrom(locale));
        VLTranslationParams list;
        // Takes the strings two at a time. The bound i + 1 drops a last name without a value
        // instead of reading past the end.
        for (qsizetype i = 0; i + 1 < params.size(); i += 2)
            list.append({params.at(i), params.at(i + 1)});
        // The list keeps the order of the row, which the rule that the earlier parameter wins
        // depends on.
        QCOMPARE(VLTranslator::get(text, list), shown);
    }
};

// Returns Qt Test's count of failures, 0 when all pass.
int runTranslatorTests(int argc, char **argv)
{
    TestTranslator test;
    return QTest::qExec(&test, argc, argv);
}

#include "translator_test.moc"
