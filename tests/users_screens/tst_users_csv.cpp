// The users import and export: candidates from a file without the users already shown, their
// roles, "Add All Users" (also refused), the sample file, the export of chosen users, and the
// user's card they show (also in the phone's list).
#include "users_screens_tests.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "support/vl_wait.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_export.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_import.h"
#include "screens/home/users/vl_user_export_screen.h"
#include "screens/home/users/vl_user_import_screen.h"
#include "screens/home/users/vl_users_management_screen.h"
#include "screens/home/users/widgets/vl_user_export_content.h"
#include "screens/home/users/widgets/vl_user_import_content.h"
#include "support/vl_click.h"
#include "support/vl_log_capture.h"
#include "support/vl_layout_checks.h"
#include "support/vl_test_backend.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/users/vl_user_horizontal_card_widget.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace users_screens;
using vl_demo::kOfflineCompany;
using nlohmann::ordered_json;

namespace {

QString text(const ordered_json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Three users, the first of them a shown user.
const QByteArray kThreeUsers = "name;email;date_of_birth;created_in;last_login_in\r\n"
                               "Anna Berger;anna.berger@velmora.test;14/05/1988;05/03/2024;-\r\n"
                               "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\r\n"
                               "Paul Roth;paul.roth@velmora.test;12/12/1985;03/03/2024;-\r\n";

// A shown text as a person reads it: the import keeps each named row on one line with no-break
// spaces.
QString asRead(QString shown)
{
    return shown.replace(QChar::Nbsp, QLatin1Char(' '));
}

} // namespace

class TestUsersCsv : public QObject {
    Q_OBJECT

    App m_app;
    QTemporaryDir m_files;

    VLUserImportContent *importContent()
    {
        if (auto *dialog = qobject_cast<VLDialogUserImport *>(m_app.dialog()))
            return dialog->contentImport();
        if (auto *page = qobject_cast<VLUserImportScreen *>(m_app.page()))
            return page->content();
        return nullptr;
    }

    VLUserExportContent *exportContent()
    {
        if (auto *dialog = qobject_cast<VLDialogUserExport *>(m_app.dialog()))
            return dialog->contentExport();
        if (auto *page = qobject_cast<VLUserExportScreen *>(m_app.page()))
            return page->content();
        return nullptr;
    }

    // The role drop-down of the candidate row with this name.
    VLDropDownWidget *roleOf(const QString &name)
    {
        for (QWidget *row : importContent()->findChildren<QWidget *>(QStringLiteral("vlUserImportRow"))) {
            auto *card = row->findChild<VLUserHorizontalCardWidget *>();
            if (row->isVisible() && card && card->user().name == name)
                return row->findChild<VLDropDownWidget *>(QStringLiteral("vlUserImportRole"));
        }
        return nullptr;
    }

    // The list page with the users file picked next.
    void openUsersWithFile(const QByteArray &bytes = kThreeUsers)
    {
        QVERIFY(m_app.picker()->chooseFileWith(m_files.filePath(QStringLiteral("users.csv")), bytes));
        m_app.openUsers();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
    }

