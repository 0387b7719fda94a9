/*
 * Opens the payroll screens with seeded items and saves a picture of each in light and dark, for
 * the desktop and the phone form. A test row builds a Stage, seeds Anna's items on it, then for
 * each look opens a screen, waits for it and shoots. The free helpers find and wait for the view
 * on top, while the class holds the current form and look, which go into the picture names. The
 * theme controller comes from the registry and not from the Stage, so both tests put the theme
 * back to light when they finish.
 */
#include "payroll_stage.h"
#include "payroll_tests.h"

#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_payroll_items_view.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_hub_view.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_search_view.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_record_load_view.h"
#include "support/vl_click.h"
#include "support/vl_screenshot.h"
#include "support/vl_wait.h"
#include "widgets/input_fields/vl_dropdown_widget.h"

#include <QtTest>

using namespace payroll_test;

namespace {

// A filled item of the kind, as a person might have typed it.
Json sampleItem(const VLPayrollKind &kind)
{
    Json item{{"uuid", "1710000000000"}};
    for (const VLFieldDescriptor &field : kind.fields) {
        const std::string key = field.key.toStdString();
        switch (field.kind) {
        case VLFieldDescriptor::Kind::DropDown:
            item[key] = "1";
            break;
        case VLFieldDescriptor::Kind::Date:
            // Only "start" gets the March date and other date fields get September, so a kind with
            // a start and an end has them in order.
            item[key] = field.key == QLatin1String("start") ? "2024-03-05T00:00:00.000" : "2024-09-30T00:00:00.000";
            break;
        default:
            item[key] = field.key == QLatin1String("title") || field.key == QLatin1String("name") ? "Business trip"
                                                                                               : "1.250,00";
        }
    }
    return item;
}

// Waits up to 10 seconds for the condition, then runs the event loop 50 ms more so that late
// layout and painting can finish before a picture. The result is that of the condition alone.
bool settle(const std::function<bool()> &shown)
{
    const bool ok = QTest::qWaitFor(shown, 10000);
    QTest::qWait(50);
    return ok;
}

// Searches the children of the top widget, at any depth, but not that widget itself. Null when
// nothing is on top or it holds no such view, so callers can poll it while a screen is still
// opening.
template<typename View>
View *onTop()
{
    QWidget *top = Stage::top();
    return top ? top->findChild<View *>() : nullptr;
}

bool loadedOnTop()
{
    auto *load = onTop<VLRecordLoadView>();
    return load && load->state() == VLRecordLoadView::State::Loaded;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data", and
// cleanupTestCase once after the last test.
class TestPayrollGallery : public QObject {
    Q_OBJECT

private:
    // The form and look must be set before shoot() is called, as it builds its names from them.
    QString m_form;
    QString m_look;
    VLScreenshotChecks m_checks;

    // Each picture is checked: written, not blank, no text cut off; each screen's looks differ.
    void shoot(Stage &stage, const QString &what)
    {
        // The first name leaves out the look, so light and dark of one screen share it, such as
        // "phone_hub"; the file name has all three parts, such as "payroll_hub_dark_phone".
        m_checks.shoot(stage.window.get(), m_form + QLatin1Char('_') + what, m_look == QLatin1String("dark"),
                       QStringLiteral("payroll_%1_%2_%3").arg(what, m_look, m_form));
    }

    void closeTop()
    {
        // Read before dismissing, since the wait is for exactly one level less. A failed check
        // here ends only this helper, and the calling test goes on with the failure recorded.
        const int depth = VLNavigator::instance().depth();
        Stage::dismiss();
        QVERIFY(settle([depth] { return VLNavigator::instance().depth() == depth - 1; }));
    }

private slots:
    void cleanupTestCase()
    {
        qInfo().noquote() << "payroll gallery written to" << VLScreenshot::directory() << "(" << m_checks.written() << "files)";
    }

    // Every payroll screen in both looks and both forms: the list, the profile, the search, the
    // hub and each kind's list and editor.
    void screens_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("desktop") << int(Form::Desktop);
        QTest::newRow("phone") << int(Form::Phone);
    }
    void screens()
    {
        QFETCH(int, form);
        const bool desktop = Form(form) == Form::Desktop;
        m_form = desktop ? QStringLiteral("desktop") : QStringLiteral("phone");
        Stage stage(users_test::kCompany, Form(form));
        const QString anna = Stage::anna();
        // One item per kind is enough: the editor pictures further down press the pencil of item
        // 0, which needs a list that isn't empty.
        for (const VLPayrollKind &kind : VLPayrollKinds::all())
            Stage::seedItems(anna, kind.key, Json::array({sampleItem(kind)}));
        VLNavigator &nav = VLNavigator::instance();
        auto *theme = VLRegistry::instance().find<VLThemeController>();

        for (bool dark : {false, true}) {
            // The call flips the theme rather than setting it, so it is made only when the look
            // differs from the wanted one.
            if (theme->isDark() != dark)
                vlWaitFor(theme->toggleThemeMode());
            m_look = dark ? QStringLiteral("dark") : QStringLiteral("light");

            for (bool table : {false, true}) {
                stage.world.users->setTableView(table);
                Stage::push(VLSetSalaryScreens::listRoute(), {});
                QVERIFY(settle([&] { return nav.currentRoute().startsWith(VLSetSalaryScreens::listRoute()); }));
                shoot(stage, table ? (desktop ? "list_table" : "list_rows") : "list_grid");
                nav.back();
            }

            Stage::push(VLSetSalaryScreens::profileRoute(), {{QStringLiteral("user_uuid"), anna}});
            QVERIFY(settle(loadedOnTop));
            shoot(stage, QStringLiteral("profile"));
            nav.back();

            VLSetSalaryScreens::openSearch();
            QVERIFY(settle([] { return onTop<VLSetSalarySearchView>() != nullptr; }));
            VLSetSalarySearchView *search = onTop<VLSetSalarySearchView>();
            const int entry = search->choice()->findData(anna);
            search->choice()->setCurrentIndex(entry);
            // A Qt combo box sends activated only for a person's choice, not for an index set by
            // code, so the signal is sent by hand.
            emit search->choice()->activated(entry);
            QTest::qWait(50);
            shoot(stage, QStringLiteral("search"));
            closeTop();

            VLSetSalaryScreens::openHub(anna);
            QVERIFY(settle(loadedOnTop));
            shoot(stage, QStringLiteral("hub"));

            for (const VLPayrollKind &kind : VLPayrollKinds::all()) {
                // The same condition as for the test rows of the items suite: a kind without
                // dialogs is shown on the phone only.
                if (desktop && !kind.hasDialogs)
                    continue;
                VLPayrollItemsView *view = stage.openItems(kind, anna);
                QVERIFY(view);
                QTest::qWait(50);
                shoot(stage, kind.key + QStringLiteral("_list"));
                QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_0")));
                QVERIFY(Stage::editor());
                QTest::qWait(50);
                shoot(stage, kind.key + QStringLiteral("_editor"));
                // Two levels go, the editor and then the list, which leaves the hub on top for the
                // next kind. The hub itself is closed after the loop.
                closeTop();
                closeTop();
            }
            closeTop();
        }
        // The last pass was the dark one, so a single flip brings back light.
        vlWaitFor(theme->toggleThemeMode());
        QVERIFY(!theme->isDark());
        QVERIFY2(m_checks.faults().isEmpty(), qPrintable(m_checks.faults().join(QLatin1Char('\n'))));
    }

    // The allowance list with titles of every length, in the dialog at the desktop's least and a
    // common size and on the phone's page, in both looks.
    void allowanceCards_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QSize>("window");
        QTest::newRow("desktop 960x500") << int(Form::Desktop) << QSize(960, 500);
        QTest::newRow("desktop 1280x800") << int(Form::Desktop) << QSize(1280, 800);
        QTest::newRow("phone") << int(Form::Phone) << QSize(420, 860);
    }
    void allowanceCards()
    {
        QFETCH(int, form);
        QFETCH(QSize, window);
        Stage stage(users_test::kCompany, Form(form));
        stage.window->resize(window);
        // A resize may take effect later, so the test waits for the size before opening anything
        // in the window.
        QTRY_COMPARE(stage.window->size(), window);
        Json items = Json::array();
        const char *titles[] = {"Meal Allowance", "Phone Allowance", "Monthly public transport and mobile phone allowance"};
        for (const char *title : titles) {
            // The size is read before the item is added, so the ids end in 0, 1 and 2 and stay
            // distinct.
            items.push_back({{"uuid", std::to_string(1710000000000 + items.size())}, {"title", title}, {"option", "1"},
                             {"type", "1"}, {"amount", "250,00"}});
        }
        Stage::seedItems(Stage::anna(), QStringLiteral("allowance"), items);
        // The pointer is used after the loop, so all() has to hand out a lasting list and not a
        // copy.
        const VLPayrollKind *allowance = nullptr;
        for (const VLPayrollKind &kind : VLPayrollKinds::all()) {
            if (kind.key == QLatin1String("allowance"))
                allowance = &kind;
        }
        QVERIFY(allowance);
        auto *theme = VLRegistry::instance().find<VLThemeController>();
        for (const bool dark : {false, true}) {
            if (theme->isDark() != dark)
                vlWaitFor(theme->toggleThemeMode());
            VLPayrollItemsView *view = stage.openItems(*allowance, Stage::anna());
            QVERIFY(view);
            QTRY_VERIFY(cardsShown(view));
            // The window size keeps the two desktop rows apart, as in
            // "payroll_allowance_cards_desktop_960x500_light".
            const QString name = QStringLiteral("payroll_allowance_cards_%1_%2x%3_%4")
                                     .arg(Form(form) == Form::Desktop ? "desktop" : "phone")
                                     .arg(window.width())
                                     .arg(window.height())
                                     .arg(dark ? "dark" : "light");
            // Saved directly and not through m_checks, so here only an empty result fails the
            // test.
            QVERIFY(!VLScreenshot::save(stage.window.get(), name).isEmpty());
            closeTop();
        }
        if (theme->isDark())
            vlWaitFor(theme->toggleThemeMode());
    }
};

// Returns qExec's result, which is 0 when no test failed.
int runPayrollGalleryTests(int argc, char **argv)
{
    TestPayrollGallery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_payroll_gallery.moc"
