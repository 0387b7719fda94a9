// The users' CSV files: the sample file, the export and its names, the import with its e-mail
// filter, and bad input.
#include "users_fixture.h"
#include "users_tests.h"

#include "controllers/users/vl_users_controller.h"
#include "repositories/others/vl_format_date.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_wait.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <iterator>

using namespace users_test;

namespace {

VLTimestamp day(int y, int m, int d)
{
    return VLTimestamp::fromDate(QDate(y, m, d));
}

VLUserModel exported(const QString &name, const QString &email, std::optional<VLTimestamp> lastLogin = std::nullopt)
{
    VLUserModel user;
    user.uuid = QStringLiteral("user_csv");
    user.name = name;
    user.email = email;
    user.date_of_birth = day(1990, 12, 24);
    user.created_in = day(2023, 1, 31);
    user.last_login_in = lastLogin;
    return user;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template<typename List>
QStringList names(const List &users)
{
    QStringList out;
    for (const VLUserModel &user : users)
        out << user.name;
    return out;
}

const QByteArray kHeaderLine = "name;email;date_of_birth;created_in;last_login_in";

// Each refused row as "<row> <reason>: <label>".
QStringList refusals(const std::vector<VLImportRowRefusal> &rows)
{
    QStringList out;
    for (const VLImportRowRefusal &row : rows) {
        QString why;
        switch (row.reason) {
        case VLImportRowRefusal::Reason::NoValidEmail: why = QStringLiteral("no valid e-mail"); break;
        case VLImportRowRefusal::Reason::MissingField: why = QStringLiteral("missing field"); break;
        case VLImportRowRefusal::Reason::BadDate: why = QStringLiteral("bad date"); break;
        case VLImportRowRefusal::Reason::BrokenQuotes: why = QStringLiteral("broken quotes"); break;
        case VLImportRowRefusal::Reason::NotUtf8: why = QStringLiteral("not UTF-8"); break;
        case VLImportRowRefusal::Reason::ControlCharacters: why = QStringLiteral("control characters"); break;
        case VLImportRowRefusal::Reason::SameEmailAsEarlierRow: why = QStringLiteral("same as an earlier row"); break;
        case VLImportRowRefusal::Reason::EmailInUse: why = QStringLiteral("in use"); break;
        }
        out << QStringLiteral("%1 %2: %3").arg(row.row).arg(why, row.label);
    }
    return out;
}

} // namespace

class TestUsersCsv : public QObject {
    Q_OBJECT

    std::unique_ptr<World> m_world;

    VLUsersController *users() { return m_world->users; }