    // The import opened from the header and the file uploaded: Lena and Paul are the candidates.
    void importTheFile()
    {
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        VLUserImportContent *content = importContent();
        QVERIFY(!content->showsCandidates());
        QVERIFY(vlClick(content->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(content->showsCandidates(), 10000);
        QCOMPARE(int(m_app.users()->importedUsers().size()), 2);
        QTRY_VERIFY(roleOf(QStringLiteral("Lena Vogt")) && roleOf(QStringLiteral("Paul Roth")));
        QVERIFY(!roleOf(QStringLiteral("Anna Berger")));
    }

    // The files of the documents folder whose name starts with `prefix`.
    static QStringList documents(const QString &prefix)
    {
        return QDir(App::documentsFolder()).entryList({prefix + QStringLiteral("*.csv")}, QDir::Files);
    }

private slots:
    void cleanup()
    {
        m_app.stop();
    }

    // A file of three users, one of them shown: two candidates. "Add All Users" waits for every
    // role; then both are created with their roles and the dialog closes.
    void importAddsTheNewUsers()
    {
        m_app.start(kCompany);
        openUsersWithFile();
        importTheFile();
        VLUserImportContent *content = importContent();
        QCOMPARE(content->advice()->text().contains(QStringLiteral("Download sample")), true);
        QVERIFY(!content->addAllButton()->hasAction());
        // The line under the rows names the candidates that still need a role.
        QVERIFY(content->rolesNeeded()->isVisible());
        QCOMPARE(content->rolesNeeded()->text(), QStringLiteral("Choose a role for: Lena Vogt, Paul Roth"));
        QVERIFY(choose(roleOf(QStringLiteral("Lena Vogt")), QStringLiteral("Trainee")));
        QVERIFY(!content->addAllButton()->hasAction());
        QCOMPARE(content->rolesNeeded()->text(), QStringLiteral("Choose a role for: Paul Roth"));
        QTRY_VERIFY(roleOf(QStringLiteral("Paul Roth")));
        QVERIFY(choose(roleOf(QStringLiteral("Paul Roth")), QStringLiteral("Team Lead")));
        QVERIFY(content->addAllButton()->hasAction());
        QVERIFY(!content->rolesNeeded()->isVisible());
        QCOMPARE(roleOf(QStringLiteral("Lena Vogt"))->shownText(), QStringLiteral("Trainee"));

        QVERIFY(vlClick(content->addAllButton()));
        QTRY_COMPARE(m_app.openDialogs(), 0);
        QVERIFY(m_app.users()->importedUsers().empty());
        QTRY_VERIFY_WITH_TIMEOUT(serverRows("user", "email", QStringLiteral("paul.roth@velmora.test")).size() == 1
                                     && serverRows("user", "email", QStringLiteral("lena.vogt@velmora.test")).size() == 1,
                                 10000);
        QCOMPARE(text(serverRows("user", "email", QStringLiteral("lena.vogt@velmora.test"))[0]["role_uuid"]),
                 m_app.roleUuidNamed(QStringLiteral("Trainee")));
        QCOMPARE(text(serverRows("user", "email", QStringLiteral("paul.roth@velmora.test"))[0]["role_uuid"]),
                 m_app.roleUuidNamed(QStringLiteral("Team Lead")));
        QCOMPARE(int(serverRows("user", "email", QStringLiteral("anna.berger@velmora.test")).size()), 1);
        QTRY_COMPARE_WITH_TIMEOUT(int(m_app.users()->users().size()), 5, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 2, 10000);
    }

    // With many candidates the line under the rows names the first ten still without a role and
    // counts the others, so it stays a line or two however large the file.
    void theRolesLineNamesTenAndCountsTheRest()
    {
        QByteArray file = "name;email;date_of_birth;created_in;last_login_in\r\n";
        QStringList all;
        for (int i = 1; i <= 12; ++i) {
            const QString name = QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0'));
            all << name;
            file += name.toUtf8() + ";" + name.toLower().toUtf8() + "@example.com;01/02/1990;03/03/2024;-\r\n";
        }
        m_app.start(kCompany);
        openUsersWithFile(file);
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        VLUserImportContent *content = importContent();
        QVERIFY(vlClick(content->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(content->showsCandidates(), 10000);
        QCOMPARE(content->rolesNeeded()->text(),
                 QStringLiteral("Choose a role for: %1 and 2 more").arg(all.mid(0, 10).join(QStringLiteral(", "))));
        QTRY_VERIFY(roleOf(all[0]));
        QVERIFY(choose(roleOf(all[0]), QStringLiteral("Trainee")));
        QCOMPARE(content->rolesNeeded()->text(),
                 QStringLiteral("Choose a role for: %1 and 1 more").arg(all.mid(1, 10).join(QStringLiteral(", "))));
        QTRY_VERIFY(roleOf(all[1]));
        QVERIFY(choose(roleOf(all[1]), QStringLiteral("Trainee")));
        QCOMPARE(content->rolesNeeded()->text(),
                 QStringLiteral("Choose a role for: %1").arg(all.mid(2).join(QStringLiteral(", "))));
        QVERIFY(!content->addAllButton()->hasAction());
    }

    // Rows without a valid e-mail address make no candidate: the import says which rows it did
    // not take and why; the others are added, each with its log-in and welcome mail, and no
    // account without an address appears.
    void rowsWithoutAValidEmailAreNotImported()
    {
        m_app.start(kCompany);
        openUsersWithFile(kThreeUsers + "Eva Maier;;01/01/1990;03/03/2024;-\r\n"
                                        "Tom Frei;tom frei at velmora;02/02/1991;03/03/2024;-\r\n");
        importTheFile();
        VLUserImportContent *content = importContent();
        auto *report = content->findChild<QLabel *>(QStringLiteral("vlUserImportReport"));
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QCOMPARE(asRead(report->text()), QStringLiteral("Not imported, without a valid e-mail address: Row 5 (Eva Maier), Row 6 (Tom Frei)\n"
                                                "Not imported, the e-mail address is already in use: Row 2 (Anna Berger)"));
        QVERIFY(!roleOf(QStringLiteral("Eva Maier")) && !roleOf(QStringLiteral("Tom Frei")));

        QVERIFY(choose(roleOf(QStringLiteral("Lena Vogt")), QStringLiteral("Trainee")));
        QTRY_VERIFY(roleOf(QStringLiteral("Paul Roth")));
        QVERIFY(choose(roleOf(QStringLiteral("Paul Roth")), QStringLiteral("Trainee")));
        QVERIFY(vlClick(content->addAllButton()));
        QTRY_COMPARE(m_app.openDialogs(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(int(m_app.users()->users().size()), 5, 10000);
        QVERIFY(serverRows("user", "email", QString()).empty());
        QVERIFY(serverRows("auth", "email", QString()).empty());

        // Opened again: the upload box alone, the report of the last file gone with it.
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        QVERIFY(importContent()->findChild<QLabel *>(QStringLiteral("vlUserImportReport"))->isHidden());
    }

    // A file none of whose rows is UTF-8 text cannot be read: the import says so, as written in
    // either language, and keeps its upload box.
    void anUnreadableFileSaysSo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << "en_US"
                                 << "This file could not be read. Please choose a CSV file saved as UTF-8 text.";
        QTest::newRow("German") << "de_DE"
                                << "This file could not be read. Please choose a CSV file saved as UTF-8 text.";
    }

    void anUnreadableFileSaysSo()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        m_app.start(kCompany);
        vlWaitFor(VLRegistry::instance().find<VLThemeController>()->setLocale(language));
        // Written in Latin-1, as an older spreadsheet saves it.
        openUsersWithFile("name;email;date_of_birth;created_in;last_login_in\r\n"
                          "J\xf6rg M\xfcller;joerg.mueller@velmora.test;01/02/1990;03/03/2024;-\r\n"
                          "L\xe9" "a Brandt;lea.brandt@velmora.test;01/02/1990;03/03/2024;-\r\n");
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        VLUserImportContent *content = importContent();
        auto *report = content->findChild<QLabel *>(QStringLiteral("vlUserImportReport"));
        QVERIFY(report);
        QVERIFY(vlClick(content->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(report->isVisible(), 10000);
        QCOMPARE(report->text(), shown);
        QVERIFY(!content->showsCandidates());
        QVERIFY(content->uploadBox()->isVisible());
        QVERIFY(m_app.users()->importedUsers().empty());
    }

    // Every data row of a file is either offered or named under the reason it is not, and a file
    // without users' rows says so; "offered" lists the candidates, "listed" the report's lines.
    void everyRowIsOfferedOrListed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("language");
        const QByteArray header = "name;email;date_of_birth;created_in;last_login_in\r\n";
        const QByteArray lena = "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\r\n";
        const QByteArray paul = "Paul Roth;paul.roth@velmora.test;12/12/1985;03/03/2024;-\r\n";
        const QString noRows = QStringLiteral("This file holds no users. Please fill in the sample file, one user per row, and upload it.");

        QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList{noRows} << QString("en_US");
        QTest::newRow("header alone") << header << QStringList() << QStringList{noRows} << QString("en_US");
        QTest::newRow("text without columns") << QByteArray("Dear team,\r\nhere are the new people.\r\nLena Vogt\r\n")
                                              << QStringList() << QStringList{noRows} << QString("en_US");
        QTest::newRow("a short row among good ones")
            << header + lena + "Short Row;short.row@velmora.test;01/02/1990\r\n" + paul
            << QStringList{"Lena Vogt", "Paul Roth"}
            << QStringList{"Not imported, a field is missing: Row 3 (Short Row)"} << QString("en_US");
        QTest::newRow("two rows with the same e-mail")
            << header + lena + paul + "Lena Again;lena.vogt@velmora.test;02/02/1990;03/03/2024;-\r\n"
            << QStringList{"Lena Vogt", "Paul Roth"}
            << QStringList{"Not imported, the same e-mail address as an earlier row: Row 4 (Lena Again)"} << QString("en_US");
        QTest::newRow("an e-mail already in use") << kThreeUsers << QStringList{"Lena Vogt", "Paul Roth"}
                                                  << QStringList{"Not imported, the e-mail address is already in use: Row 2 (Anna Berger)"} << QString("en_US");
        QTest::newRow("every e-mail already in use")
            << header + "Anna Berger;anna.berger@velmora.test;14/05/1988;05/03/2024;-\r\n"
                        "Anna Twice;anna.berger@velmora.test;14/05/1988;05/03/2024;-\r\n"
            << QStringList()
            << QStringList{"Not imported, the e-mail address is already in use: Row 2 (Anna Berger), Row 3 (Anna Twice)"} << QString("en_US");
        QTest::newRow("every reason at once")
            << header + "No Mail;;01/01/1990;03/03/2024;-\r\n" + lena
                   + "Bad Day;bad.day@velmora.test;1990-01-01;03/03/2024;-\r\n"
                     "\"Open Quote;open.quote@velmora.test;01/01/1990;03/03/2024;-\r\n"
                     ";;01/01/1990\r\n"
                     ";;;;\r\n" // a spreadsheet's empty row: no row at all
                   + paul + "Paul Again;paul.roth@velmora.test;12/12/1985;03/03/2024;-\r\n"
                   + "Mia;mia.novak@velmora.test;21/02/1999;07/03/2024;-\r\n"
                   + "J\xf6rg;joerg@velmora.test;21/02/1999;07/03/2024;-\r\n"
            << QStringList{"Lena Vogt", "Paul Roth"}
            << QStringList{"Not imported, the row is not valid UTF-8 text: Row 11 (J\uFFFDrg)",
                           "Not imported, without a valid e-mail address: Row 2 (No Mail)",
                           "Not imported, a field is missing: Row 6",
                           "Not imported, the date of birth or creation date is not written like 31/12/1990: Row 4 (Bad Day)",
                           "Not imported, the quotation marks do not match: Row 5 (Open Quote)",
                           "Not imported, the same e-mail address as an earlier row: Row 9 (Paul Again)",
                           "Not imported, the e-mail address is already in use: Row 10 (Mia)"} << QString("en_US");
        // Rows are numbered as an editor shows the file's lines: empty lines count, and a row
        // whose quoted field spans two lines has the number of its first.
        QTest::newRow("empty lines and a row over two lines")
            << header + "\r\n" + lena + "Eva Maier;\"eva\r\nmaier\";01/01/1990;03/03/2024;-\r\n"
                   + "Short Row;short.row@velmora.test;01/02/1990\r\n\r\n" + paul
                   + "Bad Day;bad.day@velmora.test;1990-01-01;03/03/2024;-\r\n"
            << QStringList{"Lena Vogt", "Paul Roth"}
            << QStringList{"Not imported, without a valid e-mail address: Row 4 (Eva Maier)",
                           "Not imported, a field is missing: Row 6 (Short Row)",
                           "Not imported, the date of birth or creation date is not written like 31/12/1990: Row 9 (Bad Day)"}
            << QString("en_US");
        QTest::newRow("empty lines with LF line ends")
            << QByteArray(header + "\r\n" + lena + "\r\n" + "Short Row;short.row@velmora.test;01/02/1990\r\n" + paul)
                   .replace("\r\n", "\n")
            << QStringList{"Lena Vogt", "Paul Roth"}
            << QStringList{"Not imported, a field is missing: Row 5 (Short Row)"} << QString("en_US");
        // A row without a name would become an account named "" with a welcome mail.
        QTest::newRow("rows without a name")
            << header + lena + ";nameless@velmora.test;01/02/1990;03/03/2024;-\r\n"
                   + "   ;blank.name@velmora.test;01/02/1990;03/03/2024;-\r\n" + paul
                   + ";;01/02/1990;03/03/2024;-\r\n"
            << QStringList{"Lena Vogt", "Paul Roth"}
            << QStringList{"Not imported, a field is missing: Row 3 (nameless@velmora.test), "
                           "Row 4 (blank.name@velmora.test), Row 6"} << QString("en_US");
        QTest::newRow("two bad rows with one name")
            << header + "Max Weber;max.weber@velmora.test;1990-01-01;03/03/2024;-\r\n" + lena
                   + "Max Weber;max.weber@velmora.test;31.12.1990;03/03/2024;-\r\n"
            << QStringList{"Lena Vogt"}
            << QStringList{"Not imported, the date of birth or creation date is not written like 31/12/1990: "
                           "Row 2 (Max Weber), Row 4 (Max Weber)"} << QString("en_US");
        // Bytes that are no UTF-8 in one row keep that row out, not the file.
        QTest::newRow("a row that is not UTF-8 among good ones")
            << header + lena + "L\xe9" "a Brandt;lea.brandt@velmora.test;01/02/1990;03/03/2024;-\r\n" + paul
            << QStringList{"Lena Vogt", "Paul Roth"}
            << QStringList{"Not imported, the row is not valid UTF-8 text: Row 3 (L\uFFFDa Brandt)"} << QString("en_US");
        QTest::newRow("a cut UTF-8 character at a row's end")
            << header + "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\xc3\r\n" + paul
            << QStringList{"Paul Roth"}
            << QStringList{"Not imported, the row is not valid UTF-8 text: Row 2 (Lena Vogt)"} << QString("en_US");
        QTest::newRow("the only row not UTF-8")
            << header + "L\xe9" "a Brandt;lea.brandt@velmora.test;01/02/1990;03/03/2024;-\r\n" << QStringList()
            << QStringList{"This file could not be read. Please choose a CSV file saved as UTF-8 text."} << QString("en_US");
        QTest::newRow("in German") << header + lena + ";;01/01/1990\r\n" << QStringList{"Lena Vogt"}
                                   << QStringList{"Not imported, a field is missing: Row 3"} << QString("de_DE");
        QTest::newRow("named row in German") << header + lena + "L\xe9" "a;lea@velmora.test;01/02/1990;03/03/2024;-\r\n"
                                         << QStringList{"Lena Vogt"}
                                         << QStringList{"Not imported, the row is not valid UTF-8 text: Row 3 (L\uFFFDa)"}
                                         << QString("de_DE");
        QTest::newRow("empty file in German") << QByteArray() << QStringList() << QStringList{noRows}
                                              << QString("de_DE");
    }

    void everyRowIsOfferedOrListed()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, listed);
        QFETCH(QString, language);
        m_app.start(kCompany);
        vlWaitFor(VLRegistry::instance().find<VLThemeController>()->setLocale(language));
        openUsersWithFile(file);
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        VLUserImportContent *content = importContent();
        QVERIFY(vlClick(content->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(content->report()->isVisible() || content->showsCandidates(), 10000);
        QCoreApplication::processEvents();

        QStringList candidates;
        for (const VLUserModel &user : m_app.users()->importedUsers())
            candidates << user.name;
        QCOMPARE(candidates, offered);
        QCOMPARE(content->showsCandidates(), !offered.isEmpty());
        QCOMPARE(content->report()->isVisible(), !listed.isEmpty());
        QCOMPARE(asRead(content->report()->text()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), listed);
        for (const QString &name : offered)
            QTRY_VERIFY(roleOf(name));
    }

    // "Add All Users" names every row it did not add in one message, by why: another log-in has
    // the e-mail, the server answered with an error, or no answer came; nothing of those rows is
    // written and no welcome mail goes out for them. In offline mode too, though an add there is
    // kept on the device before it is sent.
    void rowsNotAddedAreNamedInOneMessage_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<bool>("offlineMode");

        const QByteArray header = "name;email;date_of_birth;created_in;last_login_in\r\n";
        const QByteArray lenaAndPaul = header + "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\r\n"
                                                "\r\n"
                                                "Paul Roth;paul.roth@velmora.test;12/12/1985;03/03/2024;-\r\n";
        const QByteArray twins = header + "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\r\n"
                                          "\r\n"
                                          "Demo Twin;demo@velmora.test;01/02/1990;03/03/2024;-\r\n"
                                          "Offline Twin;offline@velmora.test;01/02/1990;03/03/2024;-\r\n";
        const QString twinsInUse
            = QStringLiteral("Not imported, the e-mail address is already in use: Row 4 (Demo Twin), Row 5 (Offline Twin)");
        for (const bool offlineMode : {false, true}) {
            QTest::addRow("e-mails in use%s", offlineMode ? ", offline mode" : "")
                << twins << QStringList{"Lena Vogt", "Demo Twin", "Offline Twin"} << QString() << twinsInUse
                << QStringList{"lena.vogt@velmora.test"} << offlineMode;
        }
        QTest::newRow("server error") << lenaAndPaul << QStringList{"Lena Vogt", "Paul Roth"} << QStringLiteral("status")
                                      << QStringLiteral("Not added, the server answered with an error: Row 2 (Lena Vogt), Row 4 (Paul Roth)")
                                      << QStringList() << false;
        QTest::newRow("no answer") << lenaAndPaul << QStringList{"Lena Vogt", "Paul Roth"} << QStringLiteral("drop")
                                   << QStringLiteral("Not added, the server could not be reached: Row 2 (Lena Vogt), Row 4 (Paul Roth)")
                                   << QStringList() << false;
    }

    void rowsNotAddedAreNamedInOneMessage()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QStringList, added);
        QFETCH(bool, offlineMode);

        m_app.start(offlineMode ? kOfflineCompany : kCompany);
        openUsersWithFile(file);
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        QVERIFY(vlClick(importContent()->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(names.begin(), names.end(), [&](const QString &n) { return roleOf(n); }), 10000);
        QVERIFY(importContent()->report()->isHidden());
        for (const QString &name : names) {
            QTRY_VERIFY(roleOf(name));
            QVERIFY(choose(roleOf(name), offlineMode ? QStringLiteral("Intern") : QStringLiteral("Trainee")));
        }
        if (!fault.isEmpty()) {
            VLTestFault addsFail;
            addsFail.operationName = QStringLiteral("addUser");
            if (fault == QLatin1String("status"))
                addsFail.status = 500;
            else
                addsFail.drop = true;
            VLTestBackend::instance().injectFault(QStringLiteral("graphql"), int(names.size()), addsFail);
        }
        QVERIFY(vlClick(importContent()->addAllButton()));

        // The import's message is the only dialog: the adds said nothing of their own before it.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.topMessage().first.isEmpty(), 10000);
        QCOMPARE(asRead(m_app.topMessage().second), message);
        QCOMPARE(m_app.openDialogs(), 1);
        m_app.closeTopMessage();
        QCOMPARE(m_app.openDialogs(), 0);
        for (const QString &email : added)
            QTRY_VERIFY_WITH_TIMEOUT(serverRows("user", "email", email).size() == 1, 10000);
        // Nothing of a row not added is written: no user, and for a new person no log-in either.
        const QStringList taken{"demo@velmora.test", "offline@velmora.test"};
        const QStringList newPeople{"lena.vogt@velmora.test", "paul.roth@velmora.test"};
        for (const QString &email : taken + newPeople) {
            if (added.contains(email))
                continue;
            QVERIFY2(serverRows("user", "email", email).empty(), qPrintable(email));
            if (newPeople.contains(email))
                QVERIFY2(serverRows("auth", "email", email).empty(), qPrintable(email));
        }
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), int(added.size()), 10000);
    }

    // "Add All Users" whose adds are still on their way when the company signs out, and which the
    // server then refuses with an error: their message belongs to the session signed out, and the
    // login page names none of that company's users to whoever signs in next.
    void anImportSignedOutBeforeItsAddsEndedIsNotToldOnTheLoginPage()
    {
        m_app.start(kCompany);
        openUsersWithFile();
        importTheFile();
        for (const QString &name : {QStringLiteral("Lena Vogt"), QStringLiteral("Paul Roth")}) {
            QTRY_VERIFY(roleOf(name));
            QVERIFY(choose(roleOf(name), QStringLiteral("Trainee")));
        }
        VLTestFault held;
        held.status = 500;
        held.hold = true;
        held.operationName = QStringLiteral("addUser");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 2, held);
        QVERIFY(vlClick(importContent()->addAllButton()));
        QTRY_COMPARE_WITH_TIMEOUT(VLTestBackend::instance().heldCount(), 2, 10000);

        vlWaitFor(m_app.auth()->logOut(), "the sign-out");
        QCOMPARE(m_app.nav().stackNames(), QStringList{QStringLiteral("/login")});
        VLLogCapture log(lcUi());
        QCOMPARE(VLTestBackend::instance().releaseHeld(), 2);
        // Either the adds' end is logged, or (wrongly) their message shows.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("signed out since")) || m_app.openDialogs() > 0, 10000);
        QCOMPARE(m_app.topMessage(), (QPair<QString, QString>()));
        QCOMPARE(m_app.openDialogs(), 0);
        QVERIFY(serverRows("user", "email", QStringLiteral("lena.vogt@velmora.test")).empty());
    }

