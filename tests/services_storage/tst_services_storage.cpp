/*
 * Uploads and deletes profile pictures on a test storage and checks the outcome on disk, over HTTP
 * and in the storage's own log. The archive repositories work out folder and file name from a
 * record, and VLFTPServiceRepository does the transfer; several tests call it directly with
 * altered settings. An upload hands back the public address and a delete reads the address from
 * the record, so the record has to be updated in between. The backend and the three boxes are
 * global, and init clears them before every data row.
 */
#include "platform/vl_box_store.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_logging.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository.h"
#include "repositories/api/upload_archives/clients/vl_archives_clients_repository.h"
#include "repositories/api/upload_archives/customers/vl_archives_customers_repository.h"
#include "repositories/api/upload_archives/users/vl_archives_users_repository.h"
#include "support/vl_log_capture.h"
#include "support/vl_sample_records.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <libssh/libssh.h>

#include <memory>

using nlohmann::ordered_json;

namespace {

// The expected paths below spell this name out as "company_1", so a change here has to be made
// there as well.
const QString kCompany = QStringLiteral("company_1");

// Draws a colour gradient so that the picture has real content to compress. With a width of 64,
// the pixel at x = 32 gets the red value 32 * 255 / 64 = 127.
QByteArray pictureBytes(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is already open for writing. The buffer writes straight
    // into bytes, which must outlive it and is therefore declared first.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Gives an invalid size for anything that is not a JPEG, including the empty bytes of a missing
// file, so one comparison checks both the format and the pixel size.
QSize jpegSize(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is detected from the content, as no file name is given. A PNG stored under a
    // ".jpg" name is therefore noticed.
    if (reader.format() != "jpeg")
        return QSize();
    // Decodes the whole picture instead of trusting the header, so a file that breaks off so early
    // that nothing can be read gives no matching size.
    return reader.read().size();
}

// Returns a fresh copy, so a test can change the port, password or host key without affecting the
// others.
VLStorageSettings backendStorage()
{
    return VLStorageSettings::fromBuildSettings(VLTestBackend::instance().buildSettings());
}

// Makes a new key on every call, in the form "type base64". It is well-formed but belongs to no
// server, and the result is empty if the key cannot be generated.
QString otherHostKeyLine()
{
    ssh_key key = nullptr;
    // The size is 0 because Ed25519 keys have a fixed length.
    if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &key) != SSH_OK)
        return QString();
    char *b64 = nullptr;
    ssh_pki_export_pubkey_base64(key, &b64);
    // Copies the text before the next line frees it; libssh allocated it, so it has to go back
    // through ssh_string_free_char.
    const QString line = QStringLiteral("ssh-ed25519 ") + QString::fromLatin1(b64);
    ssh_string_free_char(b64);
    ssh_key_free(key);
    return line;
}

// Port 0 lets the system choose a free port. Once the server is closed nothing listens there, so a
// connection is normally refused at once instead of running into a timeout.
int closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return port;
}

