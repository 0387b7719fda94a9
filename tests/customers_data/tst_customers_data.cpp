#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/customers/vl_new_customer_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_own_client_editor_interface.h"
#include "controllers/vl_own_user_editor_interface.h"
#include "controllers/vl_record_picture.h"
#include "models/vl_customer_name.h"
#include "platform/vl_box.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "repositories/api/ftp_service/vl_storage_file_lock.h"
#include "repositories/api/hasura/customer/vl_customer_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/api/upload_archives/customers/vl_archives_customers_repository.h"
#include "repositories/archives_picker/vl_archives_picker_repository_interface.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "repositories/local_db/vl_local_db_global.h"
#include "platform/vl_async.h"
#include "screens/shared/vl_shown_list_model.h"
#include "support/vl_backend_rows.h"
#include "support/vl_customer_rows.h"
#include "support/vl_held_box_reads.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_temp_dir.h"
#include "support/vl_test_backend.h"
#include "support/vl_test_list_context.h"
#include "support/vl_unreachable_storage.h"
#include "support/vl_wait.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/images/vl_network_image_cache.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using nlohmann::ordered_json;
using vl_backend_rows::looksLike;

Q_DECLARE_METATYPE(VLWriteOutcome)

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

const QString kCompany = QStringLiteral("company_customers_test");

// The samples with an e-mail address ("<uuid>_email") besides their other entries.
VLCustomerModel withEmail(VLCustomerModel c)
{
    c.customer_email.push_back(vl_customer_rows::part<VLCustomerEmailModel>(c, QStringLiteral("_email")));
    return c;
}

VLTimestamp sampleStamp()
{
    return *VLTimestamp::parse(QStringLiteral("2024-03-05T08:09:10.123456"));
}

VLCustomerModel person(const QString &uuid, const QString &first, const QString &last)
{
    return withEmail(vl_customer_rows::person(uuid, kCompany, first, last, sampleStamp()));
}

VLCustomerModel company(const QString &uuid, const QString &name)
{
    return withEmail(vl_customer_rows::company(uuid, kCompany, name, sampleStamp()));
}

VLCustomerModel stamped(VLCustomerModel c, qint64 microseconds)
{
    c.synchronized_in = c.synchronized_in.addMicroseconds(microseconds);
    return c;
}

using vl_customer_rows::putOnServer;
using vl_customer_rows::serverRows;

int requestsContaining(const char *text)
{
    int n = 0;
    for (const auto &r : backend().graphqlRequests())
        n += QString::fromStdString(r.value("query", "")).contains(QLatin1String(text)) ? 1 : 0;
    return n;
}

} // namespace

class TestCustomersData : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<VLTempDir> m_dir;
    VLRecordingUserMessages *m_messages = nullptr;

    std::unique_ptr<VLCustomersController> controller(bool offline, bool online = true)
    {
        VLCustomersController::Parts parts;
        parts.hasuraRepository = std::make_unique<VLCustomerHasuraRepository>(VLHasuraRepository::hasuraConnect());
        parts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
        parts.context = std::make_unique<VLTestListContext>(offline, online, kCompany);
        return std::make_unique<VLCustomersController>(std::move(parts));
    }

    static VLBox &box() { return VLBoxStore::instance().box(QStringLiteral("customers")); }

    static void loadAndSettle(VLCustomersController &c)
    {
        vlWaitFor(c.getData());
        QTRY_VERIFY(!c.isSyncing());
    }

    // Waits until the pushes of the writes and the refreshes they started have ended.
    static void settle(const VLCustomersController &c)
    {
        QTRY_VERIFY(vlDetachedRunning() == 0 && !c.isSyncing());
    }

    static QStringList pendingInserts()
    {
        const QSet<QString> inserts = VLCustomerLocalDBRepository().pendingMarks().inserts;
        return QStringList(inserts.cbegin(), inserts.cend());
    }

    static std::optional<VLCustomerModel> boxCustomer(const QString &uuid)
    {
        return VLCustomerLocalDBRepository().read(uuid);
    }

    static QString serverImage(const QString &uuid)
    {
        return vl_backend_rows::text(serverRows().at(uuid).value("image", ordered_json()));
    }

    // The customer as its editor opens it, with a picture picked the way the editor picks one.
    static VLCustomerModel withPicture(VLCustomerModel c)
    {
        const QByteArray bytes = vl_backend_rows::pictureBytes();
        VLRecordPicture::pick(c, VLImagePickerResultModel{QString::fromLatin1(bytes.toBase64()), bytes});
        return c;
    }

