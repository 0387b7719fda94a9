#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "support/vl_click.h"
#include "support/vl_wait.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A controller looked up lazily: belongs to the page that was newest at its first lookup.
struct ListController {
    static inline int alive = 0;
    static inline int built = 0;
    ListController() { ++alive; ++built; }
    ~ListController() { --alive; }
};
// A service registered for the process.
struct Service {
    static inline int built = 0;
    Service() { ++built; }
};

void binding()
{
    VLRegistry::instance().put(std::make_unique<Service>());
    VLRegistry::instance().lazyPut<ListController>([] { return std::make_unique<ListController>(); });
}

// A page that shows its parameters and, like the dashboard, looks the list controller up.
class TestPage : public QWidget {
public:
    explicit TestPage(bool usesList)
    {
        if (usesList)
            VLRegistry::instance().find<ListController>();
        params = VLNavigator::instance().parameters();
    }
    VLRouteParams params;
};

VLRouteEntry route(const char *name, bool usesList = false)
{
    return VLRouteEntry{QString::fromLatin1(name), QStringLiteral("TestPage"),
                        [usesList] { return new TestPage(usesList); }, &binding, VLRouteTransition::None};
}

// A page of a search field over a long list whose cards each take longer to make than a slice of a
// turn (as a company's customer cards may on a busy machine): they come one a turn, so the page
// waits for them as long as it may before it is painted.
class SlowListPage : public QWidget {
public:
    SlowListPage()
    {
        auto *layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        layout->addWidget(field);
        list = new VLVirtualItemView(this);
        list->setColumnCount(4);
        list->setItemHeight(40);
        list->setItemCount(1000);
        list->setItemBuilder([this](int index) {
            QElapsedTimer making;
            making.start();
            while (making.elapsed() < 6) {
            }
            auto *card = new QPushButton(QString::number(index));
            connect(card, &QPushButton::clicked, this, [this] { ++taps; });
            return card;
        });
        layout->addWidget(list);
    }
    QLineEdit *field = nullptr;
    VLVirtualItemView *list = nullptr;
    int taps = 0;
};

// A page that is one button.
class ButtonPage : public QWidget {
public:
    ButtonPage()
    {
        auto *layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("Edit"), this);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QPushButton::clicked, this, [this] { ++taps; });
        layout->addWidget(button);
    }
    QPushButton *button = nullptr;
    int taps = 0;
};

template <typename Page>
VLRouteEntry pageRoute(const char *name)
{
    return VLRouteEntry{QString::fromLatin1(name), QStringLiteral("TestPage"), [] { return new Page; }, &binding,
                        VLRouteTransition::None};
}

TestPage *topPage()
{
    return static_cast<TestPage *>(VLNavigator::instance().currentPage());
}

} // namespace

class TestShellNavigation : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MyApp> m_app;
    VLNavigator &nav() { return VLNavigator::instance(); }