// The path is relative to the storage root and has no leading slash, while the paths in the
// storage log have one. A missing file and an empty file both give empty bytes; storedFileExists
// tells them apart.
QByteArray storedFile(const QString &path)
{
    QFile file(VLTestBackend::instance().storageRoot() + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool storedFileExists(const QString &path)
{
    return QFile::exists(VLTestBackend::instance().storageRoot() + QLatin1Char('/') + path);
}

// Writes directly to disk instead of uploading, so preparing a test does not depend on the code
// being tested.
void putStoredFile(const QString &path, const QByteArray &bytes)
{
    const QString full = VLTestBackend::instance().storageRoot() + QLatin1Char('/') + path;
    // Opening a file for writing does not create its folders, so they have to be made first.
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Gives the paths of one kind of operation in the order of the log, with repeats, so tests can
// check both sequence and count.
QStringList logOps(const char *op)
{
    QStringList paths;
    for (const ordered_json &entry : VLTestBackend::instance().storageLog())
        if (entry["op"] == op)
            paths << QString::fromStdString(entry["path"].get<std::string>());
    return paths;
}

// A sample record of the storage's company with this uuid and an old picture, no address yet.
template<typename R>
R inCompany(R record, const QString &uuid)
{
    record.uuid = uuid;
    // Overrides the company of the sample record, because the folder of a picture is derived from
    // it.
    record.company_uuid = kCompany;
    record.image = std::nullopt;
    // storageUnreachable compares the box with exactly this text, so both places must stay the
    // same.
    record.image_64 = QStringLiteral("b2xkIHBpY3R1cmU=");
    return record;
}

VLUserModel makeUser(const QString &uuid)
{
    return inCompany(VLSampleRecords::user(), uuid);
}

VLClientModel makeClient(const QString &uuid)
{
    return inCompany(VLSampleRecords::client(), uuid);
}

VLCustomerModel makeCustomer(const QString &uuid)
{
    return inCompany(VLSampleRecords::customer(), uuid);
}

// The stored image_64 of a record in its box, or "missing".
QString boxImage64(const QString &box, const QString &uuid)
{
    // There are three outcomes: "missing" for no record, an empty string for a record whose
    // picture is null, and otherwise the stored text. A lost record is thus not mistaken for a
    // cleared picture.
    const std::optional<ordered_json> value = VLBoxStore::instance().box(box).get(uuid);
    if (!value)
        return QStringLiteral("missing");
    const ordered_json &image = (*value)["image_64"];
    return image.is_null() ? QString() : QString::fromStdString(image.get<std::string>());
}

} // namespace

class TestServicesStorage : public QObject {
    Q_OBJECT

private:
    // The folder is deleted together with the test object, which is after cleanupTestCase has
    // closed the store that uses it.
    QTemporaryDir m_boxes;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        VLTestBackend &backend = VLTestBackend::instance();
        // Has to succeed before the data functions run, since hostKeyCheck_data and
        // refusedDeletePaths_data read the key and the base address from the running backend.
        QVERIFY2(backend.ensureStarted(), qPrintable(backend.errorString()));
        backend.install();
        // The store gets its folder before any box is opened, and a temporary one, so that no real
        // data is involved.
        VLBoxStore::instance().init(m_boxes.path());
        // The box names are the same words as the kinds in the test rows; storageUnreachable uses
        // its kind directly as the box name.
        for (const QString &name : {QStringLiteral("users"), QStringLiteral("clients"), QStringLiteral("customers")})
            VLBoxStore::instance().openBox(name);
    }

    void init()
    {
        VLTestBackend::instance().reset();
        // Boxes stay open for the whole run and are only emptied here, so a record from one row
        // cannot satisfy the check of the next.
        for (const QString &name : {QStringLiteral("users"), QStringLiteral("clients"), QStringLiteral("customers")})
            VLBoxStore::instance().box(name).clear();
    }

    void cleanupTestCase() { VLBoxStore::instance().close(); }

    // Each kind stores its picture at "storage/<company>/images/<kind>/profile/<id>.jpg", served
    // under the base address; deleting that address removes exactly that file.
    void addressRulePerKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("users") << "users";
        QTest::newRow("clients") << "clients";
        QTest::newRow("customers") << "customers";
    }
    void addressRulePerKind()
    {
        QFETCH(QString, kind);
        // Cuts off the plural "s", so "users" gives "user_8d1f" and the three kinds use different
        // ids.
        const QString uuid = kind.left(kind.size() - 1) + QStringLiteral("_8d1f");
        const QByteArray picture = pictureBytes(64, 48);
        std::optional<VLFTPResultModel> result;
        // The three record types and repositories are unrelated types. Storing the delete as a
        // function lets the checks after the branches be the same for all of them.
        std::function<void()> remove;
        if (kind == QLatin1String("users")) {
            VLUserModel user = makeUser(uuid);
            user.imageBytes = picture;
            auto repository = std::make_shared<VLArchivesUsersRepository>();
            result = vlWaitFor(repository->saveProfileImage(user));
            // Must come before the lambda below, which copies the user: a copy made earlier would
            // have no address to delete. After a failed upload it stays empty, and the check
            // behind the branches ends the test.
            user.image = result ? std::optional<QString>(result->url) : std::nullopt;
            // The repository is held by a shared pointer because the lambda is called after this
            // branch has ended.
            remove = [repository, user] { vlWaitFor(repository->deleteProfileImage(user)); };
        } else if (kind == QLatin1String("clients")) {
            VLClientModel client = makeClient(uuid);
            client.imageBytes = picture;
            auto repository = std::make_shared<VLArchivesClientsRepository>();
            result = vlWaitFor(repository->saveProfileImage(client));
            client.image = result ? std::optional<QString>(result->url) : std::nullopt;
            remove = [repository, client] { vlWaitFor(repository->deleteProfileImage(client)); };
        } else {
            VLCustomerModel customer = makeCustomer(uuid);
            customer.imageBytes = picture;
            auto repository = std::make_shared<VLArchivesCustomersRepository>();
            result = vlWaitFor(repository->saveProfileImage(customer));
            customer.image = result ? std::optional<QString>(result->url) : std::nullopt;
            remove = [repository, customer] { vlWaitFor(repository->deleteProfileImage(customer)); };
        }

        QVERIFY(result.has_value());
        const QString path = QStringLiteral("storage/company_1/images/%1/profile/%2.jpg").arg(kind, uuid);
        // The path is appended without a separator, so the base address itself has to end with a
        // slash.
        QCOMPARE(result->url, VLBuildSettings::current().storageBaseUrl + path);
        const QByteArray stored = storedFile(path);
        // The input was a PNG, so this also shows the conversion to JPEG at unchanged pixel size.
        QCOMPARE(jpegSize(stored), QSize(64, 48));

        // Reads the picture back over HTTP, which shows that the folder on the storage and the
        // public address lead to the same file.
        const VLTestBackend::Response served = VLTestBackend::instance().request("GET", "/files/" + path);
        QCOMPARE(served.status, 200);
        QCOMPARE(served.body, stored);

        // A second file in the same folder would disappear if the delete took the folder or used a
        // pattern.
        putStoredFile(QStringLiteral("storage/company_1/images/%1/profile/neighbour.jpg").arg(kind), "keep");
        remove();
        QVERIFY(!storedFileExists(path));
        QVERIFY(storedFileExists(QStringLiteral("storage/company_1/images/%1/profile/neighbour.jpg").arg(kind)));
        // Exactly one entry: a second attempt or an additional path would make the lists differ.
        QCOMPARE(logOps("remove"), QStringList{QLatin1Char('/') + path});
    }

    // A second upload for the same user truncates and overwrites the one file: same address.
    void uploadTwiceOverwritesOneFile()
    {
        VLArchivesUsersRepository repository;
        VLUserModel user = makeUser(QStringLiteral("user_twice"));
        // The first picture is the larger one, so the second upload has to shorten the file.
        user.imageBytes = pictureBytes(200, 100);
        const auto first = vlWaitFor(repository.saveProfileImage(user));
        user.imageBytes = pictureBytes(30, 20);
        const auto second = vlWaitFor(repository.saveProfileImage(user));
        QVERIFY(first && second);
        QCOMPARE(second->url, first->url);

        const QString folder = QStringLiteral("storage/company_1/images/users/profile");
        // Lists the folder to rule out a second file under another name, such as a numbered copy
        // or a leftover temporary file.
        QCOMPARE(QDir(VLTestBackend::instance().storageRoot() + QLatin1Char('/') + folder).entryList(QDir::Files),
                 QStringList{QStringLiteral("user_twice.jpg")});
        // Shows that the new picture is in place, but not that the old rest is gone: a JPEG with
        // bytes left behind its end still decodes to 30 x 20. That is what the check of the open
        // mode below is for.
        QCOMPARE(jpegSize(storedFile(folder + QStringLiteral("/user_twice.jpg"))), QSize(30, 20));
        const QStringList opens = logOps("open");
        QCOMPARE(opens.size(), 2);
        QCOMPARE(opens[0], opens[1]);
        // Opened with exactly create, truncate and write.
        for (const ordered_json &entry : VLTestBackend::instance().storageLog())
            if (entry["op"] == "open")
                QCOMPARE(entry["mode"], ordered_json("w"));
    }

    // On an empty storage the whole folder path is made before the file is opened; folders
    // that exist are left alone.
    void missingFoldersAreCreated()
    {
        VLFTPServiceRepository storage;
        // Confirms the starting point, since the list of created folders below is only complete if
        // not even the top folder exists.
        QVERIFY(!storedFileExists(QStringLiteral("storage")));
        const auto result = vlWaitFor(storage.uploadArchive(pictureBytes(8, 8), QStringLiteral("a.jpg"),
                                                            QStringLiteral("storage/c9/images/users/profile")));
        QVERIFY(result.has_value());
        // SFTP creates one level per call, so parents have to come before their children. The
        // extra parentheses keep the commas in the braces from being taken as macro arguments.
        QCOMPARE(logOps("mkdir"),
                 (QStringList{"/storage", "/storage/c9", "/storage/c9/images", "/storage/c9/images/users",
                              "/storage/c9/images/users/profile"}));
        QVERIFY(storedFileExists(QStringLiteral("storage/c9/images/users/profile/a.jpg")));

        // Clears the log but keeps the files. A full reset would take away the very folders that
        // the second upload should find.
        VLTestBackend::instance().clearLogs();
        QVERIFY(vlWaitFor(storage.uploadArchive(pictureBytes(8, 8), QStringLiteral("b.jpg"),
                                                QStringLiteral("storage/c9/images/users/profile"))));
        // The folder now exists at every level, so not a single mkdir may be logged.
        QVERIFY(logOps("mkdir").isEmpty());
    }

    // The server is accepted only with the configured host key, given as a key line or its
    // SHA-256 fingerprint; anything else is refused and nothing is written.
    void hostKeyCheck_data()
    {
        // Data functions run before init but after initTestCase, so the backend is already running
        // and can give its key.
        QTest::addColumn<QString>("hostKey");
        QTest::addColumn<bool>("accepted");
        VLTestBackend &backend = VLTestBackend::instance();
        QTest::newRow("configured key line") << backend.hostKey() << true;
        QTest::newRow("configured fingerprint") << backend.hostKeySha256() << true;
        // A valid key of the same type, so only comparing the key itself can tell it from the
        // right one.
        QTest::newRow("another key") << otherHostKeyLine() << false;
        QTest::newRow("another fingerprint") << "SHA256:47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU" << false;
        // Without a configured key the server is refused, and not accepted on first contact.
        QTest::newRow("no key configured") << "" << false;
        // Text that cannot be read as a key must lead to a refusal in the same way and not to a
        // skipped check.
        QTest::newRow("garbage") << "ssh-ed25519 not-base64!" << false;
    }
    void hostKeyCheck()
    {
        QFETCH(QString, hostKey);
        QFETCH(bool, accepted);
        // The settings are right except for the host key, so in the accepted rows nothing else can
        // stop the upload.
        VLStorageSettings settings = backendStorage();
        settings.hostKey = hostKey;
        // With a wrong password as well, the refusal shows which check came first: the host key
        // is checked before any password is sent.
        if (!accepted)
            settings.password = QStringLiteral("not-the-storage-password");
        VLFTPServiceRepository storage(settings);

        VLLogCapture log;
        const auto result = vlWaitFor(storage.uploadArchive(pictureBytes(8, 8), QStringLiteral("k.jpg"),
                                                            QStringLiteral("storage/c1/images/users/profile")));
        QCOMPARE(result.has_value(), accepted);
        QCOMPARE(storedFileExists(QStringLiteral("storage/c1/images/users/profile/k.jpg")), accepted);
        if (!accepted) {
            // An empty log means that no file operation took place, not even the creation of a
            // folder.
            QVERIFY(VLTestBackend::instance().storageLog().empty());
            QVERIFY(log.all().contains(QStringLiteral("host key")));
            // wrongPasswordFails finds this text in the log after a rejected password. As the
            // password is wrong here too, its absence shows that the log-in was never reached.
            QVERIFY(!log.all().contains(QStringLiteral("refused the log-in")));
        }
        // Checked in every row, because a successful upload must not print the password either.
        QVERIFY(!log.all().contains(VLTestBackend::instance().sftpPassword()));
    }

    void wrongPasswordFails()
    {
        VLStorageSettings settings = backendStorage();
        // The host key stays valid here, so the connection gets as far as the log-in and fails
        // there.
        settings.password = QStringLiteral("wrong-password-123");
        VLLogCapture log;
        // The temporary repository lives until the end of the full expression, so it is still
        // there while vlWaitFor waits for its upload.
        QVERIFY(!vlWaitFor(VLFTPServiceRepository(settings).uploadArchive(
            pictureBytes(8, 8), QStringLiteral("p.jpg"), QStringLiteral("storage/c1/images/users/profile"))));
        QVERIFY(log.all().contains(QStringLiteral("refused the log-in")));
        QVERIFY(!log.all().contains(QStringLiteral("wrong-password-123")));
    }

    // With the storage unreachable the upload gives none and prints why; the box keeps the
    // record's picture for the next try, whatever the kind.
    void storageUnreachable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("users") << "users";
        QTest::newRow("clients") << "clients";
        QTest::newRow("customers") << "customers";
    }
    void storageUnreachable()
    {
        QFETCH(QString, kind);
        VLStorageSettings settings = backendStorage();
        settings.port = closedPort();
        // The archive repositories take ownership of the service through a unique_ptr, so each
        // branch gets a new one with the unreachable port.
        auto offline = [settings] { return std::make_unique<VLFTPServiceRepository>(settings); };

        VLLogCapture log;
        // Starts with a value, so the later check for an empty result can only pass if a branch
        // has really assigned one.
        std::optional<VLFTPResultModel> result = VLFTPResultModel{};
        const QString uuid = QStringLiteral("rec_1");
        if (kind == QLatin1String("users")) {
            VLUserModel user = makeUser(uuid);
            // The record is stored before the new picture bytes are set, so the box holds the old
            // state that must survive the failed upload.
            VLBoxStore::instance().box(kind).put(uuid, user.toJson(true));
            user.imageBytes = pictureBytes(8, 8);
            result = vlWaitFor(VLArchivesUsersRepository(offline()).saveProfileImage(user));
        } else if (kind == QLatin1String("clients")) {
            VLClientModel client = makeClient(uuid);
            VLBoxStore::instance().box(kind).put(uuid, client.toJson(true));
            client.imageBytes = pictureBytes(8, 8);
            result = vlWaitFor(VLArchivesClientsRepository(offline()).saveProfileImage(client));
        } else {
            VLCustomerModel customer = makeCustomer(uuid);
            VLBoxStore::instance().box(kind).put(uuid, customer.toJson());
            customer.imageBytes = pictureBytes(8, 8);
            result = vlWaitFor(VLArchivesCustomersRepository(offline()).saveProfileImage(customer));
        }

        QVERIFY(!result.has_value());
        // Neither cleared nor replaced: the stored picture is the same text that the record had
        // before the attempt.
        QCOMPARE(boxImage64(kind, uuid), QStringLiteral("b2xkIHBpY3R1cmU="));
        QVERIFY(log.all().contains(QStringLiteral("upload failed")));
        QVERIFY(!log.all().contains(settings.password));
    }

    // Deleting an address whose file is gone gives false and prints nothing.
    void deletingAMissingFile()
    {
        VLFTPServiceRepository storage;
        const QString folder = QStringLiteral("storage/company_1/images/users/profile");
        VLLogCapture log;
        // The address is valid and lies in the right folder, so the only reason for false is that
        // the file is not there.
        QVERIFY(!vlWaitFor(storage.deleteArchive(storage.settings().baseUrl + folder + "/gone.jpg", folder)));
        // A file that is already gone is an expected case, unlike a failed connection or log-in,
        // which leave a line in the log.
        QVERIFY(log.lines().isEmpty());
    }

    // A stored address is only obeyed when it names one file directly in the record's own
    // picture folder under the base address; every other address is refused untouched.
    void refusedDeletePaths_data()
    {
        QTest::addColumn<QString>("address");
        const QString base = VLTestBackend::instance().buildSettings().storageBaseUrl;
        QTest::newRow("other host") << "http://other.example/files/storage/company_1/images/users/profile/u.jpg";
        // The valid address is contained in full but not at the start, so searching for the base
        // address anywhere in the text would accept it.
        QTest::newRow("base address inside another address")
            << "http://other.example/?x=" + base + "storage/company_1/images/users/profile/u.jpg";
        QTest::newRow("dot dot out of the folder")
            << base + "storage/company_1/images/users/profile/../../../../victim.jpg";
        QTest::newRow("dot dot only") << base + "storage/company_1/images/users/profile/..";
        // The path is well-formed, but the user belongs to company_1. A check of the general
        // pattern without the record would let it through.
        QTest::newRow("another company") << base + "storage/company_2/images/users/profile/u.jpg";
        QTest::newRow("another kind") << base + "storage/company_1/images/clients/profile/u.jpg";
        QTest::newRow("sub folder") << base + "storage/company_1/images/users/profile/x/u.jpg";
        // Here the file name after the last slash is empty, so the address names the folder and no
        // picture.
        QTest::newRow("the folder itself") << base + "storage/company_1/images/users/profile/";
        // On Windows a backslash separates folders too, so this name could lead out of the folder
        // there although it has no further slash.
        QTest::newRow("backslash") << base + "storage/company_1/images/users/profile/..\\..\\victim.jpg";
        QTest::newRow("base only") << base;
        // It names the right place on the storage, but without the base address it is not an
        // address that an upload hands out.
        QTest::newRow("absolute path") << "/storage/company_1/images/users/profile/u.jpg";
    }
    void refusedDeletePaths()
    {
        QFETCH(QString, address);
        // The targets are really there, so a delete that went through would remove something and
        // be noticed by the checks at the end.
        for (const char *path :
             {"victim.jpg", "storage/company_2/images/users/profile/u.jpg",
              "storage/company_1/images/clients/profile/u.jpg", "storage/company_1/images/users/profile/x/u.jpg"})
            putStoredFile(QString::fromLatin1(path), "keep");

        VLUserModel user = makeUser(QStringLiteral("u"));
        user.image = address;
        VLArchivesUsersRepository repository;
        // The result is ignored here because the following lines check the effect. The address is
        // then tried once more directly on the service, to show that it refuses by itself and not
        // just through the archive repository.
        vlWaitFor(repository.deleteProfileImage(user));
        QVERIFY(!vlWaitFor(
            VLFTPServiceRepository().deleteArchive(address, VLArchivesUsersRepository::profileFolder(user))));

        // Even an attempt would be logged, so this also covers addresses whose target does not
        // exist.
        QVERIFY(logOps("remove").isEmpty());
        QVERIFY(storedFileExists(QStringLiteral("victim.jpg")));
        QVERIFY(storedFileExists(QStringLiteral("storage/company_2/images/users/profile/u.jpg")));
        QVERIFY(storedFileExists(QStringLiteral("storage/company_1/images/clients/profile/u.jpg")));
        QVERIFY(storedFileExists(QStringLiteral("storage/company_1/images/users/profile/x/u.jpg")));
    }

    // Record ids that would leave the picture folder are refused before any connection.
    void unsafeRecordIdsAreRefused_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("uuid");
        // Put into the path, this company gives "storage/../images/users/profile", which is
        // "images/users/profile" outside the storage folder.
        QTest::newRow("dot dot company") << ".."
                                         << "user_1";
        // The path "storage/a/../../b" comes out as "b". The name does not begin with dots, so
        // looking at its start alone is not enough.
        QTest::newRow("slash in company") << "a/../../b"
                                          << "user_1";
        // Going up three levels from the profile folder ends in "storage/company_1", where the
        // picture would be written as "x.jpg".
        QTest::newRow("slash in id") << "company_1"
                                     << "../../../x";
        // An empty name would drop one level of the path and mix the pictures into a folder that
        // belongs to no company.
        QTest::newRow("empty company") << ""
                                       << "user_1";
    }
    void unsafeRecordIdsAreRefused()
    {
        QFETCH(QString, company);
        QFETCH(QString, uuid);
        VLUserModel user = makeUser(uuid);
        // Has to follow makeUser, which puts in the regular company.
        user.company_uuid = company;
        user.imageBytes = pictureBytes(8, 8);
        QVERIFY(!vlWaitFor(VLArchivesUsersRepository().saveProfileImage(user)));
        // Not even a folder was created, so the refusal comes before the first file operation.
        QVERIFY(VLTestBackend::instance().storageLog().empty());
    }

    // Bytes the compressor cannot decode are stored unchanged under the ".jpg" name; the
    // console shows the sizes and the time (whole seconds, however long the machine took).
    void bytesThatAreNoPicture()
    {
        const QByteArray bytes = QByteArrayLiteral("this is no picture at all");
        // Captures the storage category alone, because the number and order of the lines are
        // checked below.
        VLLogCapture log(lcStorage());
        const auto result = vlWaitFor(VLFTPServiceRepository().uploadArchive(
            bytes, QStringLiteral("odd.jpg"), QStringLiteral("storage/company_1/images/users/profile")));
        QVERIFY(result.has_value());
        QCOMPARE(result->url, VLBuildSettings::current().storageBaseUrl
                                  + QStringLiteral("storage/company_1/images/users/profile/odd.jpg"));
        // The name is kept and there is no other file beside it, so the fallback leaves nothing
        // extra behind.
        QCOMPARE(QDir(VLTestBackend::instance().storageRoot() + QStringLiteral("/storage/company_1/images/users/profile"))
                     .entryList(QDir::Files),
                 QStringList{QStringLiteral("odd.jpg")});
        QCOMPARE(storedFile(QStringLiteral("storage/company_1/images/users/profile/odd.jpg")), bytes);
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 3);
        // The 25 bytes round to 0.00 megabytes. Both sizes are equal because the bytes are stored
        // as they came.
        QCOMPARE(lines[0], QStringLiteral("Original: 0.00mb"));
        QCOMPARE(lines[1], QStringLiteral("Resized: 0.00mb"));
        // Accepts digits only up to the end of the line, so "0" passes and "0.4" does not.
        QVERIFY2(QRegularExpression(QStringLiteral("^Total time in seconds: \\d+$")).match(lines[2]).hasMatch(),
                 qPrintable(lines[2]));
    }

    // Pictures are recompressed to JPEG at their pixel size; a transparent picture is put on
    // white, not black.
    void picturesBecomeJpeg()
    {
        QImage transparent(40, 30, QImage::Format_ARGB32);
        // Qt's transparent colour is black with an alpha of 0. Simply dropping the alpha channel
        // would therefore give a black picture.
        transparent.fill(Qt::transparent);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        transparent.save(&buffer, "PNG");

        const auto result = vlWaitFor(VLFTPServiceRepository().uploadArchive(
            png, QStringLiteral("t.jpg"), QStringLiteral("storage/company_1/images/users/profile")));
        QVERIFY(result.has_value());
        const QByteArray stored = storedFile(QStringLiteral("storage/company_1/images/users/profile/t.jpg"));
        QCOMPARE(jpegSize(stored), QSize(40, 30));
        QImage decoded = QImage::fromData(stored);
        // Takes the pixel in the middle of the 40 x 30 picture. JPEG is lossy, so white is tested
        // as brighter than 240 and not as exactly 255.
        QVERIFY(qGray(decoded.pixel(20, 15)) > 240);

        // A large photo shrinks: quality 40 keeps files small.
        const QByteArray photo = pictureBytes(400, 300, "BMP");
        const auto big = vlWaitFor(VLFTPServiceRepository().uploadArchive(
            photo, QStringLiteral("p.jpg"), QStringLiteral("storage/company_1/images/users/profile")));
        QVERIFY(big.has_value());
        // A BMP is not compressed: 400 x 300 pixels at three bytes or more take at least 360,000
        // bytes, so the stored file has to stay below roughly a tenth of that.
        QVERIFY(storedFile(QStringLiteral("storage/company_1/images/users/profile/p.jpg")).size() < photo.size() / 10);
    }
};

QTEST_MAIN(TestServicesStorage)
#include "tst_services_storage.moc"