private slots:
    void initTestCase()
    {
        VLTempDir::useTestStandardPaths();
        QVERIFY2(backend().ensureStarted(), qPrintable(backend().errorString()));
        backend().install();
    }

    void init()
    {
        backend().reset();
        m_dir = std::make_unique<VLTempDir>();
        VLBoxStore::instance().init(m_dir->filePath(QStringLiteral("store")));
        VLBoxStore::instance().openBox(QStringLiteral("customers"));
        VLRegistry::instance().reset();
        m_messages = &VLRecordingUserMessages::install();
    }

    void cleanup()
    {
        VLRegistry::instance().reset();
        VLBoxStore::instance().close();
        m_dir.reset();
    }

    // As the application closed signed in leaves its list controllers: registered to the end of
    // the process, which still ends cleanly.
    void cleanupTestCase()
    {
        m_dir = std::make_unique<VLTempDir>();
        VLBoxStore::instance().init(m_dir->filePath(QStringLiteral("store")));
        VLBoxStore::instance().openBox(QStringLiteral("customers"));
        VLRegistry::instance().lazyPut<VLCustomersController>([this] { return controller(false); });
        QVERIFY(VLRegistry::instance().find<VLCustomersController>());
    }

    // A person and a company with their parts land on the server and in the box exactly as sent.
    void addedCustomersReadBackUnchanged_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void addedCustomersReadBackUnchanged()
    {
        QFETCH(bool, offline);
        auto c = controller(offline);
        loadAndSettle(*c);
        for (const VLCustomerModel &customer : {person(QStringLiteral("cus_p"), QStringLiteral("Ann"), QStringLiteral("Lee")),
                                                company(QStringLiteral("cus_c"), QStringLiteral("Acme"))}) {
            QCOMPARE(vlWaitFor(c->addCustomer(customer)), VLWriteOutcome::Done);
        }
        QTRY_COMPARE(serverRows().size(), std::size_t(2));
        QTRY_VERIFY(c->serverCustomers().size() == 2);
        for (const VLCustomerModel &sent : c->serverCustomers()) {
            const std::optional<VLCustomerModel> back = vlWaitFor(c->getCustomer(sent.uuid));
            QVERIFY(back);
            QCOMPARE(back->toHasuraJson().dump(), sent.toHasuraJson().dump());
            QCOMPARE(VLCustomerModel::fromJson(serverRows().at(sent.uuid)).toHasuraJson().dump(),
                     sent.toHasuraJson().dump());
            if (offline) {
                QTRY_VERIFY(box().get(sent.uuid).has_value());
                QCOMPARE(box().get(sent.uuid)->dump(), sent.toJson().dump());
            }
        }
        QCOMPARE(offline ? box().count() : 0, offline ? 2 : 0);
    }

    // The update goes out only when the edited stamp is strictly later than the stored one.
    void editIsGuardedByTheStamp_data()
    {
        QTest::addColumn<qint64>("shift");
        QTest::addColumn<bool>("sent");
        QTest::newRow("equal") << qint64(0) << false;
        QTest::newRow("older") << qint64(-1) << false;
        QTest::newRow("one microsecond later") << qint64(1) << true;
    }
    void editIsGuardedByTheStamp()
    {
        QFETCH(qint64, shift);
        QFETCH(bool, sent);
        const VLCustomerModel stored = person(QStringLiteral("cus_1"), QStringLiteral("Ann"), QStringLiteral("Lee"));
        putOnServer({stored});
        backend().clearLogs();
        VLCustomerHasuraRepository repository(VLHasuraRepository::hasuraConnect());
        VLCustomerModel edited = stamped(stored, shift);
        edited.personal_last_name = QStringLiteral("Lane");
        const auto row = vlWaitFor(repository.editCustomer(edited, stored)).record;
        QCOMPARE(row.has_value(), sent);
        QCOMPARE(requestsContaining("update_customer"), sent ? 1 : 0);
        QCOMPARE(serverRows().at(stored.uuid).at("personal_last_name").get<std::string>(), sent ? "Lane" : "Lee");
    }

    // The stored picture goes only after the row is gone: a failed delete keeps both.
    void aFailedDeleteKeepsThePicture()
    {
        auto c = controller(false);
        loadAndSettle(*c);
        VLCustomerModel customer = person(QStringLiteral("cus_pic"), QStringLiteral("Pia"), QStringLiteral("Moe"));
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QBuffer buffer(&customer.imageBytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        QCOMPARE(vlWaitFor(c->addCustomer(customer)), VLWriteOutcome::Done);
        const VLCustomerModel added = *c->findShown(customer.uuid);
        QVERIFY(added.image);
        const QString file = backend().storageRoot() + QLatin1Char('/')
                             + VLArchivesCustomersRepository::profileFolder(added) + QLatin1Char('/')
                             + VLArchivesCustomersRepository::profileFileName(added);
        QVERIFY2(QFile::exists(file), qPrintable(file));

        m_messages->answerNext(true);
        m_messages->answerNext(true);
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{500});
        QCOMPARE(vlWaitFor(c->deleteCustomer(added)), VLWriteOutcome::ServerError);
        QVERIFY(c->findShown(added.uuid));
        QVERIFY(QFile::exists(file));

        QCOMPARE(vlWaitFor(c->deleteCustomer(added)), VLWriteOutcome::Done);
        QVERIFY(!c->findShown(added.uuid));
        QTRY_VERIFY(!QFile::exists(file));
    }

    // A save whose row the server refuses leaves the storage as it was: an edit keeps the old
    // picture file, an add leaves none. Saved again, the new picture is the file.
    void aFailedSaveLeavesTheStorageAsItWas_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("edit") << false;
        QTest::newRow("add") << true;
    }
    void aFailedSaveLeavesTheStorageAsItWas()
    {
        QFETCH(bool, add);
        auto c = controller(false);
        loadAndSettle(*c);
        VLCustomerModel customer = person(QStringLiteral("cus_pic"), QStringLiteral("Pia"), QStringLiteral("Moe"));
        const QString file = backend().storageRoot() + QLatin1Char('/') + VLArchivesCustomersRepository::profileFolder(customer)
                             + QLatin1Char('/') + VLArchivesCustomersRepository::profileFileName(customer);
        if (!add) {
            customer.imageBytes = vl_backend_rows::pictureBytes(Qt::darkCyan);
            QCOMPARE(vlWaitFor(c->addCustomer(customer)), VLWriteOutcome::Done);
            customer = *c->findShown(customer.uuid);
        }
        QFile before(file);
        const QByteArray old = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();
        QCOMPARE(old.isEmpty(), add);
        const QByteArray picked = vl_backend_rows::pictureBytes(Qt::darkRed);
        VLRecordPicture::pick(customer, VLImagePickerResultModel{QString::fromLatin1(picked.toBase64()), picked});
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{500});

        QCOMPARE(vlWaitFor(add ? c->addCustomer(customer) : c->editCustomer(customer)), VLWriteOutcome::ServerError);
        QCOMPARE(QFile::exists(file), !add);
        QFile after(file);
        QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), old);
        after.close();

        QCOMPARE(vlWaitFor(add ? c->addCustomer(customer) : c->editCustomer(customer)), VLWriteOutcome::Done);
        QVERIFY(VLUnreachableStorage::holdsPicture(*c->findShown(customer.uuid)->image, picked));
    }

    // A save refused after its picture was uploaded puts the old file back, and what shows the
    // address shows the old picture again: the refused one showed while the row was on its way.
    void aFailedSaveShowsThePictureTheStorageHolds()
    {
        auto c = controller(false);
        loadAndSettle(*c);
        VLCustomerModel customer = person(QStringLiteral("cus_pic"), QStringLiteral("Pia"), QStringLiteral("Moe"));
        customer.imageBytes = vl_backend_rows::pictureBytes(Qt::darkCyan);
        QCOMPARE(vlWaitFor(c->addCustomer(customer)), VLWriteOutcome::Done);
        customer = *c->findShown(customer.uuid);
        const QString address = *customer.image;
        VLProfileImageWidget card(std::nullopt, address, 20, false);
        QTRY_VERIFY(looksLike(card.picture(), Qt::darkCyan));

        const QByteArray picked = vl_backend_rows::pictureBytes(Qt::darkRed);
        VLRecordPicture::pick(customer, VLImagePickerResultModel{QString::fromLatin1(picked.toBase64()), picked});
        vl_backend_rows::holdTheRequestAfterTheNextUpload();
        QCoro::Task<VLWriteOutcome> saving = c->editCustomer(customer);
        QTRY_COMPARE(backend().heldCount(), 1);
        QTRY_VERIFY(looksLike(card.picture(), Qt::darkRed));
        QCOMPARE(backend().releaseHeld(), 1);
        QCOMPARE(vlWaitFor(std::move(saving)), VLWriteOutcome::ServerError);

        QTRY_VERIFY(looksLike(card.picture(), Qt::darkCyan));
        QVERIFY(looksLike(vlWaitFor(VLNetworkImageCache::instance().load(address)), Qt::darkCyan));
        VLProfileImageWidget opened(std::nullopt, address, 20, false);
        QTRY_VERIFY(looksLike(opened.picture(), Qt::darkCyan));
    }

    // Two saves of one customer on their way at once, each with a picture of its own (as a form
    // and the offline sync can send them): the first is refused, the second lands. The storage
    // holds the second's picture, the one its row points at.
    void twoSavesInFlightLeaveTheLandedPicture()
    {
        VLCustomerHasuraRepository first(VLHasuraRepository::hasuraConnect());
        VLCustomerHasuraRepository second(VLHasuraRepository::hasuraConnect());
        VLCustomerModel stored = person(QStringLiteral("cus_pic"), QStringLiteral("Pia"), QStringLiteral("Moe"));
        stored.imageBytes = vl_backend_rows::pictureBytes(Qt::darkCyan);
        stored = *vlWaitFor(first.addCustomer(stored)).record;
        const QString address = *stored.image;
        const auto editWith = [&](qint64 shift, const QColor &colour) {
            VLCustomerModel edited = stamped(stored, shift);
            const QByteArray picked = vl_backend_rows::pictureBytes(colour);
            VLRecordPicture::pick(edited, VLImagePickerResultModel{QString::fromLatin1(picked.toBase64()), picked});
            return edited;
        };
        const VLCustomerModel refused = editWith(1, Qt::darkRed);
        const VLCustomerModel landing = editWith(2, Qt::darkYellow);

        vl_backend_rows::holdTheRequestAfterTheNextUpload();
        QCoro::Task<VLServerRecord<VLCustomerModel>> refusing = first.editCustomer(refused, stored);
        QTRY_COMPARE(backend().heldCount(), 1);
        QCoro::Task<VLServerRecord<VLCustomerModel>> saving = second.editCustomer(landing, stored);
        // The second either waits for the first or has landed already.
        QTRY_VERIFY(VLStorageFileLock::waiting(address) == 1 || saving.isReady());
        QCOMPARE(backend().releaseHeld(), 1);
        QVERIFY(!vlWaitFor(std::move(refusing)).record);
        const VLServerRecord<VLCustomerModel> landed = vlWaitFor(std::move(saving));
        QVERIFY(landed.record);

        QCOMPARE(VLCustomerModel::fromJson(serverRows().at(stored.uuid)).synchronized_in, landing.synchronized_in);
        QCOMPARE(*landed.record->image, address);
        QVERIFY(looksLike(QImage(vl_backend_rows::storagePath(address)), Qt::darkYellow));
        QCOMPARE(VLStorageFileLock::waiting(address), 0);
    }

    // A save with a new picture is held at the server while a second save of the customer, from
    // an editor opened meanwhile with a new name only, is made: the second is sent once the first
    // has ended, so the server and the list keep the later name, with the first's picture when
    // the first landed and the old one when it failed.
    void twoSavesOfOneCustomerLandInOrder_data()
    {
        QTest::addColumn<bool>("firstFails");
        QTest::newRow("first lands") << false;
        QTest::newRow("first refused") << true;
    }
    void twoSavesOfOneCustomerLandInOrder()
    {
        QFETCH(bool, firstFails);
        auto c = controller(false);
        loadAndSettle(*c);
        VLCustomerModel added = person(QStringLiteral("cus_two"), QStringLiteral("Mia"), QStringLiteral("First"));
        added.imageBytes = vl_backend_rows::pictureBytes(Qt::darkCyan);
        QCOMPARE(vlWaitFor(c->addCustomer(added)), VLWriteOutcome::Done);
        settle(*c);
        const VLCustomerModel stored = *c->findShown(added.uuid);
        VLCustomerModel first = stored;
        first.personal_last_name = QStringLiteral("Second");
        const QByteArray picked = vl_backend_rows::pictureBytes(Qt::darkRed);
        VLRecordPicture::pick(first, VLImagePickerResultModel{QString::fromLatin1(picked.toBase64()), picked});
        VLCustomerModel second = stored;
        second.personal_last_name = QStringLiteral("Third");

        vl_backend_rows::holdTheRequestAfterTheNextUpload(firstFails ? std::optional<int>(500) : std::nullopt);
        QCoro::Task<VLWriteOutcome> firstSave = c->editCustomer(first, stored);
        QTRY_COMPARE(backend().heldCount(), 1);
        QCoro::Task<VLWriteOutcome> secondSave = c->editCustomer(second, stored);
        // Read while the first is held: the second has not been sent.
        QCOMPARE(vlWaitFor(VLCustomerHasuraRepository(VLHasuraRepository::hasuraConnect()).getCustomer(stored.uuid))
                     .record->personal_last_name,
                 stored.personal_last_name);
        QVERIFY(!secondSave.isReady());
        QCOMPARE(backend().releaseHeld(), 1);
        QCOMPARE(vlWaitFor(std::move(firstSave)), firstFails ? VLWriteOutcome::ServerError : VLWriteOutcome::Done);
        QCOMPARE(vlWaitFor(std::move(secondSave)), VLWriteOutcome::Done);
        settle(*c);

        const VLCustomerModel onServer = VLCustomerModel::fromJson(serverRows().at(stored.uuid));
        QCOMPARE(onServer.personal_last_name, second.personal_last_name);
        QVERIFY(looksLike(QImage(vl_backend_rows::storagePath(*onServer.image)), firstFails ? Qt::darkCyan : Qt::darkRed));
        QCOMPARE(c->findShown(stored.uuid)->personal_last_name, second.personal_last_name);
        QCOMPARE(c->findShown(stored.uuid)->image_synchronized_in, onServer.image_synchronized_in);
        QCOMPARE(requestsContaining("update_customer"), 2);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer"); // -1 closed, 0 cancel
        QTest::newRow("cancel") << 0;
        QTest::newRow("closed") << -1;
    }
    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        const VLCustomerModel stored = company(QStringLiteral("cus_1"), QStringLiteral("Acme"));
        putOnServer({stored});
        auto c = controller(true);
        loadAndSettle(*c);
        QVERIFY(box().contains(stored.uuid));
        m_messages->answerNext(answer < 0 ? std::nullopt : std::optional<bool>(false));
        QCOMPARE(vlWaitFor(c->deleteCustomer(stored)), VLWriteOutcome::Cancelled);
        QCOMPARE(m_messages->titleKeys(), QStringList{QStringLiteral("Delete Customer")});
        QVERIFY(box().contains(stored.uuid));
        QCOMPARE(serverRows().size(), std::size_t(1));
    }

    // An online delete takes out its one row at the place the list's index gives, and every row
    // after it is still found at its own place: the list keeps its order, an edit of each later
    // row lands on that row and no neighbour, and a second delete takes the row it names. Nothing
    // loads the list again meanwhile: the index made at the load and kept by the delete finds
    // them all.
    void anOnlineDeleteKeepsTheRowsAfterIt_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::newRow("the first row") << 0;
        QTest::newRow("a middle row") << 2;
    }
    void anOnlineDeleteKeepsTheRowsAfterIt()
    {
        QFETCH(int, deleted);
        std::vector<VLCustomerModel> people;
        QHash<QString, VLCustomerModel> stored;
        for (const char *uuid : {"cus_1_a", "cus_2_b", "cus_3_c", "cus_4_d", "cus_5_e"}) {
            const QString key = QString::fromLatin1(uuid);
            people.push_back(person(key, QStringLiteral("Ann"), key.right(1)));
            stored.insert(key, people.back());
        }
        putOnServer(people);
        auto c = controller(false);
        loadAndSettle(*c);
        const auto shownUuids = [&c] {
            QStringList shown;
            for (const VLCustomerModel &r : c->shown())
                shown << r.uuid;
            return shown;
        };
        const auto lastName = [&c](const QString &uuid) {
            const std::optional<VLCustomerModel> shown = c->findShown(uuid);
            return shown ? shown->personal_last_name.value_or(QString()) : QStringLiteral("(not shown)");
        };
        QStringList rows = shownUuids();
        QCOMPARE(rows.size(), 5);
        const QString gone = rows.takeAt(deleted);
        m_messages->answerNext(true);
        QCOMPARE(vlWaitFor(c->deleteCustomer(stored.value(gone))), VLWriteOutcome::Done);
        settle(*c);
        QCOMPARE(shownUuids(), rows);
        QVERIFY(!serverRows().count(gone));

        // Each row after the deleted one, edited in turn, from the one that took its place on.
        for (int i = deleted; i < rows.size(); ++i) {
            VLCustomerModel edited = stamped(stored.value(rows[i]), 1);
            edited.personal_last_name = QStringLiteral("Edited %1").arg(rows[i]);
            QCOMPARE(vlWaitFor(c->editCustomer(edited)), VLWriteOutcome::Done);
            settle(*c);
            QCOMPARE(shownUuids(), rows);
            for (int j = 0; j < rows.size(); ++j) {
                const QString expected = j >= deleted && j <= i ? QStringLiteral("Edited %1").arg(rows[j])
                                                                : rows[j].right(1);
                QCOMPARE(lastName(rows[j]), expected);
            }
            QCOMPARE(serverRows().at(rows[i]).at("personal_last_name").get<std::string>(),
                     edited.personal_last_name->toStdString());
        }

        // A second delete, of the row now where the first one was: that row goes, and no other.
        const QString next = rows.takeAt(deleted);
        m_messages->answerNext(true);
        QCOMPARE(vlWaitFor(c->deleteCustomer(*c->findShown(next))), VLWriteOutcome::Done);
        settle(*c);
        QCOMPARE(shownUuids(), rows);
        QVERIFY(!serverRows().count(next));
        QCOMPARE(serverRows().size(), std::size_t(rows.size()));
    }

    // The sync of the customers box, by pending marks rather than the `synchronized` flag.
    void syncMergesByUuidAndStamp()
    {
        const VLCustomerModel same = person(QStringLiteral("cus_a_same"), QStringLiteral("A"), QStringLiteral("Same"));
        const VLCustomerModel serverNewer = person(QStringLiteral("cus_b_srv"), QStringLiteral("B"), QStringLiteral("Server"));
        const VLCustomerModel localNewer = person(QStringLiteral("cus_c_loc"), QStringLiteral("C"), QStringLiteral("Local"));
        VLCustomerModel goneOnServer = person(QStringLiteral("cus_d_gone"), QStringLiteral("D"), QStringLiteral("Gone"));
        goneOnServer.synchronized = false; // the flag that used to bring it back
        const VLCustomerModel serverOnly = company(QStringLiteral("cus_e_new"), QStringLiteral("Elm"));
        putOnServer({same, stamped(serverNewer, 1), localNewer, serverOnly});
        VLCustomerModel localEdit = stamped(localNewer, 1);
        localEdit.personal_last_name = QStringLiteral("Edited here");
        VLCustomerLocalDBRepository local;
        local.apply({VLLocalChange<VLCustomerModel>::put(same), VLLocalChange<VLCustomerModel>::put(serverNewer),
                     VLLocalChange<VLCustomerModel>::put(localEdit), VLLocalChange<VLCustomerModel>::put(goneOnServer)});

        auto c = controller(true);
        loadAndSettle(*c);
        QCOMPARE(box().count(), 4);
        QVERIFY(!box().contains(goneOnServer.uuid));
        QVERIFY(box().contains(serverOnly.uuid));
        QCOMPARE(VLCustomerModel::fromJson(*box().get(serverNewer.uuid)).synchronized_in,
                 serverNewer.synchronized_in.addMicroseconds(1));
        QCOMPARE(serverRows().at(localNewer.uuid).at("personal_last_name").get<std::string>(), "Edited here");
        QCOMPARE(serverRows().size(), std::size_t(4));
        QCOMPARE(requestsContaining("insert_customer"), 0);
        QCOMPARE(c->customers().size(), std::size_t(4));
    }

    // Offline mode shows the box while the server list is on its way, be the server slow or gone
    // in the end; an answer brings the sync after it.
    void offlineModeShowsTheBoxBeforeTheServerAnswers_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("late answer") << true;
        QTest::newRow("no answer") << false;
    }
    void offlineModeShowsTheBoxBeforeTheServerAnswers()
    {
        QFETCH(bool, answers);
        const VLCustomerModel both = person(QStringLiteral("cus_a_both"), QStringLiteral("A"), QStringLiteral("Both"));
        const VLCustomerModel added = person(QStringLiteral("cus_b_added"), QStringLiteral("B"), QStringLiteral("Added"));
        const VLCustomerModel serverOnly = company(QStringLiteral("cus_c_server"), QStringLiteral("Cedar"));
        putOnServer({both, serverOnly});
        VLCustomerLocalDBRepository().apply({VLLocalChange<VLCustomerModel>::put(both),
                                             VLLocalChange<VLCustomerModel>::put(added, VLPendingMark::Insert)});
        // The list query is held long enough for a box of two to be read many times over.
        VLTestFault held;
        held.delayMs = 3000;
        held.drop = !answers;
        backend().injectFault(QStringLiteral("graphql"), 1, held);

        auto c = controller(true);
        QStringList shownBeforeTheAnswer;
        bool answered = false;
        connect(c.get(), &VLListControllerBase::loadFinished, this, [&] { answered = true; });
        connect(c.get(), &VLListControllerBase::shownChanged, this, [&] {
            if (!answered && shownBeforeTheAnswer.isEmpty())
                for (const VLCustomerModel &shown : c->customers())
                    shownBeforeTheAnswer << shown.uuid;
        });
        auto loading = c->getData();
        QTRY_COMPARE(shownBeforeTheAnswer, (QStringList{both.uuid, added.uuid}));
        QVERIFY(c->isLoading());
        vlWaitFor(std::move(loading));
        settle(*c);

        QCOMPARE(c->serverLoaded(), answers);
        QCOMPARE(box().contains(serverOnly.uuid), answers);
        QCOMPARE(serverRows().count(added.uuid), std::size_t(answers ? 1 : 0));
        QCOMPARE(pendingInserts(), answers ? QStringList{} : QStringList{added.uuid});
        QCOMPARE(c->customers().size(), std::size_t(answers ? 3 : 2));
    }

    // A first fill of many records in offline mode lands whole, in the box and in the shown list
    // as a read of the box gives it back, and leaves a record the box holds to the sync's rules.
    void aLargeFirstFillLandsWhole()
    {
        std::vector<VLCustomerModel> onServer;
        for (int i = 0; i < 300; ++i)
            onServer.push_back(person(QStringLiteral("cus_fill_%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("F"),
                                      QString::number(i)));
        putOnServer(onServer);
        VLCustomerModel edited = stamped(onServer[7], 1);
        edited.personal_last_name = QStringLiteral("Edited here");
        VLCustomerLocalDBRepository().apply({VLLocalChange<VLCustomerModel>::put(edited)});

        auto c = controller(true);
        loadAndSettle(*c);
        settle(*c);
        QCOMPARE(box().count(), 300);
        QCOMPARE(c->customers().size(), std::size_t(300));
        QVERIFY(c->customers() == VLCustomerLocalDBRepository().readAll().records);
        QCOMPARE(box().get(onServer[200].uuid)->dump(), onServer[200].toJson().dump());
        QCOMPARE(c->findShown(edited.uuid)->personal_last_name, edited.personal_last_name);
        QCOMPARE(serverRows().at(edited.uuid).at("personal_last_name").get<std::string>(), "Edited here");
    }

    // A sign-out at a stage of an offline company's first load, its box empty: the answer in while
    // the box is still read, or the box half filled. The stage is held until the sign-out has
    // begun. The login page comes, the list is let go of, the boxes are empty, and nothing of the
    // company is written to them after the sign-out began, neither by the fill under way nor by
    // anything the load had left to do.
    void aSignOutEndsAFirstLoadAtEachStage_data()
    {
        QTest::addColumn<bool>("filling");
        QTest::newRow("the answer in, the box being read") << false;
        QTest::newRow("the box being filled") << true;
    }
    void aSignOutEndsAFirstLoadAtEachStage()
    {
        QFETCH(bool, filling);
        constexpr int kCount = 3000;
        constexpr int kHeldAt = 2000;
        std::vector<VLCustomerModel> onServer;
        for (int i = 0; i < kCount; ++i)
            onServer.push_back(person(QStringLiteral("cus_stage_%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("F"),
                                      QString::number(i)));
        putOnServer(onServer);
        VLBoxStore &store = VLBoxStore::instance();
        for (const QString &name : VLLocalDBGlobal::boxNames)
            store.openBox(name);
        // Every entry the box takes for good is counted beside it, where the clear does not reach.
        // The clear sets the box's table aside with its trigger and makes the table again, so
        // the count is started again on the live table once the sign-out has cleared it.
        QSqlQuery raw(QSqlDatabase::database(QStringLiteral("velmora-boxes")));
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE written (n INTEGER)")));
        auto countWrites = [&raw] {
            return raw.exec(QStringLiteral("DROP TRIGGER IF EXISTS counted"))
                && raw.exec(QStringLiteral("CREATE TRIGGER counted AFTER INSERT ON \"box_customers\" "
                                           "BEGIN INSERT INTO written VALUES (1); END"));
        };
        QVERIFY(countWrites());
        auto written = [&raw] {
            return raw.exec(QStringLiteral("SELECT count(*) FROM written")) && raw.next() ? raw.value(0).toInt() : -1;
        };

        const auto gate = std::make_shared<VLBoxReadGate>();
        const auto letGo = qScopeGuard([gate] { gate->open(); });
        VLCustomersController::Parts parts;
        parts.hasuraRepository = std::make_unique<VLCustomerHasuraRepository>(VLHasuraRepository::hasuraConnect());
        if (filling) {
            // The fill stops at one record, the records before it handed to the store.
            const QString held = onServer[kHeldAt].uuid;
            parts.localRepository = std::make_unique<VLBoxListRepository<VLCustomerModel, VLCustomerLocalDBRepositoryInterface>>(
                QStringLiteral("customers"),
                [gate, held](const VLCustomerModel &customer) {
                    if (customer.uuid == held)
                        gate->pass();
                    return customer.toJson();
                },
                &VLCustomerModel::fromJson);
        } else {
            parts.localRepository = std::make_unique<
                VLHeldBoxReads<VLCustomerModel, VLCustomerLocalDBRepositoryInterface, VLCustomerLocalDBRepository>>(gate);
        }
        parts.context = std::make_unique<VLTestListContext>(true, true, kCompany);
        auto list = std::make_unique<VLCustomersController>(std::move(parts));
        const QPointer<VLCustomersController> leaving = list.get();
        QStringList routes;
        VLAuthController::Parts authParts;
        // The login page replaces the dashboard, and its list goes with it.
        authParts.offAllNamed = [&](const QString &route) {
            routes.append(route);
            list.reset();
        };
        VLAuthController auth(std::move(authParts));

        vlStartDetached(leaving->getData(), QStringLiteral("customers load"));
        QTRY_COMPARE(gate->waiting(), 1);
        if (!filling)
            QTRY_VERIFY(leaving->serverLoaded());
        QCoro::Task<> signingOut = auth.logOut();
        if (filling) {
            // The fill sees the sign-out at its next entry.
            gate->open();
            vlWaitFor(std::move(signingOut), "the sign-out");
        } else {
            // The login page comes while the box is still being read.
            vlWaitFor(std::move(signingOut), "the sign-out");
            QCOMPARE(gate->waiting(), 1);
            gate->open();
        }
        QCOMPARE(routes, QStringList{QStringLiteral("/login")});
        QVERIFY(!leaving);
        for (const QString &name : store.openOrder())
            QCOMPARE(store.box(name).count(), 0);
        // The fill ended where it stopped: it did not write the rest of the company to be deleted.
        const int writtenAtSignOut = written();
        QVERIFY(countWrites());
        QVERIFY2(writtenAtSignOut >= 0 && writtenAtSignOut < (filling ? kHeldAt : 1),
                 qPrintable(QStringLiteral("%1 entries written").arg(writtenAtSignOut)));
        QTRY_COMPARE(vlDetachedRunning(), 0);
        QCOMPARE(store.box(QStringLiteral("customers")).count(), 0);
        QCOMPARE(written(), writtenAtSignOut);
    }

    // A failed first load is not an empty server: nothing local is dropped or sent.
    void aFailedLoadRunsNoSync()
    {
        VLCustomerLocalDBRepository local;
        local.apply({VLLocalChange<VLCustomerModel>::put(person(QStringLiteral("cus_1"), QStringLiteral("A"), QStringLiteral("B"))),
                     VLLocalChange<VLCustomerModel>::put(person(QStringLiteral("cus_2"), QStringLiteral("C"), QStringLiteral("D")))});
        // The load and the retry of the refresh that follows it both fail.
        backend().injectFault(QStringLiteral("graphql"), 2, VLTestFault{500});
        auto c = controller(true);
        loadAndSettle(*c);
        QVERIFY(!c->serverLoaded());
        QCOMPARE(box().count(), 2);
        QCOMPARE(c->customers().size(), std::size_t(2));
        QCOMPARE(requestsContaining("mutation"), 0);
    }

    // A server list read after an offline start whose load failed keeps the records the box gave
    // for the customers that did not change: a company's list read again is not held twice.
    void aListReadAgainKeepsTheRecordsItHolds()
    {
        const VLCustomerModel same = person(QStringLiteral("cus_a_same"), QStringLiteral("A"), QStringLiteral("Same"));
        const VLCustomerModel old = person(QStringLiteral("cus_b_changed"), QStringLiteral("B"), QStringLiteral("Old"));
        VLCustomerModel changed = stamped(old, 1);
        changed.personal_last_name = QStringLiteral("New");
        putOnServer({same, changed});
        VLCustomerLocalDBRepository().apply(
            {VLLocalChange<VLCustomerModel>::put(same), VLLocalChange<VLCustomerModel>::put(old)});
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{500});
        auto c = controller(true);
        loadAndSettle(*c);
        QVERIFY(!c->serverLoaded());
        auto held = [](const VLRecordList<VLCustomerModel> &list, const QString &uuid) -> const VLCustomerModel * {
            for (const VLCustomerModel &record : list)
                if (record.uuid == uuid)
                    return &record;
            return nullptr;
        };
        const VLCustomerModel *fromTheBox = held(c->localList(), same.uuid);
        const VLCustomerModel *oldCopy = held(c->localList(), old.uuid);
        QVERIFY(fromTheBox && oldCopy);

        vlWaitFor(c->refresh());
        settle(*c);
        QVERIFY(c->serverLoaded());
        QCOMPARE(held(c->serverList(), same.uuid), fromTheBox);
        QCOMPARE(held(c->localList(), same.uuid), fromTheBox);
        const VLCustomerModel *read = held(c->serverList(), changed.uuid);
        QVERIFY(read && read != oldCopy);
        QCOMPARE(read->personal_last_name, changed.personal_last_name);
        QCOMPARE(held(c->localList(), changed.uuid), read);
    }

    // An undecodable server row hides no other customer and leaves its box copy alone.
    void anUndecodableRowIsSkippedAndKept()
    {
        const VLCustomerModel good = person(QStringLiteral("cus_good"), QStringLiteral("G"), QStringLiteral("Ood"));
        const VLCustomerModel bad = person(QStringLiteral("cus_bad"), QStringLiteral("B"), QStringLiteral("Ad"));
        ordered_json badRow = bad.toHasuraJson();
        badRow["customer_address"] = "this is not JSON";
        backend().loadFixture({{"customer", ordered_json::array({good.toHasuraJson(), badRow})}});
        VLCustomerLocalDBRepository local;
        local.apply({VLLocalChange<VLCustomerModel>::put(bad)});

        auto c = controller(true);
        loadAndSettle(*c);
        QCOMPARE(c->serverCustomers().size(), std::size_t(1));
        QVERIFY(box().contains(bad.uuid));
        QCOMPARE(box().get(bad.uuid)->dump(), bad.toJson().dump());
        QVERIFY(box().contains(good.uuid));
        // Opened alone: the box copy in offline mode, nothing from the server otherwise.
        QCOMPARE(vlWaitFor(c->getCustomer(bad.uuid))->toJson().dump(), bad.toJson().dump());
        QVERIFY(!vlWaitFor(controller(false)->getCustomer(bad.uuid)));
    }

    // Concurrent loads share one server read.
    void twoLoadsReadOnce()
    {
        auto c = controller(false);
        auto first = c->getData();
        vlWaitFor(c->getData());
        vlWaitFor(std::move(first));
        QCOMPARE(requestsContaining("getAllCustomers"), 1);
        vlWaitFor(c->getData());
        QCOMPARE(requestsContaining("getAllCustomers"), 1);
    }

    void getCustomerOffline_data()
    {
        QTest::addColumn<qint64>("boxShift");
        QTest::addColumn<QString>("expected");
        QTest::newRow("box newer") << qint64(1) << "Box";
        QTest::newRow("server newer") << qint64(-1) << "Server";
    }
    void getCustomerOffline()
    {
        QFETCH(qint64, boxShift);
        QFETCH(QString, expected);
        VLCustomerModel onServer = person(QStringLiteral("cus_1"), QStringLiteral("A"), QStringLiteral("Server"));
        putOnServer({onServer});
        VLCustomerModel inBox = stamped(onServer, boxShift);
        inBox.personal_last_name = QStringLiteral("Box");
        VLCustomerLocalDBRepository local;
        local.apply({VLLocalChange<VLCustomerModel>::put(inBox)});
        auto c = controller(true);
        const auto found = vlWaitFor(c->getCustomer(onServer.uuid));
        QVERIFY(found);
        QCOMPARE(found->personal_last_name.value_or(QString()), expected);
        QVERIFY(!vlWaitFor(c->getCustomer(std::nullopt)));
    }

    // An online save tells the views once: an edit changes its own row only (a page of cards
    // redraws that card, not every card it shows), an add gives them the new list once.
    void anOnlineSaveShowsTheListOnce_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("edit") << true;
        QTest::newRow("add") << false;
    }

    void anOnlineSaveShowsTheListOnce()
    {
        QFETCH(bool, editing);
        const VLCustomerModel first = person(QStringLiteral("cus_one"), QStringLiteral("Ona"), QStringLiteral("Berg"));
        const VLCustomerModel second = person(QStringLiteral("cus_two"), QStringLiteral("Tor"), QStringLiteral("Lund"));
        putOnServer({first, second});
        auto c = controller(false);
        loadAndSettle(*c);
        VLShownListModel<VLCustomerModel>::Fields fields;
        fields.title = [](const VLCustomerModel &r) { return r.personal_last_name.value_or(QString()); };
        VLShownListModel<VLCustomerModel> model(c.get(), fields);
        QSignalSpy shown(c.get(), &VLListControllerBase::shownChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        if (editing) {
            VLCustomerModel renamed = *vlWaitFor(c->getCustomer(second.uuid));
            renamed.personal_last_name = QStringLiteral("Lund-Berg");
            QCOMPARE(vlWaitFor(c->editCustomer(renamed)), VLWriteOutcome::Done);
        } else {
            const VLCustomerModel third = person(QStringLiteral("cus_three"), QStringLiteral("Tia"), QStringLiteral("Holm"));
            QCOMPARE(vlWaitFor(c->addCustomer(third)), VLWriteOutcome::Done);
        }
        settle(*c);

        QCOMPARE(shown.count(), 1);
        if (editing) {
            QCOMPARE(resets.count(), 0);
            QCOMPARE(changed.count(), 1);
            const int row = model.rowOf(second.uuid);
            QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), row);
            QCOMPARE(model.index(row).data().toString(), QStringLiteral("Lund-Berg"));
        } else {
            QCOMPARE(resets.count(), 1);
            QCOMPARE(model.rowCount(), 3);
        }
    }

    // Online, a save whose answer is lost landed all the same: Done, shown as sent, on the server
    // once. A save the server answers with an error fails as such; one that gets no answer, as
    // that.
    void anOnlineSaveEndsAsTheServerLeftIt_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<VLWriteOutcome>("outcome");
        for (const bool editing : {false, true}) {
            const char *what = editing ? "edit" : "add";
            QTest::addRow("%s, answer lost", what) << editing << "answer lost" << VLWriteOutcome::Done;
            QTest::addRow("%s, status 500", what) << editing << "status 500" << VLWriteOutcome::ServerError;
            QTest::addRow("%s, connection dropped", what) << editing << "connection dropped" << VLWriteOutcome::Failed;
        }
    }

    void anOnlineSaveEndsAsTheServerLeftIt()
    {
        QFETCH(bool, editing);
        QFETCH(QString, fault);
        QFETCH(VLWriteOutcome, outcome);
        const VLCustomerModel stored = person(QStringLiteral("cus_one"), QStringLiteral("Ona"), QStringLiteral("Berg"));
        putOnServer({stored});
        auto c = controller(false);
        loadAndSettle(*c);
        VLCustomerModel saved = editing ? *vlWaitFor(c->getCustomer(stored.uuid))
                                        : person(QStringLiteral("cus_new"), QStringLiteral("Nia"), QStringLiteral("Dahl"));
        saved.personal_last_name = QStringLiteral("Saved");
        VLTestFault failure;
        failure.dropAnswer = fault == QStringLiteral("answer lost");
        failure.drop = fault == QStringLiteral("connection dropped");
        if (fault == QStringLiteral("status 500"))
            failure.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 1, failure);

        QCOMPARE(vlWaitFor(editing ? c->editCustomer(saved) : c->addCustomer(saved)), outcome);
        settle(*c);
        const bool landed = outcome == VLWriteOutcome::Done;
        QCOMPARE(int(serverRows().count(saved.uuid)), editing || landed ? 1 : 0);
        QCOMPARE(requestsContaining(editing ? "update_customer" : "insert_customer"), 1);
        const std::optional<VLCustomerModel> shown = c->findShown(saved.uuid);
        QCOMPARE(bool(shown), editing || landed);
        if (shown) {
            const QString last = landed ? QStringLiteral("Saved") : QStringLiteral("Berg");
            QCOMPARE(shown->personal_last_name, std::optional<QString>(last));
            QCOMPARE(QString::fromStdString(serverRows().at(saved.uuid).at("personal_last_name").get<std::string>()), last);
        }
    }

    // An offline save changes its own row in the shown list at once, whether the server answers
    // or fails (then the list never loaded from it): the views redraw that row, or take the new
    // list once for an add, and nothing reads the whole box again for them.
    void anOfflineSaveShowsItsOwnRowAtOnce_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("serverFails");
        QTest::newRow("edit, the server failing") << true << true;
        QTest::newRow("edit, the server answering") << true << false;
        QTest::newRow("add, the server failing") << false << true;
        QTest::newRow("add, the server answering") << false << false;
    }

    void anOfflineSaveShowsItsOwnRowAtOnce()
    {
        QFETCH(bool, editing);
        QFETCH(bool, serverFails);
        const VLCustomerModel first = person(QStringLiteral("cus_one"), QStringLiteral("Ona"), QStringLiteral("Berg"));
        const VLCustomerModel second = person(QStringLiteral("cus_two"), QStringLiteral("Tor"), QStringLiteral("Lund"));
        putOnServer({first, second});
        VLCustomerLocalDBRepository().apply({VLLocalChange<VLCustomerModel>::put(first), VLLocalChange<VLCustomerModel>::put(second)});
        if (serverFails)
            backend().injectFault(QStringLiteral("graphql"), 1000, VLTestFault{500});
        auto c = controller(true);
        loadAndSettle(*c);
        QCOMPARE(c->serverLoaded(), !serverFails);
        VLShownListModel<VLCustomerModel>::Fields fields;
        fields.title = [](const VLCustomerModel &r) { return r.personal_last_name.value_or(QString()); };
        VLShownListModel<VLCustomerModel> model(c.get(), fields);
        QCOMPARE(model.rowCount(), 2);
        QSignalSpy shown(c.get(), &VLListControllerBase::shownChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        const VLCustomerModel third = person(QStringLiteral("cus_three"), QStringLiteral("Tia"), QStringLiteral("Holm"));
        VLCustomerModel saved = third;
        if (editing) {
            saved = *c->findShown(second.uuid);
            saved.personal_last_name = QStringLiteral("Lund-Berg");
        }
        QCOMPARE(vlWaitFor(editing ? c->editCustomer(saved) : c->addCustomer(saved)), VLWriteOutcome::Done);
        // Shown when the save is done, with the stamp it gave.
        const int row = model.rowOf(saved.uuid);
        QVERIFY(row >= 0);
        QCOMPARE(model.index(row).data().toString(), saved.personal_last_name.value());
        QVERIFY(c->findShown(saved.uuid)->synchronized_in > sampleStamp());
        // Found by its key in the list shown, as the form finds what it saved; nothing for a uuid
        // the list lacks.
        QCOMPARE(c->findShown(saved.uuid)->personal_last_name, saved.personal_last_name);
        QVERIFY(!c->findShown(QStringLiteral("cus_none")));
        QVERIFY(!c->findShown(QStringLiteral("cus_zzz")));
        QCOMPARE(resets.count(), editing ? 0 : 1);
        settle(*c);

        QCOMPARE(model.rowCount(), editing ? 2 : 3);
        QCOMPARE(resets.count(), editing ? 0 : 1);
        for (const QList<QVariant> &change : changed)
            QCOMPARE(change.at(0).value<QModelIndex>().row(), row);
        QCOMPARE(shown.count(), resets.count() + changed.count());
        // What the server did not take stays in the box for the next sync.
        QCOMPARE(boxCustomer(saved.uuid)->personal_last_name, saved.personal_last_name);
        QCOMPARE(pendingInserts(), !editing && serverFails ? QStringList{third.uuid} : QStringList{});
        if (!serverFails)
            QCOMPARE(vl_backend_rows::text(serverRows().at(saved.uuid).value("personal_last_name", ordered_json())),
                     saved.personal_last_name.value());
    }

    // Online, a delete whose answer is lost landed all the same: Done, gone from the lists and
    // the server. When the look-up after it gets no answer either, its outcome is unknown and
    // the customer stays shown; the repeat meets no row, finds it gone and is Done.
    void aLostAnswerOfAnOnlineDelete_data()
    {
        QTest::addColumn<bool>("lookUpAnswered");
        QTest::newRow("looked up") << true;
        QTest::newRow("look-up unanswered, repeated") << false;
    }

    void aLostAnswerOfAnOnlineDelete()
    {
        QFETCH(bool, lookUpAnswered);
        const VLCustomerModel stored = person(QStringLiteral("cus_one"), QStringLiteral("Ona"), QStringLiteral("Berg"));
        putOnServer({stored});
        auto c = controller(false);
        loadAndSettle(*c);
        VLTestFault lost;
        lost.dropAnswer = true;
        backend().injectFault(QStringLiteral("graphql"), 1, lost);
        if (!lookUpAnswered) {
            VLTestFault drop;
            drop.drop = true;
            // The look-up, and every look-up until the repeat: the follow-up of the first delete
            // must not settle it before.
            drop.operationName = QStringLiteral("getCustomer");
            backend().injectFault(QStringLiteral("graphql"), 1000, drop);
            m_messages->answerNext(true);
            QCOMPARE(vlWaitFor(c->deleteCustomer(stored)), VLWriteOutcome::Unknown);
            QVERIFY(c->findShown(stored.uuid));
        }

        m_messages->answerNext(true);
        QCOMPARE(vlWaitFor(c->deleteCustomer(stored)), VLWriteOutcome::Done);
        backend().clearFaults();
        QVERIFY(!c->findShown(stored.uuid));
        QCOMPARE(c->serverCustomers().size(), std::size_t(0));
        QCOMPARE(serverRows().count(stored.uuid), std::size_t(0));
        settle(*c);
        QVERIFY(!c->findShown(stored.uuid));
    }

    // ---- Offline writes and what follows them ---------------------------------------------

    // A customer whose push failed (the server did not answer) reaches the server with the next
    // write that lands: that write's refresh runs the sync.
    void aFailedPushFollowsTheNextWrite()
    {
        auto c = controller(true);
        loadAndSettle(*c);
        const VLCustomerModel first = person(QStringLiteral("cus_first"), QStringLiteral("F"), QStringLiteral("Irst"));
        const VLCustomerModel second = person(QStringLiteral("cus_second"), QStringLiteral("S"), QStringLiteral("Econd"));
        // The insert: answered with an error, it did not land, and neither it nor its re-send
        // reads the customer back.
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{500});
        QCOMPARE(vlWaitFor(c->addCustomer(first)), VLWriteOutcome::Done);
        settle(*c);
        QCOMPARE(pendingInserts(), QStringList{first.uuid});
        QVERIFY(!serverRows().count(first.uuid));

        QCOMPARE(vlWaitFor(c->addCustomer(second)), VLWriteOutcome::Done);
        settle(*c);
        QVERIFY(serverRows().count(first.uuid));
        QVERIFY(serverRows().count(second.uuid));
        QCOMPARE(pendingInserts(), QStringList{});
        QCOMPARE(requestsContaining("insert_customer"), 3);
        QCOMPARE(requestsContaining("query getCustomer("), 0);
    }

    // A first picture given in an offline edit: the box takes the server's answer with the
    // picture's address, so the next offline edit does not send the customer without it.
    void aPictureGivenOfflineSurvivesTheNextOfflineEdit()
    {
        const VLCustomerModel stored = person(QStringLiteral("cus_pic"), QStringLiteral("Pia"), QStringLiteral("Moe"));
        putOnServer({stored});
        auto c = controller(true);
        loadAndSettle(*c);

        QCOMPARE(vlWaitFor(c->editCustomer(withPicture(*vlWaitFor(c->getCustomer(stored.uuid))))), VLWriteOutcome::Done);
        settle(*c);
        const QString address = serverImage(stored.uuid);
        QVERIFY(!address.isEmpty());
        QCOMPARE(boxCustomer(stored.uuid)->image.value_or(QString()), address);
        QVERIFY(boxCustomer(stored.uuid)->image_64); // the device goes on showing its copy

        VLCustomerModel renamed = *vlWaitFor(c->getCustomer(stored.uuid));
        renamed.personal_last_name = QStringLiteral("Moe-Lind");
        QCOMPARE(vlWaitFor(c->editCustomer(renamed)), VLWriteOutcome::Done);
        settle(*c);
        QCOMPARE(serverRows().at(stored.uuid).at("personal_last_name").get<std::string>(), "Moe-Lind");
        QCOMPARE(serverImage(stored.uuid), address);
    }

    // A picture picked in offline mode while the storage cannot be used is not lost: the box
    // keeps it across a restart, and once the storage is back the next sync uploads it and
    // stores its address on the server row and in the box.
    void aPicturePickedWhileTheStorageIsDownSurvivesARestart_data()
    {
        QTest::addColumn<bool>("added");
        QTest::newRow("new customer") << true;
        QTest::newRow("existing customer") << false;
    }
    void aPicturePickedWhileTheStorageIsDownSurvivesARestart()
    {
        QFETCH(bool, added);
        const VLCustomerModel stored = person(QStringLiteral("cus_pic"), QStringLiteral("Pia"), QStringLiteral("Moe"));
        if (!added)
            putOnServer({stored});
        std::unique_ptr<VLCustomersController> c;
        {
            const VLUnreachableStorage down;
            c = controller(true);
        }
        loadAndSettle(*c);
        const VLCustomerModel customer = withPicture(added ? stored : *vlWaitFor(c->getCustomer(stored.uuid)));
        QCOMPARE(vlWaitFor(added ? c->addCustomer(customer) : c->editCustomer(customer)), VLWriteOutcome::Done);
        settle(*c);
        QCOMPARE(boxCustomer(customer.uuid)->image_64, customer.image_64);
        c.reset();

        auto restarted = controller(true);
        loadAndSettle(*restarted);
        settle(*restarted);

        const QString address = serverImage(customer.uuid);
        QVERIFY(VLUnreachableStorage::holdsPicture(address, customer.imageBytes));
        const std::optional<VLCustomerModel> box = boxCustomer(customer.uuid);
        QCOMPARE(box->image, std::optional<QString>(address));
        QCOMPARE(box->image_64, customer.image_64);
        QCOMPARE(restarted->findShown(customer.uuid)->image_64, customer.image_64);
    }

    // "Delete Photo" in the editor, offline: the picture stays deleted in the box, on the server
    // and after the sync that the next write runs.
    void anOfflineDeletePhotoStaysDeleted()
    {
        auto c = controller(true);
        loadAndSettle(*c);
        const VLCustomerModel added = withPicture(person(QStringLiteral("cus_pic"), QStringLiteral("Pia"), QStringLiteral("Moe")));
        QCOMPARE(vlWaitFor(c->addCustomer(added)), VLWriteOutcome::Done);
        settle(*c);
        QVERIFY(!serverImage(added.uuid).isEmpty());
        QVERIFY(boxCustomer(added.uuid)->image_64);

        VLNewCustomerController editor;
        QVERIFY(editor.initNewCostumer(QString::fromStdString(vlWaitFor(c->getCustomer(added.uuid))->toJson().dump())));
        editor.deletePicture();
        editor.cleanOtherFields();
        QCOMPARE(vlWaitFor(c->editCustomer(editor.customer())), VLWriteOutcome::Done);
        settle(*c);
        QVERIFY(!boxCustomer(added.uuid)->image_64);
        QVERIFY(serverImage(added.uuid).isEmpty());

        QCOMPARE(vlWaitFor(c->addCustomer(company(QStringLiteral("cus_other"), QStringLiteral("Acme")))), VLWriteOutcome::Done);
        settle(*c);
        QVERIFY(!boxCustomer(added.uuid)->image_64);
        QVERIFY(!boxCustomer(added.uuid)->image);
        QVERIFY(!c->findShown(added.uuid)->image_64);
        QVERIFY(serverImage(added.uuid).isEmpty());
    }

    // An offline edit whose push the server took while its answer was lost (a customer's edit is
    // not read back) may have reached the server: its pending mark is counted among the changes
    // a sign-out says may not have, not among those that have not; so is one whose answer is
    // still awaited. Once the server answers, the mark is gone and nothing is counted.
    void anOfflinePushWithoutItsAnswerMayHaveLanded_data()
    {
        QTest::addColumn<bool>("answerLost");
        QTest::newRow("answer lost") << true;
        QTest::newRow("answer awaited") << false;
    }
    void anOfflinePushWithoutItsAnswerMayHaveLanded()
    {
        QFETCH(bool, answerLost);
        const VLCustomerModel stored = person(QStringLiteral("cus_one"), QStringLiteral("Ona"), QStringLiteral("Berg"));
        putOnServer({stored});
        auto c = controller(true);
        loadAndSettle(*c);
        VLCustomerModel edited = *c->findShown(stored.uuid);
        edited.personal_first_name = QStringLiteral("Edited");
        VLTestFault fault;
        fault.dropAnswer = answerLost;
        fault.hold = !answerLost;
        fault.operationName = QStringLiteral("editCustomer");
        backend().injectFault(QStringLiteral("graphql"), 1000, fault);
        QCOMPARE(vlWaitFor(c->editCustomer(edited)), VLWriteOutcome::Done);
        if (answerLost) {
            QTRY_COMPARE(vl_backend_rows::text(serverRows().at(stored.uuid)["personal_first_name"]), *edited.personal_first_name);
            auto *retry = c->findChild<QTimer *>(QStringLiteral("vlServerRetry"));
            QTRY_VERIFY(retry->isActive());
        } else {
            QTRY_COMPARE(backend().heldCount(), 1);
        }
        QCOMPARE(box().count(), 1);
        QCOMPARE(c->uncertainMarks(), 1);
        QCOMPARE(c->uncertainWrites(), 1);

        backend().clearFaults();
        backend().releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(c->uncertainMarks() == 0 && !c->isSyncing(), 10000);
        QCOMPARE(c->uncertainWrites(), 0);
        settle(*c);
    }

    // An insert that landed though its answer was lost, and could not be read back then, is
    // found by the next sync before it is sent again: confirmed, not inserted twice.
    void aLostInsertAnswerIsConfirmedByTheNextSync()
    {
        auto c = controller(true);
        loadAndSettle(*c);
        const VLCustomerModel lost = person(QStringLiteral("cus_lost"), QStringLiteral("L"), QStringLiteral("Ost"));
        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        backend().injectFault(QStringLiteral("graphql"), 1, dropAnswer);
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{500}); // the read-back
        QCOMPARE(vlWaitFor(c->addCustomer(lost)), VLWriteOutcome::Done);
        settle(*c);
        QCOMPARE(pendingInserts(), QStringList{lost.uuid});
        QVERIFY(serverRows().count(lost.uuid));

        QCOMPARE(vlWaitFor(c->addCustomer(company(QStringLiteral("cus_other"), QStringLiteral("Acme")))), VLWriteOutcome::Done);
        settle(*c);
        QCOMPARE(pendingInserts(), QStringList{});
        QCOMPARE(requestsContaining("insert_customer"), 2); // the lost one and the other's
        QVERIFY(boxCustomer(lost.uuid));
        QVERIFY(c->findShown(lost.uuid));
        QCOMPARE(int(std::count_if(c->serverCustomers().begin(), c->serverCustomers().end(),
                                   [&](const VLCustomerModel &s) { return s.uuid == lost.uuid; })),
                 1);
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("name");
        QTest::newRow("company") << "Company" << "Acme" << "x" << "y" << "Acme";
        QTest::newRow("company without name") << "Company" << QString() << "x" << "y" << "";
        QTest::newRow("person") << "Person" << "Acme" << "Ann" << "Lee" << "Ann Lee";
        QTest::newRow("person without first name") << "Person" << QString() << QString() << "Lee" << " Lee";
        QTest::newRow("lower-case company is a person") << "company" << "Acme" << "Ann" << "Lee" << "Ann Lee";
    }
    void displayName()
    {
        QFETCH(QString, type);
        QFETCH(QString, company);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, name);
        VLCustomerModel c;
        c.customer_type = type;
        if (!company.isNull())
            c.company_name = company;
        if (!first.isNull())
            c.personal_first_name = first;
        if (!last.isNull())
            c.personal_last_name = last;
        QCOMPARE(getCustomerName(c), name);
    }

    // The editor state: one set of operations for every part kind.
    void editorPartOperations()
    {
        VLNewCustomerController editor;
        editor.initNewCostumer(std::nullopt);
        QVERIFY(editor.customer().uuid.startsWith(QLatin1String("cus_")));
        QVERIFY(editor.customerNumberField().startsWith(QLatin1String("#CUST")));
        QCOMPARE(editor.customer().customer_type, QStringLiteral("Person"));
        QCOMPARE(editor.customer().relationship, QStringLiteral("Customer"));
        QVERIFY(!editor.customer().synchronized && !editor.customer().bundle_customer);

        auto exercise = [&](auto part) {
            using Part = decltype(part);
            part.uuid = QStringLiteral("part_1");
            editor.addPart(part);
            Part second = part;
            second.uuid = QStringLiteral("part_2");
            editor.addPart(second);
            QCOMPARE(editor.parts<Part>().size(), std::size_t(2));
            second.synchronized_in = VLTimestamp::now();
            QVERIFY(editor.editPart(second));
            QCOMPARE(editor.parts<Part>().at(1).synchronized_in, second.synchronized_in);
            QVERIFY(editor.removePart<Part>(QStringLiteral("part_1")));
            QVERIFY(!editor.removePart<Part>(QStringLiteral("part_1")));
            QCOMPARE(editor.parts<Part>().size(), std::size_t(1));
            QCOMPARE(editor.parts<Part>().front().uuid, QStringLiteral("part_2"));
        };
        exercise(VLCustomerAddressModel{});
        exercise(VLCustomerEmailModel{});
        exercise(VLCustomerPhoneModel{});
        exercise(VLCustomerSocialMediaModel{});
        exercise(VLCustomerNoteModel{});
        exercise(VLCustomerBankAccountModel{});
        exercise(VLCustomerContactPersonModel{});
        QVERIFY(editor.cleanOtherFields());
        // A person keeps every list but contacts.
        QCOMPARE(editor.customer().customer_address.size(), std::size_t(1));
        QCOMPARE(editor.customer().customer_bank.size(), std::size_t(1));
        QVERIFY(editor.customer().customer_contact.empty());
    }

    void editorTypeSwitch()
    {
        VLCustomerModel stored = company(QStringLiteral("cus_1"), QStringLiteral("Acme"));
        stored.synchronized = true;
        stored.personal_title = QStringLiteral("Dr.");
        stored.customer_tax = VLCustomerTaxInformationModel{};
        stored.customer_tax->uuid = QStringLiteral("tax_1");
        stored.customer_tax->customer_uuid = stored.uuid;
        stored.customer_tax->synchronized_in = stored.created_in;
        VLNewCustomerController editor;
        QVERIFY(editor.initNewCostumer(QString::fromStdString(stored.toJson().dump())));
        QVERIFY(!editor.customer().synchronized);
        QCOMPARE(editor.customer().uuid, stored.uuid);
        QCOMPARE(editor.contactPersons().size(), std::size_t(1));
        QCOMPARE(editor.companyNameField(), QStringLiteral("Acme"));
        QCOMPARE(editor.firstNameField(), QString());

        QSignalSpy notified(&editor, &VLNewCustomerController::customerChanged);
        editor.toggleTypeCustomer(QStringLiteral("Company"));
        QCOMPARE(notified.count(), 1);
        editor.toggleTypeCustomer(QStringLiteral("Person"));
        editor.setFirstName(QStringLiteral("Ann"));
        editor.toggleTypeCustomer(QStringLiteral("Company"));
        editor.toggleTypeCustomer(QStringLiteral("Person"));
        QCOMPARE(editor.customer().personal_first_name.value_or(QString()), QStringLiteral("Ann"));
        editor.cleanOtherFields();
        const VLCustomerModel saved = editor.customer();
        QVERIFY(!saved.company_name && !saved.customer_tax && !saved.customer_xbill);
        QVERIFY(saved.customer_contact.empty());
        QCOMPARE(saved.personal_title.value_or(QString()), QStringLiteral("Dr."));

        VLNewCustomerController broken;
        QVERIFY(!broken.initNewCostumer(QStringLiteral("{not json")));
        QVERIFY(broken.customer().uuid.startsWith(QLatin1String("cus_")));
    }
};

QTEST_MAIN(TestCustomersData)
#include "tst_customers_data.moc"
