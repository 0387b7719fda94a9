/*
 * Checks VLPassHash in both directions: passwords go through encrypt() and back through decrypt(),
 * while texts made elsewhere go through decrypt() alone. The key text is no argument but part of
 * the process-wide VLBuildSettings, so useKey() must run before the call it is meant for, and its
 * effect lasts until the next change. init() puts the test key back before each test function and
 * data row, which lets a test switch keys freely. A refusal is expected as a VLPassHashError, not
 * as an empty result.
 */
#include "core_tests.h"

#include "platform/vl_build_settings.h"
#include "repositories/others/vl_pass_hash.h"
#include "repositories/others/vl_pass_hash_error.h"

#include <QtTest>

#include <cmath>

namespace {

// Test values only (made with data/make_cipher_vector.sh and the openssl command line).
const QString kTestKeyText = QStringLiteral("velmoratestkey0123456789abcdefgh");
const QString kOtherKeyText = QStringLiteral("otherinstallationkey0123456789ab");
const QString kVectorUnicode = QStringLiteral("weWMfXZoBa7QKe/NtBpf/xCOomJpikN79OLtuVlnHceu2sibAF2ppGrzU4eCijrx");
const QString kVectorUnicodePlain = QString::fromUtf8("Pässwort-秘密-🔑");
const QString kVectorAscii = QStringLiteral("weWMfXZoBa7QKe/NtBpf/yyADzgPd7U93p4+uPzBCL8=");
const QString kVectorAsciiPlain = QStringLiteral("VEL_4711_mora");

// Starts from the defaults, so apart from the key text no setting made earlier survives the call.
void useKey(const QString &keyText)
{
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = keyText;
    VLBuildSettings::setCurrent(settings);
}

// Cuts the last 16-byte block off a cipher text.
QString withoutLastBlock(const QString &cipher)
{
    // The rest is still whole blocks in well-formed Base64 (48 bytes become 32, 32 become 16), so
    // a check of form and block size alone would let it pass.
    QByteArray bytes = QByteArray::fromBase64(cipher.toLatin1());
    bytes.chop(16);
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

class TestPassHash : public QObject {
    Q_OBJECT

private slots:
    void init() { useKey(kTestKeyText); }
    // Other test classes share the process, so the test key must not stay in the settings.
    void cleanupTestCase() { VLBuildSettings::setCurrent(VLBuildSettings::defaults()); }

    // Byte count and character count differ on purpose: the two Chinese characters take 6 UTF-8
    // bytes. The 16 characters fill a block exactly, the edge case for the padding.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("one character") << "x";
        QTest::newRow("16 characters") << "abcdefghijklmnop";
        QTest::newRow("umlaut") << QString::fromUtf8("Müller-Straße");
        QTest::newRow("chinese") << QString::fromUtf8("密码");
        QTest::newRow("emoji") << QString::fromUtf8("🔑pass🗝");
        QTest::newRow("initial password") << "VEL_1234_mora";
        QTest::newRow("long") << QString(200, QLatin1Char('q'));
    }

    void roundTrips()
    {
        QFETCH(QString, password);
        const std::optional<QString> cipher = VLPassHash::encrypt(password);
        QVERIFY(cipher);
        QVERIFY(*cipher != password);
        QCOMPARE(VLPassHash::decrypt(cipher), std::optional<QString>(password));

        // Length of the Base64 text of 16 * (floor((16 + n) / 16) + 1) bytes, n = UTF-8 bytes.
        const qsizetype n = password.toUtf8().size();
        // The division rounds down and one block is then added, so the padding is 1 to 16 bytes
        // and never none. For n = 0 this gives 32 bytes and 44 characters; for n = 16 it gives 48
        // bytes and 64 characters.
        const qsizetype bytes = 16 * ((16 + n) / 16 + 1);
        QCOMPARE(cipher->size(), 4 * ((bytes + 2) / 3));
    }

    // Fixed numbers beside the formula in roundTrips(), so a mistake in that formula cannot hide a
    // changed format.
    void knownLengths()
    {
        QCOMPARE(VLPassHash::encrypt(QString())->size(), 44);
        QCOMPARE(VLPassHash::encrypt(QStringLiteral("abcdefghijklmnop"))->size(), 64);
    }

    // Equal passwords cannot be recognised by comparing cipher texts; whoever compares must
    // decipher first.
    void twoEncryptionsDiffer()
    {
        const QString password = QStringLiteral("same password");
        const QString first = VLPassHash::encrypt(password).value();
        const QString second = VLPassHash::encrypt(password).value();
        QVERIFY(first != second);
        QCOMPARE(VLPassHash::decrypt(first).value(), password);
        QCOMPARE(VLPassHash::decrypt(second).value(), password);
    }

    // An absent value passes through without an error, unlike an empty password, which gets a
    // cipher text of its own.
    void absentStaysAbsent()
    {
        QCOMPARE(VLPassHash::encrypt(std::nullopt), std::optional<QString>());
        QCOMPARE(VLPassHash::decrypt(std::nullopt), std::optional<QString>());
    }

    // Texts written outside our code (another installation, the openssl command line) with the
    // same key text decipher, although their initialisation vector is unknown to us.
    void deciphersOutsideVectors_data()
    {
        QTest::addColumn<QString>("cipher");
        QTest::addColumn<QString>("password");
        QTest::newRow("unicode") << kVectorUnicode << kVectorUnicodePlain;
        QTest::newRow("ascii") << kVectorAscii << kVectorAsciiPlain;
    }

    // Only decrypt() can be held against fixed texts, since encrypt() gives a new text on each
    // call.
    void deciphersOutsideVectors()
    {
        QFETCH(QString, cipher);
        QFETCH(QString, password);
        QCOMPARE(VLPassHash::decrypt(cipher).value(), password);
    }

    void refusesWhatIsNotItsCipherText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyText");
        QTest::newRow("plain password") << "VEL_4711_mora" << kTestKeyText;
        // Valid Base64, but 12 letters give 9 bytes and the 32 of the next row give 24, neither a
        // multiple of 16.
        QTest::newRow("plain, Base64 letters") << "Password1234" << kTestKeyText;
        QTest::newRow("plain, 32 Base64 letters") << "abcdefghijklmnopqrstuvwxyzABCDEF" << kTestKeyText;
        QTest::newRow("empty text") << "" << kTestKeyText;
        QTest::newRow("not Base64") << "!!!!????" << kTestKeyText;
        // QByteArray::fromBase64 skips foreign characters by default and would still find all the
        // bytes here, so the text itself has to be checked.
        QTest::newRow("line break inside") << kVectorAscii.left(20) + "\n" + kVectorAscii.mid(20) << kTestKeyText;
        QTest::newRow("line break at the end") << kVectorAscii + "\n" << kTestKeyText;
        QTest::newRow("padding missing") << kVectorAscii.chopped(1) << kTestKeyText;
        QTest::newRow("truncated text") << kVectorUnicode.left(60) << kTestKeyText;
        QTest::newRow("last block cut") << withoutLastBlock(kVectorUnicode) << kTestKeyText;
        // 16 bytes remain, one block less than the shortest text encrypt() makes, that of an empty
        // password.
        QTest::newRow("one block only") << withoutLastBlock(kVectorAscii) << kTestKeyText;
        QTest::newRow("other key text") << kVectorUnicode << kOtherKeyText;
        QTest::newRow("other key text, ascii") << kVectorAscii << kOtherKeyText;
    }