    // A name far longer than a line is cut with "…" wherever the import shows it; its row, its
    // role box and "Add All Users" stay inside the dialog.
    void aLongNameIsCutInsideTheDialog()
    {
        const QString name = QStringLiteral("Ann") + QString(300, QLatin1Char('e')) + QStringLiteral(" Berger");
        QCOMPARE(name.size(), 310);
        m_app.start(kCompany);
        openUsersWithFile("name;email;date_of_birth;created_in;last_login_in\r\n" + name.toUtf8()
                          + ";long.name@velmora.test;01/02/1990;03/03/2024;-\r\n"
                            "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\r\n");
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        QVERIFY(vlClick(importContent()->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(importContent()->showsCandidates(), 10000);
        VLUserImportContent *content = importContent();
        QTRY_VERIFY(roleOf(name) && roleOf(QStringLiteral("Lena Vogt")));
        QCoreApplication::processEvents();

        const QString needed = content->rolesNeeded()->text();
        QVERIFY2(needed.contains(QChar(0x2026)) && !needed.contains(name) && needed.endsWith(QStringLiteral(", Lena Vogt")),
                 qPrintable(needed));
        // Everything of the import within the dialog as it is shown, and the dialog within the
        // window.
        QWidget *window = m_app.page()->window();
        const auto inside = [&](QWidget *widget) {
            const QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
            const QRect dialog(m_app.dialog()->mapTo(window, QPoint(0, 0)), m_app.dialog()->size());
            return dialog.contains(shown) && window->rect().contains(dialog);
        };
        QVERIFY(inside(content->rolesNeeded()));
        QVERIFY(inside(roleOf(name)));
        QVERIFY(inside(roleOf(QStringLiteral("Lena Vogt"))));
        QVERIFY(inside(content->addAllButton()));
        QVERIFY(content->rolesNeeded()->width() <= content->width());
    }

    // Closing the desktop dialog drops the candidates; the phone page keeps them, with their roles,
    // for the next opening.
    void candidatesAfterLeaving_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("kept");
        QTest::newRow("desktop dialog") << Platform::Linux << false;
        QTest::newRow("phone page") << Platform::Android << true;
    }

    void candidatesAfterLeaving()
    {
        QFETCH(Platform, platform);
        QFETCH(bool, kept);
        m_app.start(kCompany, platform);
        openUsersWithFile();
        importTheFile();
        QVERIFY(choose(roleOf(QStringLiteral("Lena Vogt")), QStringLiteral("Trainee")));
        if (platform == Platform::Linux)
            QVERIFY(vlClick(qobject_cast<VLDialogUserImport *>(m_app.dialog())->closeButton()->button()));
        else
            m_app.nav().back();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()) && m_app.openDialogs() == 0);
        QTRY_COMPARE(m_app.users()->importedUsers().empty(), !kept);

        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        QCOMPARE(importContent()->showsCandidates(), kept);
        if (kept) {
            QTRY_VERIFY(roleOf(QStringLiteral("Lena Vogt")));
            QCOMPARE(roleOf(QStringLiteral("Lena Vogt"))->shownText(), QStringLiteral("Trainee"));
        }
    }

