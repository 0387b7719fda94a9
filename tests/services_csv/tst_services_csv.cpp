/*
 * Checks the way of user data out to CSV files and back, from the codec through the document
 * repository to the pickers that choose a file. Most import tests write bytes to a temporary file,
 * let a scripted picker name it and compare the users that come out; the codec tests skip the
 * repository, and the last test works the real Qt file dialog. init() renews the picker, the
 * message recorder and the documents folder's path before each test and each data row, while the
 * temporary directory is shared by them all.
 */
#include "platform/vl_build_settings.h"
#include "repositories/archives_picker/vl_archives_picker_repository.h"
#include "repositories/archives_picker/vl_file_dialog_picker.h"
#include "repositories/document/vl_csv_codec.h"
#include "repositories/document/vl_document_repository.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_wait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {

// Answers the next pick as told and remembers what was asked.
struct ScriptedPicker : VLFilePickerInterface {
    // No value stands for a cancelled pick. An image with a value but no bytes is a different
    // case, and pickers() tries both.
    std::optional<QByteArray> image;
    std::optional<QString> file;
    bool fail = false;
    int imagePicks = 0;
    QList<QStringList> fileRequests;

    // The throw happens inside a coroutine, so it is kept in the task and reaches the caller when
    // the task is awaited, not at the call.
    QCoro::Task<std::optional<QByteArray>> pickImage() override
    {
        ++imagePicks;
        if (fail)
            throw std::runtime_error("the picker broke");
        co_return std::optional<QByteArray>(image);
    }
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override
    {
        // Noted before the failure check, so a request that then fails is recorded as well.
        fileRequests << extensions;
        if (fail)
            throw std::runtime_error("the picker broke");
        co_return std::optional<QString>(file);
    }
};

// The order must match the order in which toCSVJson() adds its values, because csvRow() writes
// them by position.
const QStringList kHeader{"name", "email", "date_of_birth", "created_in", "last_login_in"};

// A file that cannot be opened gives the same empty bytes as an empty file, so compare with a text
// that is not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The picker does not hand out its dialog, so it is looked up among the top-level windows. The
// visibility check passes over a dialog that was closed but not yet deleted, which matters when
// one test opens several in a row.
QFileDialog *openFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Opens without text mode, so line ends and odd bytes land on disk exactly as given, and an older
// file of that name is replaced. The file is closed when the function returns, before anyone reads
// the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The dates in these files have no time of day, so stamps built from a bare date can come back
// equal after a round trip.
VLTimestamp day(int y, int m, int d)
{
    return VLTimestamp::fromDate(QDate(y, m, d));
}

// The days 24 and 31 cannot be months, so a reader that swapped day and month would fail on them
// instead of giving another valid date.
VLUserModel exportedUser(const QString &name, const QString &email, std::optional<VLTimestamp> lastLogin)
{
    VLUserModel user;
    user.uuid = QStringLiteral("user_x");
    user.name = name;
    user.email = email;
    user.date_of_birth = day(1990, 12, 24);
    user.created_in = day(2023, 1, 31);
    user.last_login_in = lastLogin;
    return user;
}

QStringList csvRow(const VLUserModel &user)
{
    // The ordered JSON keeps insertion order, which becomes the column order. Each value has to be
    // a string already; get() throws on any other type.
    const ordered_json csv = user.toCSVJson();
    QStringList row;
    for (const ordered_json &value : csv)
        row << QString::fromStdString(value.get<std::string>());
    return row;
}

} // namespace

class TestServicesCsv : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::shared_ptr<ScriptedPicker> m_picker;
    VLRecordingUserMessages *m_messages = nullptr;
    QString m_documents;

    // Built from the picker and folder as they are now, so a test that changes m_documents must do
    // so before this call. The picker object is shared, so what a test sets on it later still
    // counts.
    VLDocumentRepository repository() { return VLDocumentRepository(m_picker, m_documents); }

    std::vector<VLUserModel> importBytes(const QByteArray &bytes)
    {
        m_picker->file = writeFile(m_dir, QStringLiteral("import.csv"), bytes);
        VLDocumentRepository documents = repository();
        return vlWaitFor(documents.importUserCSV(QStringLiteral("company_7")));
    }

