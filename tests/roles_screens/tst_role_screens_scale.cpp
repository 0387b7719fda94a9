// A whole company's roles: 110,000 in the local box, shown offline without a connection. The list
// and the search open and filter without a widget per role, and the last of them can be reached.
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
#include "screens/home/roles/vl_role_search_screen.h"
#include "screens/shared/vl_record_search_view.h"
#include "screens/shared/vl_record_tile_widget.h"
#include "screens/shared/vl_search_filter_model.h"
#include "support/vl_shown.h"
#include "support/vl_wait.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include "vl_role_screens_harness.h"
#include "support/vl_click.h"
#include "support/vl_test_classes.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using H = VLRoleScreensHarness;

namespace {

// More than a phone's two columns of tiles at 1400 wide could hold in the tallest widget Qt lays out.
constexpr int kRoles = 110000;

// Answers with fixed values, so the controller sees the same state in each test. The company uuid
// is the one initTestCase writes into each seeded role; change both together.
class OfflineWithoutConnection final : public VLListContext {
public:
    bool offlineMode() const override { return true; }
    bool connected() const override { return false; }
    QString companyUuid() const override { return QStringLiteral("company_large"); }
};

// Index 0 gives "Accountant 0", 10 gives "Accountant 10" and 11 gives "Manager 11". With kRoles a
// multiple of ten, exactly kRoles / 10 = 11,000 names are accountants. Both words contain an "a",
// which the phone test's search relies on.
QString nameOf(int i)
{
    // Every tenth role is an accountant.
    return i % 10 == 0 ? QStringLiteral("Accountant %1").arg(i) : QStringLiteral("Manager %1").arg(i);
}

} // namespace