    // A user whose role lacks the create flag: "Add All Users" shows the not-allowed dialog once,
    // not once per candidate; the candidates and the dialog stay; nothing is created.
    void refusedImportKeepsTheCandidates()
    {
        m_app.start(kJonas);
        openUsersWithFile();
        importTheFile();
        QVERIFY(choose(roleOf(QStringLiteral("Lena Vogt")), QStringLiteral("Trainee")));
        QTRY_VERIFY(roleOf(QStringLiteral("Paul Roth")));
        QVERIFY(choose(roleOf(QStringLiteral("Paul Roth")), QStringLiteral("Trainee")));
        VLTestBackend::instance().clearLogs();
        QVERIFY(vlClick(importContent()->addAllButton()));
        QTRY_COMPARE(m_app.openDialogs(), 2);
        QCOMPARE(m_app.topMessage().first, QStringLiteral("Oops"));
        m_app.closeTopMessage();
        QCOMPARE(m_app.openDialogs(), 1);
        QVERIFY(importContent());
        QCOMPARE(int(m_app.users()->importedUsers().size()), 2);
        QVERIFY(importContent()->addAllButton()->hasAction());
        QVERIFY(VLTestBackend::instance().graphqlRequests().empty());
        QVERIFY(serverRows("user", "email", QStringLiteral("lena.vogt@velmora.test")).empty());
    }