private slots:
    void initTestCase()
    {
        // Sends the standard locations to Qt's test folders, away from the documents and settings
        // of the person running the tests.
        QStandardPaths::setTestModeEnabled(true);
        VLBuildSettings settings = VLBuildSettings::defaults();
        settings.cipherKeyText = QStringLiteral("k3y7ext0f7he7es7s0123456789abcde");
        VLBuildSettings::setCurrent(settings);
    }

    void init()
    {
        m_picker = std::make_shared<ScriptedPicker>();
        // Tests count messages from zero, so each one depends on starting with an empty recorder.
        m_messages = &VLRecordingUserMessages::install();
        // The path is only composed here; the folder does not exist until an export creates it.
        // Data rows of one test function share the name, so they write into the same folder.
        m_documents = m_dir.filePath(QStringLiteral("Documents-%1").arg(QTest::currentTestFunction()));
    }

    // A field is quoted only when it holds ";", a double quote, CR or LF; quotes are doubled.
    // Rows are joined by CR LF, with no line end after the last row and no byte-order mark.
    void exportQuoting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("bare") << "Ann Lee" << QByteArray("Ann Lee");
        QTest::newRow("semicolon") << "Lee; Ann" << QByteArray("\"Lee; Ann\"");
        // The file ends this field with three quotes: two stand for the one after "hi", the third
        // closes the field.
        QTest::newRow("double quote") << "Say \"hi\"" << QByteArray("\"Say \"\"hi\"\"\"");
        // The separator is the semicolon, so a comma has no meaning in these files.
        QTest::newRow("comma stays bare") << "Lee, Ann" << QByteArray("Lee, Ann");
        QTest::newRow("line feed") << "two\nlines" << QByteArray("\"two\nlines\"");
        QTest::newRow("carriage return") << "two\rlines" << QByteArray("\"two\rlines\"");
        QTest::newRow("empty") << "" << QByteArray("");
        QTest::newRow("spaces kept") << "  Ann  " << QByteArray("  Ann  ");
        QTest::newRow("umlauts in UTF-8") << "Jörg Müller" << QByteArray("J\xc3\xb6rg M\xc3\xbcller");
    }
    void exportQuoting()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        VLDocumentRepository documents = repository();
        QVERIFY(
            vlWaitFor(documents.exportCSV({{"name", "email"}, {value, "ann@example.com"}}, QStringLiteral("quoting"))));
        // Comparing the whole file also proves that nothing precedes the header and nothing
        // follows the last row.
        QCOMPARE(readAll(m_documents + QStringLiteral("/quoting.csv")),
                 QByteArray("name;email\r\n") + written + QByteArray(";ann@example.com"));
    }

    // Exporting twice under one name replaces the file; each export tells the user once.
    void exportReplacesAndTells()
    {
        VLDocumentRepository documents = repository();
        QVERIFY(
            vlWaitFor(documents.exportCSV({kHeader, {"a", "b", "c", "d", "e"}}, QStringLiteral("Users_cvs_model"))));
        // The second export is shorter than the first, so any rest of the old rows would show up
        // in the comparison below.
        QVERIFY(vlWaitFor(documents.exportCSV({kHeader}, QStringLiteral("Users_cvs_model"))));
        // Exactly one file must be there: neither a numbered second copy nor a leftover working
        // file would pass.
        QCOMPARE(QDir(m_documents).entryList(QDir::Files), QStringList{QStringLiteral("Users_cvs_model.csv")});
        QCOMPARE(readAll(m_documents + QStringLiteral("/Users_cvs_model.csv")),
                 QByteArray("name;email;date_of_birth;created_in;last_login_in"));
        QCOMPARE(m_messages->messages().size(), 2);
        QCOMPARE(m_messages->messages()[0].first, QStringLiteral("SAVED FILE"));
        QCOMPARE(m_messages->messages()[0].second, QStringLiteral("Your file has been saved in documents."));
    }

    // A failed export reaches the caller and shows nothing; a name never leaves the folder.
    void exportFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folderIsAFile");
        // Each test's folder lies directly in the temporary directory, so this name would end up
        // there as escape.csv, which is where the test looks for it.
        QTest::newRow("slash in the name") << "../escape" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("empty name") << "" << false;
        QTest::newRow("documents folder unusable") << "Users" << true;
    }
    void exportFailures()
    {
        QFETCH(QString, name);
        QFETCH(bool, folderIsAFile);
        // Has to happen before repository() reads m_documents. The path then names a plain file,
        // so no folder can be made or used there.
        if (folderIsAFile)
            m_documents = writeFile(m_dir, QStringLiteral("not-a-folder"), "x");
        VLDocumentRepository documents = repository();
        // vlWaitFor() passes on the exception kept in the task; which kind of std::exception it is
        // stays open.
        QVERIFY_THROWS_EXCEPTION(std::exception, vlWaitFor(documents.exportCSV({kHeader}, name)));
        QVERIFY(m_messages->messages().isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("escape.csv"))));
    }

    // What the export writes, the import reads back: one user per data line, values intact.
    void exportThenImport()
    {
        // The names cover a bare comma, a quoted separator, doubled quotes, non-ASCII letters,
        // digits that must stay text, outer spaces and a line break inside a field. A missing last
        // login must come back as missing, and 29 February as that very day.
        const QList<VLUserModel> originals{
            exportedUser("Lee, Ann", "ann@example.com", day(2024, 3, 5)),
            exportedUser("Smith; John", "john+work@example.com", std::nullopt),
            exportedUser("Jo \"JJ\" Jones", "jj@example.com", day(2024, 2, 29)),
            exportedUser("Jörg Müller", "joerg@example.com", std::nullopt),
            exportedUser("2024", "numbers@example.com", std::nullopt),
            exportedUser("  spaced  ", "spaced@example.com", std::nullopt),
            exportedUser("Two\r\nlines", "lines@example.com", std::nullopt),
        };
        QList<QStringList> rows{kHeader};
        for (const VLUserModel &user : originals)
            rows << csvRow(user);
        VLDocumentRepository documents = repository();
        QVERIFY(vlWaitFor(documents.exportCSV(rows, QStringLiteral("Users_round_trip"))));

        m_picker->file = m_documents + QStringLiteral("/Users_round_trip.csv");
        const std::vector<VLUserModel> imported = vlWaitFor(documents.importUserCSV(QStringLiteral("company_7")));
        // The name with a line break makes its row span two lines of the file, yet seven rows must
        // give seven users. Checking the size first also keeps the indexes below in range.
        QCOMPARE(int(imported.size()), originals.size());
        // Only the five columns of the file are compared; the uuid is not among them, as an import
        // gives out new ones.
        for (int i = 0; i < originals.size(); ++i) {
            QCOMPARE(imported[i].name, originals[i].name);
            QCOMPARE(imported[i].email, originals[i].email);
            QCOMPARE(imported[i].date_of_birth, originals[i].date_of_birth);
            QCOMPARE(imported[i].created_in, originals[i].created_in);
            QCOMPARE(imported[i].last_login_in, originals[i].last_login_in);
        }
        // One request in all: the import asked once, for CSV, and the export did not ask the
        // picker for anything.
        QCOMPARE(m_picker->fileRequests, QList<QStringList>{QStringList{"csv"}});
    }

    // Only a byte-order mark at the very start of the file is one: a U+FEFF that begins a field
    // is text, on the first row as on any other, and comes back from a round trip.
    void leadingFeffInFields_data()
    {
        // In UTF-8 this character is EF BB BF, the same three bytes as the byte-order mark.
        const QString feff(QChar(0xFEFF));
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("withMark"); // a real byte-order mark before the written text
        const QList<QStringList> firstField{{feff + "name", "email"}, {"Ann", "ann@example.com"}};
        const QList<QStringList> laterRows{{"name", "email"},
                                           {feff + "Ann", feff + "ann@example.com"},
                                           {"Bob", feff},
                                           {feff + feff + "Cy", "cy@example.com"}};
        // Written bare, this file would begin just like one with a mark, and the character would
        // be lost on reading. The writer therefore has to set it apart for the rows to come back
        // equal.
        QTest::newRow("first field of the file") << firstField << false;
        QTest::newRow("first field after a real mark") << firstField << true;
        QTest::newRow("fields of later rows") << laterRows << false;
        QTest::newRow("fields of later rows after a real mark") << laterRows << true;
    }
    void leadingFeffInFields()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, withMark);
        const QByteArray written = VLCsvCodec::write(rows);
        // The mark goes before bytes that are already written, so the reader must remove exactly
        // one and leave the character of the first field alone.
        QCOMPARE(VLCsvCodec::read(withMark ? QByteArray("\xEF\xBB\xBF") + written : written), rows);
    }

    // Every row knows the line it begins on, as an editor numbers the file's lines: blank lines
    // count, whatever ends a line; a quoted field over two lines leaves its row the number of its
    // first; a dropped line keeps its number and the reading after it goes on counting. A row
    // with bytes that are no UTF-8 is marked, and only that row.
    void rowLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows"); // "line first-field", then " broken", " not UTF-8"
        const QStringList spread{"1 h", "3 a", "6 b"};
        QTest::newRow("CR LF, blank lines") << QByteArray("h;x\r\n\r\na;1\r\n\r\n\r\nb;2") << spread;
        QTest::newRow("LF, blank lines") << QByteArray("h;x\n\na;1\n\n\nb;2\n") << spread;
        QTest::newRow("CR, blank lines") << QByteArray("h;x\r\ra;1\r\r\rb;2") << spread;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFh;x\r\na;1") << QStringList{"1 h", "2 a"};
        QTest::newRow("quoted field over two lines")
            << QByteArray("h;x\r\n\"two\r\nlines\";1\r\nc;3") << QStringList{"1 h", "2 two\r\nlines", "4 c"};
        QTest::newRow("broken quotes")
            << QByteArray("h;x\r\n\"open;1\r\nc;3\r\nd\"e;4\r\n\r\nf;5")
            << QStringList{"1 h", "2 \"open;1 broken", "3 c", "4 d\"e;4 broken", "6 f"};
        // Each bad byte turns into U+FFFD. The last row has its bad byte in the second field, a
        // two-byte sequence cut short, and is marked although its first field is fine.
        QTest::newRow("rows not UTF-8")
            << QByteArray("h;x\r\nL\xe9;1\r\nok;2\r\n\"q\xff\r\nq\";3\r\nlast;\xc3")
            << QStringList{"1 h", "2 L\uFFFD not UTF-8", "3 ok", "4 q\uFFFD\r\nq not UTF-8", "6 last not UTF-8"};
        QTest::newRow("a broken row not UTF-8")
            << QByteArray("h;x\r\nd\"\xe9;4\r\nf;5") << QStringList{"1 h", "2 d\"\uFFFD;4 broken not UTF-8", "3 f"};
    }
    void rowLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QStringList read;
        for (const VLCsvCodec::Row &row : VLCsvCodec::readRows(bytes)) {
            // value(0) gives an empty string for a row without fields, where an index would be out
            // of range.
            read << QString::number(row.line) + QLatin1Char(' ') + row.fields.value(0)
                    + (row.broken ? QStringLiteral(" broken") : QString())
                    + (row.notUtf8 ? QStringLiteral(" not UTF-8") : QString());
        }
        QCOMPARE(read, rows);
    }

    // The same through the import: a user whose name begins with U+FEFF keeps it.
    void importKeepsALeadingFeff()
    {
        // The literal is split before "Ann" because a hex escape takes in every hex digit that
        // follows, and A is one. Joined up, the last byte and the letter would be read as a single
        // escape. The first three bytes are the file's mark, the second three belong to the name.
        const std::vector<VLUserModel> users
            = importBytes("\xEF\xBB\xBFname;email;date_of_birth;created_in;last_login_in\r\n"
                          "\xEF\xBB\xBF" "Ann;ann@example.com;24/12/1990;31/01/2023;-");
        QCOMPARE(int(users.size()), 1);
        QCOMPARE(users[0].name, QString(QChar(0xFEFF)) + "Ann");
    }

    // An imported user is new: fresh ids, the company given, no role, no picture, a generated
    // password, fresh stamps, empty HR parts and empty payroll lists.
    void importedUserDefaults()
    {
        // Taken before the import, so it is a lower bound for the stamp the import sets.
        const VLTimestamp before = VLTimestamp::now();
        const std::vector<VLUserModel> users = importBytes("name;email;date_of_birth;created_in;last_login_in\r\nAnn;"
                                                           "ann@example.com;24/12/1990;31/01/2023;05/03/2024");
        QCOMPARE(int(users.size()), 1);
        const VLUserModel &user = users[0];
        // The rest of each id is generated, so only the prefix can be checked; the two-user import
        // below checks that ids differ.
        QVERIFY(user.uuid.startsWith(QStringLiteral("user_")));
        QVERIFY(user.auth_uuid.startsWith(QStringLiteral("auth_")));
        QCOMPARE(user.company_uuid, QStringLiteral("company_7"));
        QCOMPARE(user.role_uuid, std::nullopt);
        QCOMPARE(user.image, std::nullopt);
        QCOMPARE(user.image_64, std::nullopt);
        QVERIFY(user.imageBytes.isEmpty());
        // The digits vary from user to user, so the pattern fixes only their number and the text
        // around them.
        QVERIFY(QRegularExpression(QStringLiteral("^VEL_[0-9]{4}_mora$")).match(user.password).hasMatch());
        QVERIFY(user.synchronized_in >= before);
        // Both stamps must be the same instant; two separate readings of the clock could differ.
        QCOMPARE(user.image_synchronized_in, user.synchronized_in);
        // 05/03/2024 is read day first, as 5 March. With day and month swapped it would still be a
        // valid date, 3 May, and only this comparison would tell.
        QCOMPARE(user.last_login_in, std::optional<VLTimestamp>(day(2024, 3, 5)));
        QCOMPARE(user.personal, PersonalDetailModel{});
        QCOMPARE(user.bank, BankAccountDetailModel{});
        QVERIFY(user.children.empty() && user.document.empty() && user.employee_salary.empty()
                && user.other_services.empty());

        // The header here is the single letter h: the first line is left out without its column
        // names being checked.
        const std::vector<VLUserModel> two
            = importBytes("h\r\nA;a@example.com;01/01/1990;01/01/2020;-\r\nB;b@example.com;01/01/1990;01/01/2020;-");
        QCOMPARE(int(two.size()), 2);
        QVERIFY(two[0].uuid != two[1].uuid && two[0].auth_uuid != two[1].auth_uuid);
    }

    // Lines that make no user are skipped one by one; the others come through in order. LF-only
    // files, a final line end, blank lines and a byte-order mark are all fine.
    void skippedLines_data()
    {
        // The line end goes between the lines and the suffix after the last one, so the first data
        // row leaves an unclosed quote right at the end of the file.
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("suffix");
        QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray() << QByteArray();
        QTest::newRow("LF only, final line end") << QByteArray("\n") << QByteArray() << QByteArray("\n");
        QTest::newRow("byte-order mark, CR LF at the end")
            << QByteArray("\r\n") << QByteArray("\xEF\xBB\xBF") << QByteArray("\r\n\r\n");
    }
    void skippedLines()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, suffix);
        // A line needs five fields and two-digit days and months; fields after the fifth are
        // ignored. A creation date that cannot be read drops the line, while an unreadable last
        // login only leaves that value empty, so "Second" stays. Quotes must enclose a whole
        // field: a stray one, text after the closing one or a missing end drops that line alone.
        const QList<QByteArray> lines{
            "name;email;date_of_birth;created_in;last_login_in",
            "First;first@example.com;24/12/1990;31/01/2023;-",
            "Four parts;four@example.com;24/12/1990;31/01/2023",
            "One-digit day;digits@example.com;1/2/1990;31/01/2023;-",
            "",
            "Bad creation;bad@example.com;24/12/1990;yesterday;-",
            "\"Never closed;open@example.com;24/12/1990;31/01/2023;-",
            "Second;second@example.com;24/12/1990;31/01/2023;not a date",
            "Extra parts;extra@example.com;24/12/1990;31/01/2023;-;ignored;also ignored",
            "Stray \"quote\" inside;stray@example.com;24/12/1990;31/01/2023;-",
            "\"Quoted; Name\";quoted@example.com;24/12/1990;31/01/2023;-",
            "\"Closed\" then text;after@example.com;24/12/1990;31/01/2023;-",
            "\"Unclosed at the end;end@example.com;24/12/1990;31/01/2023;-",
        };
        QByteArray bytes = prefix;
        for (int i = 0; i < lines.size(); ++i)
            bytes += (i ? lineEnd : QByteArray()) + lines[i];
        bytes += suffix;

        const std::vector<VLUserModel> users = importBytes(bytes);
        QStringList names;
        for (const VLUserModel &user : users)
            names << user.name;
        // Stops the test if the list differs, so users[1] below is sure to be "Second".
        QCOMPARE(names, (QStringList{"First", "Second", "Extra parts", "Quoted; Name"}));
        QCOMPARE(users[1].last_login_in, std::nullopt);
    }

    // Nothing to read: an empty list, never a failure.
    void unreadableImports_data()
    {
        // Rows with a NUL byte pass their length, since a plain C string would end at the NUL. For
        // the UTF-16 text it is 49 characters of header, 2 of line end and 39 of data, 90 in all
        // at two bytes each; a change to the text must change the 90.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not UTF-8 (a spreadsheet)") << QByteArray("PK\x03\x04\xff\xfe\x00\x01name;email", 17);
        // A NUL in every other byte, also in lines that would otherwise read as rows.
        QTest::newRow("UTF-16")
            << QByteArray(reinterpret_cast<const char *>(
                              u"name;email;date_of_birth;created_in;last_login_in\r\nA;a@example.com;01/01/1990;01/01/2020;-"),
                          2 * 90);
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("header only") << QByteArray("name;email;date_of_birth;created_in;last_login_in\r\n");
    }
    void unreadableImports()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(importBytes(bytes).empty());
        // A path that leads to no file, as when the file vanishes after being picked, also gives
        // an empty list.
        m_picker->file = m_dir.filePath(QStringLiteral("does-not-exist.csv"));
        VLDocumentRepository documents = repository();
        QVERIFY(vlWaitFor(documents.importUserCSV(QStringLiteral("company_7"))).empty());
    }

    // Cancelled pickers give none or an empty list and show nothing; a broken image picker is
    // raised, a broken import picker gives an empty list.
    void pickers()
    {
        // Both repositories share one scripted picker, which init() left without an image or a
        // file, so the first calls act as cancelled picks.
        VLArchivePickerRepository images(m_picker);
        QCOMPARE(vlWaitFor(images.getImageData()).has_value(), false);
        VLDocumentRepository documents = repository();
        QVERIFY(vlWaitFor(documents.importUserCSV(QStringLiteral("company_7"))).empty());
        QVERIFY(m_messages->messages().isEmpty());

        m_picker->image = QByteArray("\x89PNG\r\n\x1a\n-bytes", 14);
        const std::optional<VLImagePickerResultModel> picked = vlWaitFor(images.getImageData());
        QVERIFY(picked.has_value());
        QCOMPARE(picked->bytes, *m_picker->image);
        // 14 bytes make four groups of three and a rest of two, which gives 20 characters with one
        // "=" at the end.
        QCOMPARE(picked->image64, QStringLiteral("iVBORw0KGgotYnl0ZXM="));

        // A pick that has a value but no bytes counts as no image, the same as a cancelled one.
        m_picker->image = QByteArray();
        QCOMPARE(vlWaitFor(images.getImageData()).has_value(), false);

        // The same failure ends differently on the two ways: the image repository lets it through
        // to the caller, the import turns it into an empty list.
        m_picker->fail = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, vlWaitFor(images.getImageData()));
        QVERIFY(vlWaitFor(documents.importUserCSV(QStringLiteral("company_7"))).empty());
    }

    // The platform dialog is shown without a nested event loop: the pick is a task that ends
    // when the dialog is closed. The import offers CSV files only.
    void platformFileDialog()
    {
        const QString csv = writeFile(m_dir, QStringLiteral("picked.csv"), "name;email");
        const QString png = writeFile(m_dir, QStringLiteral("picked.png"), QByteArray("\x89PNG-bytes", 10));
        VLFileDialogPicker picker;

        // A QCoro task starts running at the call and goes on to its first wait, so the dialog is
        // already open when pickFile() returns and can be looked up without turning the event
        // loop.
        QCoro::Task<std::optional<QString>> picking = picker.pickFile({QStringLiteral("csv")});
        QFileDialog *dialog = openFileDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        // A single filter means there is no "all files" entry beside the CSV one.
        QCOMPARE(dialog->nameFilters().size(), 1);
        QVERIFY(dialog->nameFilters().first().contains(QStringLiteral("(*.csv)")));
        dialog->selectFile(csv);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object;
        // the direct connection runs it before the next line.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        // A task can only be moved, not copied, and is used up by the wait. The result is the path
        // itself, whereas the image pick below gives the content of the file.
        QCOMPARE(vlWaitFor(std::move(picking)), std::optional<QString>(csv));

        QCoro::Task<std::optional<QByteArray>> pickingImage = picker.pickImage();
        dialog = openFileDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->nameFilters().first().contains(QStringLiteral("*.png")));
        dialog->selectFile(png);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        QCOMPARE(vlWaitFor(std::move(pickingImage)), std::optional<QByteArray>(QByteArray("\x89PNG-bytes", 10)));

        QCoro::Task<std::optional<QByteArray>> cancelled = picker.pickImage();
        dialog = openFileDialog();
        QVERIFY(dialog);
        // Closing without a choice must end the task with no value, rather than leave it waiting
        // for ever.
        dialog->reject();
        QCOMPARE(vlWaitFor(std::move(cancelled)), std::nullopt);
    }
};

// The tests need a QApplication for the file dialog, which this macro creates when the program is
// built with Qt Widgets. The moc output is included below because the test class is declared in a
// source file and not in a header.
QTEST_MAIN(TestServicesCsv)
#include "tst_services_csv.moc"