    QStringList exportedFiles() const
    {
        return QDir(m_world->documentsFolder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    }

    // Imports `bytes` as the picked file.
    void importBytes(const QByteArray &bytes)
    {
        QDir().mkpath(m_world->documentsFolder);
        const QString path = m_world->documentsFolder + QStringLiteral("/picked.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        m_world->picker->file = path;
        vlWaitFor(users()->importUsers());
    }

private slots:
    void init()
    {
        m_world = std::make_unique<World>();
        m_world->signIn(kCompany);
    }

    void cleanup() { m_world.reset(); }

    // The sample file is the header line alone, under its fixed name; the writer tells the user
    // where it went.
    void sampleFile()
    {
        QVERIFY(vlWaitFor(users()->exportCSVModel()));
        QCOMPARE(exportedFiles(), QStringList{"Users_cvs_model.csv"});
        QCOMPARE(readFile(m_world->documentsFolder + QStringLiteral("/Users_cvs_model.csv")), kHeaderLine);
        QCOMPARE(m_world->messages->messages(),
                 (QList<std::pair<QString, QString>>{{"SAVED FILE", "Your file has been saved in documents."}}));
    }

    // Every export gets a new file named by the day and a fresh UUID; rows in the given order,
    // dates as day/month/year, "-" for a user who never signed in.
    void exportNamesAndRows()
    {
        const std::vector<VLUserModel> list{exported(QStringLiteral("Ann"), QStringLiteral("ann@example.com"), day(2024, 3, 5)),
                                            exported(QStringLiteral("Ben"), QStringLiteral("ben@example.com"))};
        QVERIFY(vlWaitFor(users()->exportUsers(VLRecordList<VLUserModel>::of(list))));
        QVERIFY(vlWaitFor(users()->exportUsers({})));
        const QStringList files = exportedFiles();
        QCOMPARE(files.size(), 2);
        const QString today = VLFormatDate::formatDate(VLTimestamp::now());
        const QRegularExpression pattern(QStringLiteral("^Users_") + QRegularExpression::escape(today)
                                         + QStringLiteral("_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.csv$"));
        for (const QString &file : files)
            QVERIFY2(pattern.match(file).hasMatch(), qPrintable(file));
        QByteArrayList contents;
        for (const QString &file : files)
            contents << readFile(m_world->documentsFolder + QLatin1Char('/') + file);
        std::sort(contents.begin(), contents.end(), [](const QByteArray &a, const QByteArray &b) { return a.size() < b.size(); });
        QCOMPARE(contents[0], kHeaderLine);
        QCOMPARE(contents[1], kHeaderLine + "\r\nAnn;ann@example.com;24/12/1990;31/01/2023;05/03/2024"
                                            "\r\nBen;ben@example.com;24/12/1990;31/01/2023;-");
    }

    // Export then import gives the same users: separators and quotes survive the quoting, text a
    // spreadsheet would run as a formula is written with an apostrophe that the import takes off
    // again, and a name that begins with an apostrophe of its own is left alone. A user whose
    // e-mail is no address (it starts with "@") is written, and reported as not imported.
    void exportThenImportGivesTheSameUsers()
    {
        const std::vector<VLUserModel> list{
            exported(QStringLiteral("Lee; Ann"), QStringLiteral("semicolon@example.com"), day(2024, 3, 5)),
            exported(QStringLiteral("Lee, Ann"), QStringLiteral("comma@example.com")),
            exported(QStringLiteral("Say \"hi\""), QStringLiteral("quotes@example.com")),
            exported(QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("formula@example.com")),
            exported(QStringLiteral("+41 Team"), QStringLiteral("@home@example.com")),
            exported(QStringLiteral("-Dash"), QStringLiteral("dash@example.com")),
            exported(QStringLiteral("'t Hooft"), QStringLiteral("hooft@example.com")),
            exported(QStringLiteral("'=already quoted"), QStringLiteral("quoted@example.com")),
        };
        QVERIFY(vlWaitFor(users()->exportUsers(VLRecordList<VLUserModel>::of(list))));
        const QString file = m_world->documentsFolder + QLatin1Char('/') + exportedFiles().first();
        const QByteArray written = readFile(file);
        QVERIFY(written.contains("\r\n\"'=HYPERLINK(\"\"http://x\"\")\";formula@example.com;"));
        QVERIFY(written.contains("\r\n'+41 Team;'@home@example.com;"));
        QVERIFY(written.contains("\r\n'-Dash;dash@example.com;24/12/1990;31/01/2023;-"));
        QVERIFY(written.contains("\r\n't Hooft;hooft@example.com;"));

        m_world->picker->file = file;
        vlWaitFor(users()->importUsers());
        const std::vector<VLUserModel> &imported = users()->importedUsers();
        std::vector<VLUserModel> addressed;
        std::copy_if(list.begin(), list.end(), std::back_inserter(addressed),
                     [](const VLUserModel &user) { return !user.email.startsWith(QLatin1Char('@')); });
        QCOMPARE(imported.size(), addressed.size());
        for (std::size_t i = 0; i < addressed.size(); ++i) {
            QCOMPARE(imported[i].name, addressed[i].name);
            QCOMPARE(imported[i].email, addressed[i].email);
            QCOMPARE(imported[i].date_of_birth, addressed[i].date_of_birth);
            QCOMPARE(imported[i].created_in, addressed[i].created_in);
            QCOMPARE(imported[i].last_login_in, addressed[i].last_login_in);
            QCOMPARE(imported[i].company_uuid, m_world->context->companyUuid);
            QCOMPARE(imported[i].role_uuid, std::nullopt);
        }
        QCOMPARE(refusals(users()->importRefused()), QStringList{QStringLiteral("6 no valid e-mail: +41 Team")});
        QVERIFY(!users()->importUnreadable());
        QCOMPARE(users()->importSkipped(), 0);
    }

    // A name as the server may hold it, exported between two plain users and imported again:
    // every user comes back, in order, with the name as it reads. Control characters (C0, DEL and
    // C1) other than tab, CR and LF are left out of the file (a NUL made the whole file
    // unreadable); the formula guard judges the name without them.
    void exportReadsBackWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comesBack");
        const auto with = [](std::initializer_list<char16_t> chars) { return QString(reinterpret_cast<const QChar *>(std::data(chars)), qsizetype(chars.size())); };
        QTest::newRow("NUL inside") << with({u'A', u'n', 0, u'n'}) << QStringLiteral("Ann");
        QTest::newRow("NUL alone after a word") << with({u'B', u'e', u'n', 0}) << QStringLiteral("Ben");
        QTest::newRow("other C0 controls") << with({u'C', 1, u'a', 0x1B, u'r', 0x1F, u'l'}) << QStringLiteral("Carl");
        QTest::newRow("DEL") << with({u'D', 0x7F, u'o', u'r', u'a'}) << QStringLiteral("Dora");
        QTest::newRow("C1 controls") << with({u'H', 0x85, u'a', 0x9F, u'n', u's'}) << QStringLiteral("Hans");
        QTest::newRow("tab kept") << QStringLiteral("Eva\tMaria") << QStringLiteral("Eva\tMaria");
        QTest::newRow("CR LF inside") << QStringLiteral("Finn\r\nOle") << QStringLiteral("Finn\r\nOle");
        QTest::newRow("LF alone inside") << QStringLiteral("Gus\nTav") << QStringLiteral("Gus\nTav");
        QTest::newRow("quotes") << QStringLiteral("Say \"hi\"") << QStringLiteral("Say \"hi\"");
        QTest::newRow("separator") << QStringLiteral("Lee; Ann") << QStringLiteral("Lee; Ann");
        QTest::newRow("leading equals") << QStringLiteral("=1+1") << QStringLiteral("=1+1");
        QTest::newRow("NUL before an equals") << with({0, u'=', u'1', u'+', u'1'}) << QStringLiteral("=1+1");
        QTest::newRow("all at once") << with({u'"', 0, u'=', u';', u'\r', u'\n', 0x7, u'"'}) << QStringLiteral("\"=;\r\n\"");
    }
    void exportReadsBackWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, comesBack);
        const std::vector<VLUserModel> list{exported(QStringLiteral("Before"), QStringLiteral("before@example.com")),
                                            exported(name, QStringLiteral("named@example.com"), day(2024, 3, 5)),
                                            exported(QStringLiteral("After"), QStringLiteral("after@example.com"))};
        QVERIFY(vlWaitFor(users()->exportUsers(VLRecordList<VLUserModel>::of(list))));
        const QString file = m_world->documentsFolder + QLatin1Char('/') + exportedFiles().first();
        QVERIFY(!readFile(file).contains('\0'));
        m_world->picker->file = file;
        vlWaitFor(users()->importUsers());
        QVERIFY(!users()->importUnreadable());
        QCOMPARE(refusals(users()->importRefused()), QStringList());
        QCOMPARE(names(users()->importedUsers()), (QStringList{"Before", comesBack, "After"}));
        QCOMPARE(users()->importedUsers()[1].email, QStringLiteral("named@example.com"));
        QCOMPARE(users()->importedUsers()[1].last_login_in, std::optional<VLTimestamp>(day(2024, 3, 5)));
    }