    // "Download sample" writes the header line alone and says so over the import, which stays.
    void downloadSampleWritesTheHeader()
    {
        m_app.start(kCompany);
        openUsersWithFile();
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY(importContent());
        emit importContent()->advice()->linkActivated(QStringLiteral("sample"));
        QTRY_COMPARE(m_app.openDialogs(), 2);
        QCOMPARE(qobject_cast<VLOkDialogWidget *>(m_app.dialog())->shownTitle(), QStringLiteral("SAVED FILE"));
        QFile sample(App::documentsFolder() + QStringLiteral("/Users_cvs_model.csv"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QCOMPARE(sample.readAll(), QByteArray("name;email;date_of_birth;created_in;last_login_in"));
    }

    // Each user's card stands whole in its row beside its box, its right edge and shadow in sight:
    // the share of the window it is drawn for gives way to what the row has, in the dialog at the
    // desktop's least and at a common size, and on the phone's page.
    void exportCardsStandWholeInTheirRows_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QSize>("window");
        QTest::newRow("dialog, 960x500") << int(Platform::Linux) << QSize(960, 500);
        QTest::newRow("dialog, 1280x800") << int(Platform::Linux) << QSize(1280, 800);
        QTest::newRow("phone page") << int(Platform::Android) << QSize(412, 860);
    }
    void exportCardsStandWholeInTheirRows()
    {
        QFETCH(int, platform);
        QFETCH(QSize, window);
        m_app.start(kCompany, Platform(platform));
        m_app.window()->resize(window);
        QTRY_COMPARE(m_app.window()->size(), window);
        m_app.openUsers();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersExportButton")));
        QTRY_VERIFY(exportContent());
        QVERIFY(vlWaitForDialogsOpened());
        VLUserExportContent *content = exportContent();
        QTRY_COMPARE(content->rows()->builtItemCount(), 3);
        QCoreApplication::processEvents();
        int shown = 0;
        for (auto *card : content->rows()->findChildren<VLUserHorizontalCardWidget *>()) {
            if (!card->isVisible())
                continue;
            ++shown;
            const QRect box(card->mapTo(content->rows(), QPoint(0, 0)), card->size());
            QVERIFY2(content->rows()->rect().contains(box),
                     qPrintable(QStringLiteral("%1: card %2 in rows %3").arg(card->user().name,
                                QDebug::toString(box), QDebug::toString(content->rows()->rect()))));
            // The tick stays beside the card.
            auto *tick = card->parentWidget()->findChild<VLRadioButton *>(QStringLiteral("vlUserExportTick"));
            QVERIFY(tick);
            QVERIFY(tick->mapTo(content->rows(), QPoint(tick->width(), 0)).x() <= box.left());
            // A short name shows whole.
            const QList<VLAutoSizeText *> texts = card->findChildren<VLAutoSizeText *>();
            const auto name = std::find_if(texts.begin(), texts.end(),
                                           [&](VLAutoSizeText *text) { return text->text() == card->user().name; });
            QVERIFY2(name != texts.end(), qPrintable(card->user().name));
            QVERIFY2(!(*name)->isElided(), qPrintable((*name)->shownLines().join(u'|')));
        }
        QCOMPARE(shown, 3);
    }

    // The users' cards follow the dialog or page when the window is resized with it open: in the
    // export each box stays at the row's start and its card still reaches from as near it to the
    // row's end as at the opening, in the import each card keeps its share of the row with the
    // role's drop-down; nothing lies over anything (the drop-down over a card's badge) or past
    // its side.
    void cardsFollowAResizedWindow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QSize>("opened");
        QTest::addColumn<QSize>("resized");
        for (const char *where : {"import", "export"}) {
            QTest::addRow("%s dialog, 1280x800 to 960x500", where)
                << where << int(Platform::Linux) << QSize(1280, 800) << QSize(960, 500);
            QTest::addRow("%s dialog, 960x500 to 1280x800", where)
                << where << int(Platform::Linux) << QSize(960, 500) << QSize(1280, 800);
            QTest::addRow("%s page, phone turned", where)
                << where << int(Platform::Android) << QSize(412, 860) << QSize(860, 412);
        }
    }
    void cardsFollowAResizedWindow()
    {
        QFETCH(QString, where);
        QFETCH(int, platform);
        QFETCH(QSize, opened);
        QFETCH(QSize, resized);
        const bool import = where == QLatin1String("import");
        m_app.start(kCompany, Platform(platform));
        m_app.window()->resize(opened);
        QTRY_COMPARE(m_app.window()->size(), opened);
        QWidget *content = nullptr;
        if (import) {
            openUsersWithFile();
            importTheFile();
            // A role, so the card shows its badge; the rows built before the choice go.
            QVERIFY(choose(roleOf(QStringLiteral("Lena Vogt")), QStringLiteral("Trainee")));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            content = importContent();
        } else {
            m_app.openUsers();
            QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
            QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersExportButton")));
            QTRY_VERIFY(exportContent());
            content = exportContent();
        }
        QVERIFY(vlWaitForDialogsOpened());
        QVERIFY(content);

        // How a user's card stands in its row: import, its share of the width it and the drop-down
        // take and whether the drop-down stands clear right of it within the row; export, its gaps
        // to its box and to the row's end, and the box's gap to the row's start.
        struct Placing {
            qreal share = 0;
            bool clear = false;
            int boxFromStart = 0;
            int fromBox = 0;
            int toEnd = 0;
        };
        const auto placing = [&](const QString &name) -> std::optional<Placing> {
            for (auto *card : content->findChildren<VLUserHorizontalCardWidget *>()) {
                if (!card->isVisible() || card->user().name != name)
                    continue;
                QWidget *row = card->parentWidget();
                const auto rectOf = [row](const QWidget *w) { return QRect(w->mapTo(row, QPoint(0, 0)), w->size()); };
                const QRect box = rectOf(card);
                Placing p;
                if (import) {
                    const QRect role = rectOf(row->findChild<VLDropDownWidget *>(QStringLiteral("vlUserImportRole")));
                    p.share = qreal(box.width()) / (box.width() + role.width());
                    p.clear = box.left() >= 0 && role.left() > box.right() && role.right() < row->width();
                } else {
                    const QRect tick = rectOf(row->findChild<VLRadioButton *>(QStringLiteral("vlUserExportTick"))->box());
                    p.boxFromStart = tick.left();
                    p.fromBox = box.left() - tick.right();
                    p.toEnd = row->width() - 1 - box.right();
                }
                return p;
            }
            return std::nullopt;
        };
        const QString name = import ? QStringLiteral("Lena Vogt") : QStringLiteral("Jonas Keller");
        QTRY_VERIFY(placing(name));
        QCoreApplication::processEvents();
        const Placing before = *placing(name);
        const int widthBefore = content->width();

        m_app.window()->resize(resized);
        QTRY_COMPARE(m_app.window()->size(), resized);
        QTRY_VERIFY(content->width() != widthBefore);
        QVERIFY(vlWaitForDialogsOpened());
        QCoreApplication::processEvents();
        QVERIFY(placing(name));
        const Placing after = *placing(name);
        const QString seen = QStringLiteral("opened: share %1, box %2 from the start, card %3 from its box and %4 "
                                            "to the end; resized: share %5, box %6 from the start, card %7 from its "
                                            "box and %8 to the end")
                                 .arg(before.share).arg(before.boxFromStart).arg(before.fromBox).arg(before.toEnd)
                                 .arg(after.share).arg(after.boxFromStart).arg(after.fromBox).arg(after.toEnd);
        if (import) {
            QVERIFY(before.clear);
            QVERIFY2(after.clear, qPrintable(seen));
            QVERIFY2(std::abs(after.share - before.share) <= 0.02, qPrintable(seen));
        } else {
            QVERIFY2(std::abs(after.boxFromStart - before.boxFromStart) <= 1
                         && std::abs(after.fromBox - before.fromBox) <= 1 && std::abs(after.toEnd - before.toEnd) <= 1,
                     qPrintable(seen));
        }
        const QStringList faults = VLLayoutChecks::faults(content);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A candidate's role list stays within the import dialog (within the window, on the phone's
    // page): a role's name longer than the list is wide is cut with "…" at its end and told whole
    // by its tooltip.
    void theRoleListStaysWithinTheImport_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QSize>("window");
        QTest::newRow("import dialog, 1280x800") << int(Platform::Linux) << QSize(1280, 800);
        QTest::newRow("import dialog, 960x500") << int(Platform::Linux) << QSize(960, 500);
        QTest::newRow("import page") << int(Platform::Android) << QSize(412, 860);
    }
    void theRoleListStaysWithinTheImport()
    {
        QFETCH(int, platform);
        QFETCH(QSize, window);
        m_app.start(kCompany, Platform(platform));
        m_app.window()->resize(window);
        QTRY_COMPARE(m_app.window()->size(), window);
        VLRoleModel role = *m_app.roles()->findShown(m_app.roleUuidNamed(QStringLiteral("Team Lead")));
        role.name = kLongRoleName;
        QCOMPARE(vlWaitFor(m_app.roles()->editCustomer(role)), VLWriteOutcome::Done);
        openUsersWithFile();
        importTheFile();
        QVERIFY(vlWaitForDialogsOpened());
        VLDropDownWidget *roles = roleOf(QStringLiteral("Lena Vogt"));
        QTRY_VERIFY(roles->findText(kLongRoleName) >= 0);
        const QStringList faults = openListFaults(roles);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A role name far wider than its badge is cut with "…" on the user's card wherever the card
    // stands (the export and import dialogs at the desktop's sizes, the phone's export page and
    // list): the picture with the name and the e-mail keep three shares of the card's width, the
    // badge takes at most the fourth, and the name and the e-mail show whole.
    void aLongRoleNameIsCutOnTheCard_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QSize>("window");
        QTest::newRow("export dialog, 960x500") << "export" << int(Platform::Linux) << QSize(960, 500);
        QTest::newRow("export dialog, 960x1040") << "export" << int(Platform::Linux) << QSize(960, 1040);
        QTest::newRow("export dialog, 1280x800") << "export" << int(Platform::Linux) << QSize(1280, 800);
        QTest::newRow("export page, phone") << "export" << int(Platform::Android) << QSize(412, 860);
        QTest::newRow("import dialog, 960x500") << "import" << int(Platform::Linux) << QSize(960, 500);
        QTest::newRow("import dialog, 1280x800") << "import" << int(Platform::Linux) << QSize(1280, 800);
        QTest::newRow("users list, phone") << "list" << int(Platform::Android) << QSize(412, 860);
    }
    void aLongRoleNameIsCutOnTheCard()
    {
        QFETCH(QString, where);
        QFETCH(int, platform);
        QFETCH(QSize, window);
        const QString longRole = QStringLiteral("UEBERDURCHSCHNITTLICHLANGERROLLENNAME");
        m_app.start(kCompany, Platform(platform));
        m_app.window()->resize(window);
        QTRY_COMPARE(m_app.window()->size(), window);
        const QString teamLead = m_app.roleUuidNamed(QStringLiteral("Team Lead"));
        VLRoleModel role = *m_app.roles()->findShown(teamLead);
        role.name = longRole;
        QCOMPARE(vlWaitFor(m_app.roles()->editCustomer(role)), VLWriteOutcome::Done);

        QString name = QStringLiteral("Jonas Keller");
        QString email = QStringLiteral("jonas.keller@velmora.test");
        QWidget *shownIn = nullptr;
        if (where == QLatin1String("import")) {
            openUsersWithFile();
            importTheFile();
            QVERIFY(choose(roleOf(QStringLiteral("Lena Vogt")), longRole));
            name = QStringLiteral("Lena Vogt");
            email = QStringLiteral("lena.vogt@velmora.test");
            shownIn = importContent();
        } else {
            m_app.openUsers();
            QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
            auto *users = qobject_cast<VLUsersManagementScreen *>(m_app.page());
            if (where == QLatin1String("export")) {
                QVERIFY(vlClick(users, QStringLiteral("vlUsersExportButton")));
                QTRY_VERIFY(exportContent());
                QVERIFY(vlWaitForDialogsOpened());
                shownIn = exportContent();
            } else {
                QVERIFY(vlClick(users->switchButton()));
                shownIn = users;
            }
        }
        const auto cardOf = [&]() -> VLUserHorizontalCardWidget * {
            for (auto *card : shownIn->findChildren<VLUserHorizontalCardWidget *>()) {
                if (card->isVisible() && card->user().name == name && card->badge()->isVisible())
                    return card;
            }
            return nullptr;
        };
        QTRY_VERIFY(cardOf());
        QCoreApplication::processEvents();
        VLUserHorizontalCardWidget *card = cardOf();
        QCOMPARE(card->badge()->text(), longRole);

        const auto rectOf = [&](const QWidget *part) { return QRect(part->mapTo(card, QPoint(0, 0)), part->size()); };
        auto *nameText = card->findChild<VLAutoSizeText *>(QStringLiteral("vlUserCardName"));
        auto *emailText = card->findChild<VLAutoSizeText *>(QStringLiteral("vlUserCardEmail"));
        // The name drawn whole in its box (not in a box too narrow to draw anything); the e-mail
        // too where its column holds it, else cut with "…" after its start.
        QCOMPARE(nameText->shownLines(), QStringList{name});
        const qreal nameWidth = QFontMetricsF(nameText->textFont()).horizontalAdvance(name);
        QVERIFY2(nameWidth <= nameText->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 needs %2 px of %3").arg(name).arg(nameWidth).arg(nameText->contentsRect().width())));
        const bool emailFits = QFontMetricsF(emailText->textFont()).horizontalAdvance(email) <= emailText->contentsRect().width();
        const QString shownEmail = emailText->shownLines().value(0);
        QVERIFY2(emailFits ? shownEmail == email
                           : shownEmail.endsWith(QChar(0x2026)) && email.startsWith(shownEmail.chopped(1))
                                 && shownEmail.size() > email.indexOf(QLatin1Char('@')),
                 qPrintable(shownEmail));
        const QRect badge = rectOf(card->badge());
        const QRect lines = rectOf(nameText).united(rectOf(emailText));
        const QRect picture = rectOf(card->picture());
        QVERIFY2(card->rect().contains(badge) && card->rect().contains(lines) && card->rect().contains(picture),
                 qPrintable(QDebug::toString(QList<QRect>{card->rect(), picture, lines, badge})));
        const QString cut = card->badge()->shownText();
        QVERIFY2(cut.endsWith(QChar(0x2026)) && longRole.startsWith(cut.chopped(1)) && cut.size() > 1, qPrintable(cut));
        // Side by side, the badge after the lines, and a quarter of the shared width at most.
        QVERIFY2(lines.right() < badge.left(), qPrintable(QDebug::toString(QList<QRect>{lines, badge})));
        const int who = lines.right() + 1 - picture.left();
        QVERIFY2(who >= 3 * badge.width() - 3, qPrintable(QStringLiteral("%1 beside a badge %2 wide").arg(who).arg(badge.width())));
    }

    // Users ticked one by one are written in the order they were ticked; "Select All" ticks by
    // count; "Export" waits for a choice and closes the dialog before the file is written.
    void exportWritesTheChosenUsers()
    {
        m_app.start(kCompany);
        m_app.openUsers();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersExportButton")));
        QTRY_VERIFY(exportContent());
        VLUserExportContent *content = exportContent();
        QVERIFY(!content->exportButton()->hasAction());
        QVERIFY(!content->selectAll()->value());
        QTRY_COMPARE(content->rows()->builtItemCount(), 3);
        const auto tick = [&](const QString &email) {
            const QString uuid = m_app.userUuidWithEmail(email);
            for (VLRadioButton *box : content->findChildren<VLRadioButton *>(QStringLiteral("vlUserExportTick"))) {
                if (box->isVisible() && box->property("uuid").toString() == uuid)
                    return vlClick(box->box());
            }
            return false;
        };

        // Every user, then none.
        QVERIFY(vlClick(content->selectAll()->box()));
        QVERIFY(content->selectAll()->value());
        QCOMPARE(int(content->selection().size()), 3);
        QVERIFY(vlClick(content->selectAll()->box()));
        QVERIFY(content->selection().empty());
        QVERIFY(!content->exportButton()->hasAction());

        QVERIFY(tick(QStringLiteral("mia.novak@velmora.test")));
        QVERIFY(tick(QStringLiteral("jonas.keller@velmora.test")));
        QVERIFY(tick(QStringLiteral("anna.berger@velmora.test")));
        QVERIFY(content->selectAll()->value());
        QVERIFY(tick(QStringLiteral("jonas.keller@velmora.test")));
        QVERIFY(!content->selectAll()->value());
        QVERIFY(content->exportButton()->hasAction());

        QVERIFY(vlClick(content->exportButton()));
        QTRY_VERIFY(!exportContent());
        QTRY_COMPARE(documents(QStringLiteral("Users_")).size(), 1);
        QTRY_VERIFY(qobject_cast<VLOkDialogWidget *>(m_app.dialog()));
        QFile file(App::documentsFolder() + QLatin1Char('/') + documents(QStringLiteral("Users_"))[0]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QByteArray("name;email;date_of_birth;created_in;last_login_in\r"));
        QCOMPARE(lines[1], QByteArray("Mia Novak;mia.novak@velmora.test;21/02/1999;07/03/2024;-\r"));
        QCOMPARE(lines[2], QByteArray("Anna Berger;anna.berger@velmora.test;14/05/1988;05/03/2024;-"));
    }
};

static const bool registeredTestUsersCsv = vlAddUsersScreensTests<TestUsersCsv>();

#include "tst_users_csv.moc"