private slots:
    void init()
    {
        VLRegistry::instance().reset();
        ListController::alive = 0;
        ListController::built = 0;
        Service::built = 0;
        m_app = std::make_unique<MyApp>();
        nav().setRoutes({route("/login"), route("/dashboard", true), route("/roles"), route("/roles/view_infos"),
                         route("/settings"), pageRoute<ButtonPage>("/users"), pageRoute<SlowListPage>("/customers")});
        m_app->resize(800, 600);
        m_app->show();
        m_app->start(QStringLiteral("/login"));
    }

    void cleanup()
    {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLRegistry::instance().reset();
    }

    void rootWindowIsTitledAndStartsWithOnePage()
    {
        QCOMPARE(m_app->windowTitle(), QStringLiteral("velmora"));
        QCOMPARE(MyApp::initialRoute(), QStringLiteral("/splash"));
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
    }

    void openingTheRouteOnTopDoesNothing()
    {
        nav().offAllNamed("/dashboard");
        auto *first = topPage();
        auto again = nav().toNamed("/dashboard");
        QVERIFY(again.isReady());
        QCOMPARE(nav().stackNames(), QStringList{"/dashboard"});
        QCOMPARE(topPage(), first);

        // Another page on top: the same route text pushes a second dashboard.
        auto settings = nav().toNamed("/settings");
        auto second = nav().toNamed("/dashboard");
        QCOMPARE(nav().stackNames(), (QStringList{"/dashboard", "/settings", "/dashboard"}));

        // A page opened with parameters carries its query in its name, so the bare text differs.
        auto withQuery = nav().toNamed("/roles/view_infos", {{"role_uuid", "role_1"}});
        auto bare = nav().toNamed("/roles/view_infos");
        QCOMPARE(nav().depth(), 5);
        auto same = nav().toNamed("/roles/view_infos");
        QCOMPARE(nav().depth(), 5);
    }

    void parametersRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("question mark") << "a?b";
        QTest::newRow("ampersand") << "a&b=c";
        QTest::newRow("equals") << "==";
        QTest::newRow("plus") << "1+1";
        QTest::newRow("slash") << "/images/users/profile/u.jpg";
        QTest::newRow("spaces") << "  two  spaces ";
        QTest::newRow("percent") << "100% %20";
        QTest::newRow("json") << R"({"name":"Ann & Bob","tags":["a=b","c?d"]})";
        QTest::newRow("unicode") << QString::fromUtf8("Grüße ✓");
        QTest::newRow("empty") << "";
    }

    void parametersRoundTrip()
    {
        QFETCH(QString, value);
        const VLRouteParams sent{{"url", value}, {"key with space&=?", value + "+"}};
        auto task = nav().toNamed("/roles/view_infos", sent);
        QCOMPARE(topPage()->params, sent);
        QCOMPARE(nav().parameters(), sent);
        QVERIFY(nav().currentRoute().startsWith("/roles/view_infos?"));
        // The query holds no raw separators from the values.
        const QString query = nav().currentRoute().mid(QString("/roles/view_infos?").size());
        QCOMPARE(query.count('?'), 0);
        QCOMPARE(query.count('&'), 1);
        QCOMPARE(query.count('='), 2);
        QCOMPARE(query.count(' '), 0);
    }

    void aPageReadsItsOwnParametersAfterThePageAboveCloses()
    {
        auto profile = nav().toNamed("/roles/view_infos", {{"role_uuid", "role_1"}});
        QWidget *page = nav().currentPage();
        auto child = new QLabel(page);
        auto above = nav().toNamed("/settings");
        QCOMPARE(nav().parametersOf(child).value("role_uuid"), QStringLiteral("role_1"));
        nav().back();
        QCOMPARE(nav().parametersOf(child).value("role_uuid"), QStringLiteral("role_1"));
        QCOMPARE(nav().parameter("role_uuid"), std::optional<QString>("role_1"));
        QCOMPARE(nav().parameter("type"), std::optional<QString>());
    }

    void resultIsHandedBackOnPop()
    {
        auto task = nav().toNamed("/roles");
        QVERIFY(!task.isReady());
        nav().back(QVariant(QStringLiteral("saved")));
        const QVariant result = vlWaitFor(std::move(task));
        QCOMPARE(result.toString(), QStringLiteral("saved"));
        QCOMPARE(nav().stackNames(), QStringList{"/login"});

        // Without a result the opener gets none.
        auto plain = nav().toNamed("/roles");
        nav().back();
        QVERIFY(!vlWaitFor(std::move(plain)).isValid());
    }

    void backOnTheLastPageDoesNothing()
    {
        nav().back(true);
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
    }

    void removedPagesHandNoResult()
    {
        auto roles = nav().toNamed("/roles");
        nav().offAllNamed("/dashboard");
        QVERIFY(!vlWaitFor(std::move(roles)).isValid());
        QCOMPARE(nav().stackNames(), QStringList{"/dashboard"});
    }

    void replacingTheTopKeepsThePagesBelow()
    {
        auto roles = nav().toNamed("/roles");
        nav().offNamed("/settings");
        QCOMPARE(nav().stackNames(), (QStringList{"/login", "/settings"}));
        QVERIFY(!vlWaitFor(std::move(roles)).isValid());
    }

    void backClosesAnOpenSnackBarFirst()
    {
        auto roles = nav().toNamed("/roles");
        QPointer<VLSnackBar> bar = VLSnackBar::show("Copied", "user@velmora.test copied", 60000);
        QVERIFY(bar);
        QVERIFY(nav().isSnackBarShowing());
        nav().back(1);
        QVERIFY(!bar || !bar->isVisible());
        QVERIFY(!nav().isSnackBarShowing());
        QCOMPARE(nav().stackNames(), (QStringList{"/login", "/roles"}));
        nav().back(2);
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
        QCOMPARE(vlWaitFor(std::move(roles)).toInt(), 2);
    }

    void dialogsAndPagesShareOneBackStack()
    {
        auto *overlay = new QWidget;
        overlay->setObjectName("testOverlay");
        auto dialog = nav().showDialog(overlay);
        QCOMPARE(nav().stackNames(), (QStringList{"/login", "dialog"}));
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->geometry(), m_app->rect());
        // A page opened from the dialog comes above it; going back returns to the dialog.
        auto page = nav().toNamed("/roles");
        QVERIFY(!overlay->isVisible());
        nav().back();
        QVERIFY(overlay->isVisible());
        QCOMPARE(nav().currentRoute(), QStringLiteral("/login"));
        nav().back(true);
        QCOMPARE(vlWaitFor(std::move(dialog)).toBool(), true);
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
    }

    void listControllersBelongToThePageThatFirstLookedThemUp()
    {
        nav().offAllNamed("/dashboard");
        QCOMPARE(ListController::built, 1);
        ListController *first = VLRegistry::instance().find<ListController>();
        Service *service = VLRegistry::instance().find<Service>();

        // Pages above the dashboard, and a dashboard opened again, find the same controller.
        auto roles = nav().toNamed("/roles");
        auto again = nav().toNamed("/dashboard");
        QCOMPARE(VLRegistry::instance().find<ListController>(), first);
        nav().back();
        nav().back();
        QCOMPARE(ListController::built, 1);

        // Sign-out replaces the whole stack: the controller goes, the service stays.
        nav().offAllNamed("/login");
        QCOMPARE(ListController::alive, 0);
        QCOMPARE(VLRegistry::instance().find<Service>(), service);

        // The next dashboard builds a fresh controller.
        nav().offAllNamed("/dashboard");
        QCOMPARE(ListController::built, 2);
        QCOMPARE(ListController::alive, 1);
        QCOMPARE(VLRegistry::instance().find<Service>(), service);
        QVERIFY(Service::built > 2); // every binding run built one; only the first was kept
    }

    void aControllerFirstLookedUpInADialogGoesWithTheDialog()
    {
        auto *overlay = new QWidget;
        auto dialog = nav().showDialog(overlay);
        VLRegistry::instance().find<ListController>();
        QCOMPARE(ListController::alive, 1);
        nav().back();
        QCOMPARE(ListController::alive, 0);
    }

    // While the old page's pixels stay on the screen for a new page's lists, neither page takes
    // a click or a key: a click meant for the old page's button fell on a card of the new page
    // that was not shown yet, and opened it. Once the new page shows, it takes them.
    void aPageWaitingForItsListsTakesNoInputUntilItShows()
    {
        nav().offAllNamed("/users");
        QStackedWidget *area = m_app->pageArea();
        QTRY_VERIFY(area->updatesEnabled());

        // Opened from the menu, as the side menu opens its pages.
        nav().open("/customers", VLNavigator::Covered::Rebuilt);
        auto *page = static_cast<SlowListPage *>(nav().currentPage());
        QTRY_VERIFY(page->list->builtItemCount() > 0);
        QVERIFY2(!area->updatesEnabled(), "the page showed before its cards in sight were built");
        QWidget *card = page->list->itemWidget(0);
        // Where a person sees the old page's button.
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QTest::keyClicks(page->field, QStringLiteral("abc"));
        // A click begun now and ended after the page shows is no click either.
        QTest::mousePress(card, Qt::LeftButton, {}, card->rect().center());
        QVERIFY2(!area->updatesEnabled(), "the page showed while the test clicked");
        QCOMPARE(page->taps, 0);
        QCOMPARE(page->field->text(), QString());

        QTRY_VERIFY(area->updatesEnabled());
        QTest::mouseRelease(card, Qt::LeftButton, {}, card->rect().center());
        QCOMPARE(page->taps, 0);
        QVERIFY(vlClick(card));
        QCOMPARE(page->taps, 1);
        QTest::keyClicks(page->field, QStringLiteral("abc"));
        QCOMPARE(page->field->text(), QStringLiteral("abc"));
    }

    // The updates come back before the window paints the new page: a click in that moment is on
    // the old page's pixels still, and goes nowhere.
    void aClickBeforeTheNewPagesFirstFrameGoesNowhere()
    {
        nav().offAllNamed("/users");
        QStackedWidget *area = m_app->pageArea();
        QTRY_VERIFY(area->updatesEnabled());

        nav().open("/customers", VLNavigator::Covered::Rebuilt);
        auto *page = static_cast<SlowListPage *>(nav().currentPage());
        QTRY_VERIFY(page->list->builtItemCount() > 0);
        QVERIFY(!area->updatesEnabled());
        // Clicks at the first event after the updates came back, before the window handles it
        // (its update request among them): the application's filters see an event first.
        class ClickOnceShown : public QObject {
        public:
            ClickOnceShown(QStackedWidget *area, QWidget *card) : m_area(area), m_card(card) {}
            bool clicked = false;
            bool eventFilter(QObject *, QEvent *) override
            {
                if (!clicked && m_area->updatesEnabled() && m_card) {
                    clicked = true;
                    QTest::mouseClick(m_card, Qt::LeftButton, {}, m_card->rect().center());
                }
                return false;
            }
        private:
            QStackedWidget *m_area;
            QPointer<QWidget> m_card;
        } clicker(area, page->list->itemWidget(0));
        qApp->installEventFilter(&clicker);
        QTRY_VERIFY(clicker.clicked);
        qApp->removeEventFilter(&clicker);
        QCOMPARE(page->taps, 0);
        QVERIFY(vlClick(page->list->itemWidget(0)));
        QCOMPARE(page->taps, 1);
    }

    // The wait ends, and the page area takes input again, however it ends: the page waited for
    // closed or replaced meanwhile, or the window letting go of the navigator.
    void theWaitForAPagesListsEndsOnEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("closed") << "closed";
        QTest::newRow("replaced") << "replaced";
        QTest::newRow("detached") << "detached";
    }
    void theWaitForAPagesListsEndsOnEveryPath()
    {
        QFETCH(QString, path);
        nav().offAllNamed("/users");
        QStackedWidget *area = m_app->pageArea();
        QTRY_VERIFY(area->updatesEnabled());
        auto customers = nav().toNamed("/customers");
        auto *page = static_cast<SlowListPage *>(nav().currentPage());
        QTRY_VERIFY(page->list->builtItemCount() > 0);
        QVERIFY2(!area->updatesEnabled(), "the page showed before its cards in sight were built");

        ButtonPage *shown = nullptr;
        if (path == "closed") {
            nav().back();
            shown = static_cast<ButtonPage *>(nav().currentPage());
        } else if (path == "replaced") {
            nav().offNamed("/users");
            shown = static_cast<ButtonPage *>(nav().currentPage());
        } else {
            nav().detach(m_app.get());
            // Whatever the page area shows next.
            shown = new ButtonPage;
            area->addWidget(shown);
            area->setCurrentWidget(shown);
        }
        QTRY_VERIFY(area->updatesEnabled());
        QVERIFY(vlClick(shown->button));
        QCOMPARE(shown->taps, 1);
    }

    void unknownRoutesOpenNothing()
    {
        auto task = nav().toNamed("/nowhere");
        QVERIFY(task.isReady());
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
    }
};

QTEST_MAIN(TestShellNavigation)
#include "tst_shell_navigation.moc"
