// A whole company's roles: 100,000 in the local box, shown offline without a connection. The list
// and the search open and filter without a widget per role.
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/sync/vl_list_context.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/api/hasura/role/vl_role_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "screens/home/roles/desktop_dialogs/vl_dialog_role_search.h"
#include "screens/shared/vl_record_search_view.h"
#include "screens/shared/vl_record_tile_widget.h"
#include "screens/shared/vl_search_filter_model.h"
#include "support/vl_wait.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include "vl_role_screens_harness.h"
#include "support/vl_click.h"
#include "support/vl_test_classes.h"

#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using H = VLRoleScreensHarness;

namespace {

constexpr int kRoles = 100000;

class OfflineWithoutConnection final : public VLListContext {
public:
    bool offlineMode() const override { return true; }
    bool connected() const override { return false; }
    QString companyUuid() const override { return QStringLiteral("company_large"); }
};

QString nameOf(int i)
{
    // Every tenth role is an accountant.
    return i % 10 == 0 ? QStringLiteral("Accountant %1").arg(i) : QStringLiteral("Manager %1").arg(i);
}

} // namespace

class TestRoleScreensScale : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        VLSettingsStore::instance().init(m_dir.filePath(QStringLiteral("settings.ini")));
        VLBoxStore::instance().init(m_dir.filePath(QStringLiteral("support")));
        for (const char *name : {"auth", "clients", "users", "roles", "customers"})
            VLBoxStore::instance().openBox(QString::fromLatin1(name));
        std::vector<std::pair<QString, nlohmann::ordered_json>> entries;
        entries.reserve(kRoles);
        for (int i = 0; i < kRoles; ++i) {
            VLRoleModel role;
            role.uuid = QStringLiteral("role_%1").arg(i, 6, 10, QLatin1Char('0'));
            role.company_uuid = QStringLiteral("company_large");
            role.name = nameOf(i);
            role.created_in = *VLTimestamp::parse(QStringLiteral("2024-04-01T09:00:00.000000"));
            role.synchronized_in = role.created_in;
            entries.emplace_back(role.uuid, role.toJson());
        }
        VLBoxStore::instance().box(QStringLiteral("roles")).putAll(entries);
    }

    void cleanupTestCase()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLRegistry::instance().reset();
        VLPlatformIdentify::setOverride(std::nullopt);
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
    }

    void aWholeCompanyOpensAndFiltersWithoutAWidgetPerRole()
    {
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
        VLRegistry::instance().reset();
        VLRolesController::Parts parts;
        parts.hasuraRepository = std::make_unique<VLRoleHasuraRepository>(VLHasuraRepository::hasuraConnect());
        parts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
        parts.context = std::make_unique<OfflineWithoutConnection>();
        auto *roles = VLRegistry::instance().put(std::make_unique<VLRolesController>(std::move(parts)));
        // A whole company's roles: a loaded machine may need minutes, well within the run's limit.
        vlWaitFor(roles->attRoles(), "the sync of a whole company's roles", 10 * kVLWaitTimeoutMs);
        QCOMPARE(roles->roles().size(), std::size_t(kRoles));

        auto app = std::make_unique<MyApp>();
        app->resize(1280, 800);
        app->show();
        app->start(QStringLiteral("/roles"));
        VLGridWidget *list = H::grid(H::page());
        QVERIFY(list);
        QCOMPARE(list->itemCount(), kRoles);
        QTRY_VERIFY_WITH_TIMEOUT(list->builtItemCount() > 0, kVLWaitTimeoutMs);
        // Only the tiles in sight exist.
        QVERIFY2(list->builtItemCount() <= 60, qPrintable(QString::number(list->builtItemCount())));
        QCOMPARE(H::tileTitles(list).first(), QStringLiteral("ACCOUNTANT 0"));
        list->scrollToIndex(kRoles - 1);
        QTRY_VERIFY_WITH_TIMEOUT(list->builtIndexes().contains(kRoles - 1), kVLWaitTimeoutMs);
        QVERIFY(list->builtItemCount() <= 60);
        QCOMPARE(qobject_cast<VLRecordTileWidget *>(list->itemWidget(kRoles - 1))->shownTitle(),
                 QStringLiteral("MANAGER 99999"));

        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesSearchButton")));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VLDialogRoleSearch *>(H::dialog()), kVLWaitTimeoutMs);
        VLRecordSearchView *search = qobject_cast<VLDialogRoleSearch *>(H::dialog())->search();
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("ACC"));
        QCOMPARE(search->results()->rowCount(), kRoles / 10);
        QTRY_VERIFY_WITH_TIMEOUT(search->grid()->builtItemCount() > 0, kVLWaitTimeoutMs);
        QVERIFY(search->grid()->builtItemCount() <= 60);
        QCOMPARE(qobject_cast<VLRecordTileWidget *>(search->grid()->itemWidget(1))->uuid(), QStringLiteral("role_000010"));
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("ountant 9999"));
        QCOMPARE(search->results()->rowCount(), 1);

        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

static const bool registeredTestRoleScreensScale = vlAddTestClass<TestRoleScreensScale>();

#include "tst_role_screens_scale.moc"