// The roles are written to the box once and read by both tests. Each test sets its platform,
// rebuilds the controller with loadRoles() and only then creates the app, so neither depends on
// the other having run.
class TestRoleScreensScale : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Set before the stores open, so that paths taken from QStandardPaths lead away from the
        // user's own data. The stores themselves live in m_dir, which goes with the test object.
        QStandardPaths::setTestModeEnabled(true);
        VLSettingsStore::instance().init(m_dir.filePath(QStringLiteral("settings.ini")));
        VLBoxStore::instance().init(m_dir.filePath(QStringLiteral("support")));
        for (const char *name : {"auth", "clients", "users", "roles", "customers"})
            VLBoxStore::instance().openBox(QString::fromLatin1(name));
        // Gathered first and handed over in a single putAll, rather than 110,000 separate writes.
        std::vector<std::pair<QString, nlohmann::ordered_json>> entries;
        entries.reserve(kRoles);
        for (int i = 0; i < kRoles; ++i) {
            VLRoleModel role;
            // Padded to six digits, enough for the last index, 109999: role 10 becomes
            // "role_000010". The tests build or spell out these keys themselves, so the width must
            // stay the same there.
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
        // No event loop is running here, so widgets left to deleteLater() are destroyed by hand,
        // while the controller and the stores still exist. The registry is emptied next, before
        // the stores close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLRegistry::instance().reset();
        VLPlatformIdentify::setOverride(std::nullopt);
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
    }

    void aWholeCompanyOpensAndFiltersWithoutAWidgetPerRole()
    {
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
        loadRoles();
        // A failed QCOMPARE inside loadRoles() returns from that helper only, so the test has to
        // stop itself here.
        if (QTest::currentTestFailed())
            return;

        auto app = std::make_unique<MyApp>();
        app->resize(1280, 800);
        app->show();
        app->start(QStringLiteral("/roles"));
        VLGridWidget *list = H::grid(H::page());
        QVERIFY(list);
        // itemCount() covers all roles, while builtItemCount() covers just those that have a
        // widget; the test rests on the gap between the two.
        QCOMPARE(list->itemCount(), kRoles);
        QTRY_VERIFY_WITH_TIMEOUT(list->builtItemCount() > 0, kVLWaitTimeoutMs);
        // Only the tiles in sight exist.
        QVERIFY2(list->builtItemCount() <= 60, qPrintable(QString::number(list->builtItemCount())));
        QCOMPARE(H::tileTitles(list).first(), QStringLiteral("ACCOUNTANT 0"));
        // Jumping to the far end must build the last tile without keeping those passed on the way.
        // Index 109999 is expected to be "Manager 109999"; plain text order would end on "Manager
        // 99999" instead.
        list->scrollToIndex(kRoles - 1);
        QTRY_VERIFY_WITH_TIMEOUT(list->builtIndexes().contains(kRoles - 1), kVLWaitTimeoutMs);
        QVERIFY(list->builtItemCount() <= 60);
        QCOMPARE(qobject_cast<VLRecordTileWidget *>(list->itemWidget(kRoles - 1))->shownTitle(),
                 nameOf(kRoles - 1).toUpper());

        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesSearchButton")));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VLDialogRoleSearch *>(H::dialog()), kVLWaitTimeoutMs);
        VLRecordSearchView *search = qobject_cast<VLDialogRoleSearch *>(H::dialog())->search();
        // Typed in capitals while the names are in mixed case, so the match has to ignore case.
        // The row count is compared at once, without waiting, so filtering must be done when the
        // typing returns.
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("ACC"));
        QCOMPARE(search->results()->rowCount(), kRoles / 10);
        QTRY_VERIFY_WITH_TIMEOUT(search->grid()->itemWidget(1), kVLWaitTimeoutMs);
        QVERIFY(search->grid()->builtItemCount() <= 60);
        QCOMPARE(qobject_cast<VLRecordTileWidget *>(search->grid()->itemWidget(1))->uuid(), QStringLiteral("role_000010"));
        // Added to the text already there, making "ACCountant 9999". Role 9999 is a manager, and
        // the one accountant whose name contains this text is "Accountant 99990", hence one row.
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("ountant 9999"));
        QCOMPARE(search->results()->rowCount(), 1);

        // The app goes first, while the controller its screens use is still registered; the
        // deferred deletes are then flushed so that no widget lingers into the next test.
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // On a phone laid out 1400 wide, a search that every role answers has more results than the
    // tallest widget Qt lays out (16,777,215 pixels) could hold; the page's scroll bar dragged to
    // its end shows the last role's tile in the window, painted.
    void theLastResultOfAWholeCompanyIsReachedOnAPhone()
    {
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Android);
        loadRoles();
        if (QTest::currentTestFailed())
            return;

        auto app = std::make_unique<MyApp>();
        app->resize(1400, 900);
        app->show();
        app->start(QStringLiteral("/roles"));
        // The page may not exist yet, so it is checked for null and looked up again on each try.
        QTRY_VERIFY_WITH_TIMEOUT(H::page() && H::page()->findChild<QWidget *>("vlRolesSearchButton"), kVLWaitTimeoutMs);
        QVERIFY(vlClick(H::page()->findChild<QWidget *>("vlRolesSearchButton")));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VLRoleSearchScreen *>(H::page()), kVLWaitTimeoutMs);
        auto *page = qobject_cast<VLRoleSearchScreen *>(H::page());
        VLRecordSearchView *search = page->search();
        // Accountants and managers alike.
        QVERIFY(vlWaitForShown(search->field()->lineEdit()));
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("a"));
        QCOMPARE(search->results()->rowCount(), kRoles);
        VLGridWidget *grid = search->grid();
        QTRY_VERIFY_WITH_TIMEOUT(grid->builtItemCount() > 0, kVLWaitTimeoutMs);
        // Proves the premise before the scrolling starts. In two columns 110,000 roles make 55,000
        // rows, which pass 16,777,215 pixels once a row takes about 306. With fewer roles or lower
        // tiles the test would no longer cover this case.
        QVERIFY2(grid->contentHeightForWidth(grid->viewport()->width()) > QWIDGETSIZE_MAX,
                 qPrintable(QString::number(grid->contentHeightForWidth(grid->viewport()->width()))));

        QScrollBar *bar = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bar = shownScrollBar(page)) != nullptr, kVLWaitTimeoutMs);
        // The bar's range can change as tiles are laid out, so one jump to the maximum may not be
        // the end. The loop repeats until a pass leaves the value where it was, at most 20 times;
        // -1 lets the first pass run.
        int before = -1;
        for (int round = 0; round < 20 && bar->value() != before; ++round) {
            before = bar->value();
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        const QString last = QStringLiteral("role_%1").arg(kRoles - 1, 6, 10, QLatin1Char('0'));
        VLRecordTileWidget *tile = nullptr;
        // Looked up afresh on each try, since tiles come and go with scrolling; the assignment
        // keeps the one found for the checks below.
        QTRY_VERIFY_WITH_TIMEOUT((tile = shownTile(page, last)) != nullptr, kVLWaitTimeoutMs);
        // Only the tiles in sight exist, and nothing is laid out taller than the window.
        QVERIFY(grid->builtItemCount() <= 60);
        for (QWidget *part : page->findChildren<QWidget *>()) {
            if (part->isVisible())
                QVERIFY2(part->height() <= app->height(), qPrintable(part->objectName() + QLatin1Char(' ') + QString::number(part->height())));
        }
        // The tile lies inside the window and is drawn there: more than a blank background.
        const QRect inWindow(tile->mapTo(app.get(), QPoint(0, 0)), tile->size());
        QVERIFY2(app->rect().contains(inWindow), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(inWindow.x()).arg(inWindow.y()).arg(inWindow.width()).arg(inWindow.height())));
        // Grabbed from the app rather than from the tile, so the picture holds what the window
        // draws at that place.
        const QImage shown = app->grab(inWindow).toImage();
        QSet<QRgb> colours;
        // Every second pixel in both directions, about a quarter of them, is enough: a flat
        // background would give a single colour.
        for (int y = 0; y < shown.height(); y += 2) {
            for (int x = 0; x < shown.width(); x += 2)
                colours.insert(shown.pixel(x, y));
        }
        QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));

        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    // The roles controller over the local box, its whole company's roles loaded.
    static void loadRoles()
    {
        // Drops the previous test's controller before a new one is put in its place.
        VLRegistry::instance().reset();
        VLRolesController::Parts parts;
        parts.hasuraRepository = std::make_unique<VLRoleHasuraRepository>(VLHasuraRepository::hasuraConnect());
        parts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
        parts.context = std::make_unique<OfflineWithoutConnection>();
        auto *roles = VLRegistry::instance().put(std::make_unique<VLRolesController>(std::move(parts)));
        // A whole company's roles: a loaded machine may need minutes, well within the run's limit.
        vlWaitFor(roles->attRoles(), "the sync of a whole company's roles", 10 * kVLWaitTimeoutMs);
        // Catches a partial load, which would make the later counts meaningless. On failure it
        // leaves this helper, and the callers check for that.
        QCOMPARE(roles->roles().size(), std::size_t(kRoles));
    }

    // The vertical scroll bar a person sees on the page (null while none shows).
    static QScrollBar *shownScrollBar(QWidget *page)
    {
        // A bar with a maximum of 0 has nothing to scroll and is passed over, as are hidden ones.
        for (QScrollBar *bar : page->findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Vertical && bar->isVisible() && bar->maximum() > 0)
                return bar;
        }
        return nullptr;
    }

    static VLRecordTileWidget *shownTile(QWidget *page, const QString &uuid)
    {
        // A tile may exist without being on show, so a matching uuid alone is not enough.
        for (VLRecordTileWidget *tile : page->findChildren<VLRecordTileWidget *>()) {
            if (tile->uuid() == uuid && tile->isVisible())
                return tile;
        }
        return nullptr;
    }
};

// The initialiser runs before main() and adds the class to the test run; the variable exists just
// to make that call happen.
static const bool registeredTestRoleScreensScale = vlAddTestClass<TestRoleScreensScale>();

#include "tst_role_screens_scale.moc"