    void refusesWhatIsNotItsCipherText()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyText);
        useKey(keyText);
        try {
            const std::optional<QString> result = VLPassHash::decrypt(text);
            // Reports the length alone, so that no deciphered text gets into the test log.
            QFAIL(qPrintable(QStringLiteral("deciphered to %1 characters instead of failing").arg(result->size())));
        } catch (const VLPassHashError &e) {
            // The error is clear, and carries neither the text nor the key.
            const QString message = QString::fromUtf8(e.what());
            QVERIFY(!message.isEmpty());
            // Every string contains the empty one, so the row without text would fail here for no
            // reason.
            if (!text.isEmpty())
                QVERIFY(!message.contains(text));
            QVERIFY(!message.contains(keyText));
        }
    }

    // Under a wrong key the end of a text can look like valid padding by chance, about once in 256
    // for padding of this kind. A single row would hardly show that; 300 texts probably do.
    void otherInstallationsKeyNeverYieldsAPassword()
    {
        // Many texts of one installation read under another key: every read fails cleanly.
        for (int i = 0; i < 300; ++i) {
            useKey(kOtherKeyText);
            const QString cipher = VLPassHash::encrypt(QStringLiteral("secret-%1").arg(i)).value();
            useKey(kTestKeyText);
            QVERIFY_THROWS_EXCEPTION(VLPassHashError, VLPassHash::decrypt(cipher));
        }
    }

    // Without a key text both directions must throw, rather than work with a key that every
    // installation would share.
    void needsAKeyText()
    {
        useKey(QString());
        QVERIFY_THROWS_EXCEPTION(VLPassHashError, VLPassHash::encrypt(QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(VLPassHashError, VLPassHash::decrypt(kVectorAscii));
    }
};

int runPassHashTests(int argc, char **argv)
{
    TestPassHash test;
    return QTest::qExec(&test, argc, argv);
}

#include "pass_hash_test.moc"