    // A file not written by the export may hold control characters: only their row is refused,
    // named by its row number and its text without them; the rows around it are read.
    void controlCharactersRefuseTheirRowAlone_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("refused");
        // "^" stands for a NUL byte.
        const auto withNul = [](const char *text) { return QByteArray(text).replace('^', QByteArray(1, '\0')); };
        QTest::newRow("NUL in the name") << withNul("Nu^ll;null@example.com;24/12/1990;31/01/2023;-")
                                         << QStringLiteral("3 control characters: Null");
        QTest::newRow("escape in the e-mail") << QByteArray("Esc;e\x1bsc@example.com;24/12/1990;31/01/2023;-")
                                              << QStringLiteral("3 control characters: Esc");
        QTest::newRow("NUL in a quoted name over two lines")
            << withNul("\"Two\r\n^Lines\";two@example.com;24/12/1990;31/01/2023;-")
            << QStringLiteral("3 control characters: Two\r\nLines");
        QTest::newRow("bell in a date") << QByteArray("Bell;bell@example.com;24/12/1990\x07;31/01/2023;-")
                                        << QStringLiteral("3 control characters: Bell");
    }
    void controlCharactersRefuseTheirRowAlone()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, refused);
        importBytes(kHeaderLine + "\r\nFirst;first@example.com;24/12/1990;31/01/2023;-\r\n" + row
                    + "\r\nLast;last@example.com;24/12/1990;31/01/2023;-");
        QVERIFY(!users()->importUnreadable());
        QCOMPARE(names(users()->importedUsers()), (QStringList{"First", "Last"}));
        QCOMPARE(refusals(users()->importRefused()), QStringList{refused});
        QCOMPARE(users()->importSkipped(), 1);
    }

    // A row with a shown user's e-mail, or with the e-mail of an earlier row, is no candidate but
    // named with its reason; e-mails are compared exactly; the rest stay in file order.
    void importKeepsOnlyNewUsers()
    {
        QSignalSpy changed(users(), &VLUsersController::importedUsersChanged);
        importBytes(kHeaderLine
                    + "\r\nFirst Anna;anna.berger@velmora.test;01/01/1990;01/01/2020;-"
                      "\r\nNew One;new@example.com;01/01/1990;01/01/2020;-"
                      "\r\nSecond Anna;anna.berger@velmora.test;01/01/1990;01/01/2020;-"
                      "\r\nOther Case;Jonas.Keller@velmora.test;01/01/1990;01/01/2020;-"
                      "\r\nNew One Again;new@example.com;01/01/1990;01/01/2020;-"
                      "\r\nMia;mia.novak@velmora.test;01/01/1990;01/01/2020;-");
        QCOMPARE(names(users()->importedUsers()), (QStringList{"New One", "Other Case"}));
        QCOMPARE(refusals(users()->importRefused()),
                 (QStringList{"2 in use: First Anna", "4 in use: Second Anna", "6 same as an earlier row: New One Again",
                              "7 in use: Mia"}));
        QCOMPARE(changed.count(), 1);

        importBytes(kHeaderLine + "\r\nMia;mia.novak@velmora.test;01/01/1990;01/01/2020;-");
        QVERIFY(users()->importedUsers().empty());
        QCOMPARE(changed.count(), 2);
    }

    // Bad lines are skipped and counted, each named by its line in the file (an empty line
    // counted), the rest import; a file with no users at all leaves the candidates as they were.
    void badInput()
    {
        importBytes(kHeaderLine
                    + "\r\nGood One;good1@example.com;24/12/1990;31/01/2023;-"
                      "\r\nToo Few;few@example.com;24/12/1990"
                      "\r\nBad Birth;birth@example.com;1990-12-24;31/01/2023;-"
                      "\r\nBad Creation;creation@example.com;24/12/1990;yesterday;-"
                      "\r\n\"Never closed;open@example.com;24/12/1990;31/01/2023;-"
                      "\r\nGood Two;good2@example.com;24/12/1990;31/01/2023;not a date"
                      "\r\n"
                      "\r\n ;noname@example.com;24/12/1990;31/01/2023;-"
                      "\r\nL\xe9on;leon@example.com;24/12/1990;31/01/2023;-");
        QCOMPARE(names(users()->importedUsers()), (QStringList{"Good One", "Good Two"}));
        QCOMPARE(users()->importedUsers()[1].last_login_in, std::nullopt);
        QCOMPARE(users()->importSkipped(), 6);
        QCOMPARE(refusals(users()->importRefused()),
                 (QStringList{"3 missing field: Too Few", "4 bad date: Bad Birth", "5 bad date: Bad Creation",
                              "6 broken quotes: Never closed", "9 missing field: noname@example.com",
                              "10 not UTF-8: L\uFFFDon"}));

        const std::vector<VLUserModel> kept = users()->importedUsers();
        const QList<QByteArray> useless{
            QByteArray(),                                             // empty
            kHeaderLine,                                              // header only
            QByteArray("PK\x03\x04\xff\xfe\x00\x01name;email\r\nx;y", 24), // not UTF-8
            QByteArray("just some words\r\nwithout any separator"),   // not CSV
        };
        for (const QByteArray &bytes : useless) {
            importBytes(bytes);
            QCOMPARE(names(users()->importedUsers()), names(kept));
            // Only the file that is no text at all could not be read; the others hold no rows.
            QCOMPARE(users()->importUnreadable(), bytes.startsWith("PK"));
            QCOMPARE(users()->importNoRows(), !bytes.startsWith("PK"));
            QVERIFY(users()->importRefused().empty());
        }
        QCOMPARE(users()->importSkipped(), 1);

        // No file picked.
        m_world->picker->file.reset();
        vlWaitFor(users()->importUsers());
        QCOMPARE(names(users()->importedUsers()), names(kept));
    }

    // Only text that would start a formula is changed, and the import undoes exactly that.
    void formulaGuard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Ann" << "Ann";
        QTest::newRow("equals") << "=1+1" << "'=1+1";
        QTest::newRow("plus") << "+1" << "'+1";
        QTest::newRow("minus") << "-1" << "'-1";
        QTest::newRow("at") << "@a" << "'@a";
        QTest::newRow("own apostrophe") << "'t Hooft" << "'t Hooft";
        QTest::newRow("apostrophe before a formula") << "'=x" << "''=x";
        QTest::newRow("empty") << "" << "";
    }
    void formulaGuard()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(VLUsersController::toCsvText(text), written);
        QCOMPARE(VLUsersController::fromCsvText(written), text);
    }
};

int runUsersCsvTests(int argc, char **argv)
{
    TestUsersCsv test;
    return QTest::qExec(&test, argc, argv);
}

#include "users_csv_test.moc"
