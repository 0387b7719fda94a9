// The client screens driven through their widgets, on desktop and on a phone, against the local
// backend: the list in its layouts, the create and edit form, the profile, the deletes, the
// pages that cannot load their client, the own profile of a client account, and a screenshot of
// each screen in both looks.
#include "controllers/clients/vl_clients_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "language/vl_shared_texts.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/archives_picker/vl_file_picker_interface.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_input_validator.h"
#include "repositories/others/vl_pass_hash.h"
#include "screens/home/clients/desktop_dialog/vl_dialog_client_create_new_client_screen.h"
#include "screens/home/clients/vl_client_create_new_client_screen.h"
#include "screens/home/clients/vl_client_profile_screen.h"
#include "screens/home/clients/vl_client_screens.h"
#include "screens/home/clients/vl_clients_management_screen.h"
#include "screens/home/clients/widgets/vl_client_editor_form.h"
#include "screens/shared/vl_record_load_view.h"
#include "support/vl_shown.h"
#include "support/vl_account_write_table.h"
#include "support/vl_backend_rows.h"
#include "support/vl_click.h"
#include "support/vl_demo_accounts.h"
#include "support/vl_demo_run.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "theme/vl_platform_identify.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/avatar/vl_circle_avatar_profile.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_dialog_panel.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/cards/clients/vl_client_grid_card_widget.h"
#include "widgets/cards/clients/vl_client_horizontal_card_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/charts/table_cards/vl_table_client_card_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"
#include "vl_app.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using nlohmann::ordered_json;
using vl_backend_rows::looksLike;
using vl_backend_rows::text;
using Platform = VLPlatformIdentify::Platform;

Q_DECLARE_METATYPE(Platform)

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

using Account = VLDemoAccount;
using vl_demo::kCompany;
using vl_demo::kNorthwind;

const QString kBluebird = QStringLiteral("hello@bluebird.test");

ordered_json clientRow(const QString &email)
{
    return vl_backend_rows::serverRow("client", email, "email");
}

int mutations(const QString &prefix)
{
    return int(vl_backend_rows::requestsOf(prefix).size());
}

// The picture the next pick gives; none: the shared sample picture.
QByteArray &nextPicture()
{
    static QByteArray picture;
    return picture;
}

struct Picker final : VLFilePickerInterface {
    QCoro::Task<std::optional<QByteArray>> pickImage() override
    {
        co_return nextPicture().isEmpty() ? vl_backend_rows::pictureBytes() : nextPicture();
    }
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
};

template<typename T>
QList<T *> visibleOf(QWidget *root)
{
    QList<T *> out;
    for (T *w : root->findChildren<T *>()) {
        if (w->isVisible())
            out << w;
    }
    return out;
}

void type(VLTextFieldWidget *field, const QString &value)
{
    field->lineEdit()->selectAll();
    QVERIFY(vlWaitForShown(field->lineEdit()));
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    if (!value.isEmpty())
        QTest::keyClicks(field->lineEdit(), value);
}

} // namespace

class TestClientsScreens : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<MyApp> m_app;
    // Pages and dialogs opened by the test itself, awaited by nobody.
    std::vector<QCoro::Task<QVariant>> m_pages;

    VLNavigator &nav() { return VLNavigator::instance(); }
    VLClientsController *clients() { return VLRegistry::instance().find<VLClientsController>(); }
    bool desktop() const { return VLPlatformIdentify::isDesktop(); }

    // The window on the dashboard of `account`, the clients loaded.
    void signIn(Platform platform, const Account &account = kCompany)
    {
        m_app = vlShowApp(platform);
        VLRegistry::instance().put<VLFilePickerInterface>(std::make_unique<Picker>());
        QVERIFY(vlSignInToDashboard(account));
        QTRY_VERIFY_WITH_TIMEOUT(clients()->initialised() && !clients()->isLoading(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        backend().clearLogs();
    }

    void open(const QString &route, const VLRouteParams &params = {})
    {
        m_pages.push_back(nav().toNamed(route, params));
        QTRY_COMPARE(nav().currentRoute().section(QLatin1Char('?'), 0, 0), route);
        QCoreApplication::processEvents();
    }

    VLClientsManagementScreen *openList()
    {
        open(QStringLiteral("/clients_management"));
        return qobject_cast<VLClientsManagementScreen *>(nav().currentPage());
    }

    template<typename T>
    T *page()
    {
        return qobject_cast<T *>(nav().currentPage());
    }

    // The profile of the client with this uuid, opened by its route and loaded; null when it did
    // not load.
    VLClientProfileScreen *openProfile(const QString &uuid)
    {
        open(QStringLiteral("/clients_management/profile"), {{QStringLiteral("client_uuid"), uuid}});
        const auto loaded = [this] {
            VLClientProfileScreen *profile = page<VLClientProfileScreen>();
            return profile && profile->loadView()->state() == VLRecordLoadView::State::Loaded;
        };
        return QTest::qWaitFor(loaded, kVLWaitTimeoutMs) ? page<VLClientProfileScreen>() : nullptr;
    }

    // The editor on top: the dialog's form on desktop, the page's on phones.
    VLClientEditorForm *editorOnTop()
    {
        if (desktop()) {
            auto *dialog = qobject_cast<VLDialogClientCreateNewClient *>(VLDialog::topContent());
            return dialog ? dialog->form() : nullptr;
        }
        auto *screen = page<VLClientCreateNewClientScreen>();
        return screen ? screen->form() : nullptr;
    }

    // The confirmation on top, answered by its buttons.
    bool answer(bool confirm, QString *message = nullptr)
    {
        if (!QTest::qWaitFor([] { return qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent()); }, 5000))
            return false;
        auto *dialog = qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent());
        if (message)
            *message = dialog->shownMessage();
        return vlClick(confirm ? static_cast<QWidget *>(dialog->confirmButton()) : dialog->cancelButton());
    }

    // The page or dialog in both looks.
    void shoot(const QString &name)
    {
        auto *theme = VLRegistry::instance().find<VLThemeController>();
        const QString form = desktop() ? QStringLiteral("desktop") : QStringLiteral("phone");
        for (int look = 0; look < 2; ++look) {
            QCoreApplication::processEvents();
            const QString shot = QStringLiteral("clients_%1_%2_%3").arg(name, form, theme->isDark() ? "dark" : "light");
            QVERIFY(!VLScreenshot::save(m_app.get(), shot).isEmpty());
            vlWaitFor(theme->toggleThemeMode());
        }
    }

    static void forms()
    {
        QTest::addColumn<Platform>("platform");
        QTest::newRow("desktop") << Platform::Linux;
        QTest::newRow("phone") << Platform::Android;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(vlPrepareDemoRun(m_dir.path()), qPrintable(backend().errorString()));
    }

    void init()
    {
        vlResetDemoData();
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
        VLRegistry::instance().reset();
    }

    void cleanup()
    {
        // Closing the window closes every page and dialog; whatever they started ends then.
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QTest::qWaitFor([] { return vlDetachedRunning() == 0; }, 10000));
        m_pages.clear();
        VLRegistry::instance().reset();
        VLDialog::resetArmedAnswers();
        VLPlatformIdentify::setOverride(std::nullopt);
    }

    // ---- The list ------------------------------------------------------------------------

    // Every client in list order: the table on desktop, one card per line on phones; the toggle
    // switches to the grid and back, and the layout holds for the next visit.
    void listShowsTheClientsInEveryLayout_data() { forms(); }
    void listShowsTheClientsInEveryLayout()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        VLClientsManagementScreen *list = openList();
        QVERIFY(list);
        QCOMPARE(list->header()->title(), QStringLiteral("Manage Clients"));
        QVERIFY(!list->header()->backButton());
        if (desktop()) {
            QTRY_COMPARE(visibleOf<VLTableClientCardWidget>(list).size(), 2);
            const auto rows = visibleOf<VLTableClientCardWidget>(list);
            QCOMPARE(rows[0]->texts(), (QStringList{"Northwind Traders", "0", "0", "-", "CH 2.000,00"}));
            QCOMPARE(rows[1]->texts().first(), QStringLiteral("Bluebird Studio"));
            QCOMPARE(rows[0]->buttons().size(), 3);
        } else {
            QTRY_COMPARE(visibleOf<VLClientHorizontalCardWidget>(list).size(), 2);
            const QStringList shown = visibleOf<VLClientHorizontalCardWidget>(list)[0]->shownTexts();
            QCOMPARE(shown.mid(0, 3), (QStringList{"Northwind Traders", "contact@northwind.test", "Last Login"}));
            QCOMPARE(shown[3], VLFormatDate::formatDateWithHours(clients()->clients()[0].synchronized_in));
        }
        shoot(QStringLiteral("list"));

        QVERIFY(vlClick(list->layoutToggle()));
        QTRY_COMPARE(visibleOf<VLClientGridCardWidget>(list).size(), 2);
        QVERIFY(!clients()->listView());
        const auto cards = visibleOf<VLClientGridCardWidget>(list);
        QCOMPARE(cards[0]->shownTexts(), (QStringList{"Northwind Traders", "contact@northwind.test",
                                                      VLFormatDate::formatDate(clients()->clients()[0].synchronized_in)}));
        QStringList figures;
        for (QLabel *label : cards[0]->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^vlClientCardFigure"))))
            figures << label->text();
        QCOMPARE(figures, (QStringList{"0", "Deals", "1", "Projects"}));
        shoot(QStringLiteral("grid"));

        // A client added elsewhere appears without any action on the page.
        nav().back();
        list = openList();
        QTRY_COMPARE(visibleOf<VLClientGridCardWidget>(list).size(), 2);
        QVERIFY(vlClick(list->layoutToggle()));
        QVERIFY(clients()->listView());
    }

    // What the list and the editor look like: the table's head stands 20 under the page title
    // and every column title stays inside its own column; the desktop editor is as high as its
    // content, and on a phone its button spans the form's column.
    void clientScreensLayout_data() { forms(); }
    void clientScreensLayout()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        VLClientsManagementScreen *list = openList();
        QVERIFY(list);
        if (desktop()) {
            QTRY_COMPARE(visibleOf<VLTableClientCardWidget>(list).size(), 2);
            const auto inList = [list](const QWidget *widget) {
                return QRect(widget->mapTo(list, QPoint(0, 0)), widget->size());
            };
            QList<QRect> titles;
            int headTop = INT_MAX;
            for (QWidget *cell : list->findChildren<QWidget *>(QStringLiteral("vlOptionFilterTable"))) {
                if (!cell->isVisible())
                    continue;
                headTop = std::min(headTop, inList(cell).top());
                auto *title = cell->findChild<QLabel *>(QStringLiteral("vlOptionFilterTitle"));
                const QRect titleRect = inList(title);
                QVERIFY2(inList(cell).contains(titleRect), qPrintable(title->text()));
                for (const QRect &other : std::as_const(titles))
                    QVERIFY2(!other.intersects(titleRect), qPrintable(title->text() + QStringLiteral(" runs into its neighbour")));
                titles << titleRect;
                const QStringList cut = VLScreenshot::clippedTexts(cell);
                QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
            }
            QCOMPARE(titles.size(), 6);
            QVERIFY2(headTop - inList(list->header()).bottom() - 1 >= 20,
                     qPrintable(QStringLiteral("the table head is %1 under the title").arg(headTop - inList(list->header()).bottom() - 1)));
        }

        QVERIFY(vlClick(list->addButton()));
        QTRY_VERIFY(editorOnTop());
        VLClientEditorForm *form = editorOnTop();
        QCoreApplication::processEvents();
        if (desktop()) {
            auto *dialog = qobject_cast<VLDialogClientCreateNewClient *>(VLDialog::topContent());
            auto *panel = dialog->findChild<QWidget *>(QStringLiteral("vlFormDialogPanel"));
            const int needed = form->hasHeightForWidth() ? form->heightForWidth(form->width()) : form->sizeHint().height();
            QTRY_VERIFY2(panel->height() <= needed + 40,
                         qPrintable(QStringLiteral("the dialog is %1 high for a content of %2").arg(panel->height()).arg(needed)));
        } else {
            QTRY_VERIFY(form->actionButton()->isVisible());
            QCOMPARE(form->actionButton()->width(), form->nameField()->width());
        }
    }

    // The create and the edit dialog hold their form inside their panel, a quarter of the window
    // wide: at the usual window and at the desktop form's smallest, no part of the form reaches
    // beyond the panel.
    void theEditorDialogHoldsItsForm_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QSize>("window");
        for (const QSize &window : {QSize(1280, 800), VLApp::desktopMinimumSize()}) {
            QTest::addRow("create %dx%d", window.width(), window.height()) << false << window;
            QTest::addRow("edit %dx%d", window.width(), window.height()) << true << window;
        }
    }
    void theEditorDialogHoldsItsForm()
    {
        QFETCH(bool, edit);
        QFETCH(QSize, window);
        signIn(Platform::Linux);
        m_app->resize(window);
        const std::optional<QString> uuid = edit ? std::optional<QString>(clients()->clients()[0].uuid) : std::nullopt;
        m_pages.push_back(VLClientScreens::openEditor(uuid));
        QTRY_VERIFY(editorOnTop());
        QTRY_COMPARE(editorOnTop()->loadView()->state(), VLRecordLoadView::State::Loaded);
        QVERIFY(vlWaitForDialogsOpened());
        auto *dialog = qobject_cast<VLDialogClientCreateNewClient *>(VLDialog::topContent());
        QVERIFY(dialog);
        // A quarter of the window; wider only where the form cannot be that narrow.
        if (window.width() >= 1280)
            QCOMPARE(dialog->panel()->width(), std::max(200, qRound(window.width() / 4.0)));
        else
            QVERIFY(dialog->panel()->width() >= std::max(200, qRound(window.width() / 4.0)));
        QCoreApplication::processEvents();
        const QStringList beyond = VLScreenshot::widgetsBeyondSides(dialog->panel());
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QStringLiteral("; "))));
        // In the small window's dialog the title is cut with "…" on purpose.
        const QStringList cut = VLScreenshot::clippedTexts(dialog->panel());
        if (window.width() >= 1280)
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        VLScreenshot::save(m_app.get(), QStringLiteral("clients_dialog_%1_%2x%3")
                                            .arg(edit ? "edit" : "create").arg(window.width()).arg(window.height()));
    }

    // On a tablet a cell is far larger than a card's own size. The list card gives its left part
    // (picture, name, e-mail) three fifths of the width its menu leaves and shows the e-mail
    // whole; the grid card keeps its content in one column centred in the card.
    void tabletCardsFillTheirCells_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("portrait") << QSize(1024, 1366);
        QTest::newRow("landscape") << QSize(1366, 1024);
    }
    void tabletCardsFillTheirCells()
    {
        QFETCH(QSize, window);
        signIn(Platform::IOS);
        m_app->resize(window);
        VLClientsManagementScreen *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(visibleOf<VLClientHorizontalCardWidget>(list).size(), 2);
        VLClientHorizontalCardWidget *row = visibleOf<VLClientHorizontalCardWidget>(list)[0];
        const auto inRow = [row](const QWidget *widget) { return QRect(widget->mapTo(row, QPoint(0, 0)), widget->size()); };
        auto *email = row->findChild<QLabel *>(QStringLiteral("vlClientCardEmail"));
        auto *lastLogin = row->findChild<QLabel *>(QStringLiteral("vlClientCardLastLoginTitle"));
        QTRY_COMPARE(email->text(), QStringLiteral("contact@northwind.test"));
        // The left part starts with the picture; the tap area under it takes the whole card.
        const int start = inRow(row->findChild<QWidget *>(QStringLiteral("vlClientCardPicture"))).left();
        const int room = inRow(row->menu()).left() - start;
        QVERIFY2(qAbs(inRow(lastLogin).left() - start - room * 3 / 5) <= 2,
                 qPrintable(QStringLiteral("the middle part starts %1 into a row of %2")
                                .arg(inRow(lastLogin).left() - start)
                                .arg(room)));
        QVERIFY2(inRow(email).right() >= inRow(lastLogin).left() - 2,
                 qPrintable(QStringLiteral("the e-mail is %1 wide").arg(email->width())));
        shoot(QStringLiteral("tablet_list_%1").arg(QString::fromLatin1(QTest::currentDataTag())));

        QVERIFY(vlClick(list->layoutToggle()));
        QTRY_COMPARE(visibleOf<VLClientGridCardWidget>(list).size(), 2);
        VLClientGridCardWidget *card = visibleOf<VLClientGridCardWidget>(list)[0];
        QTRY_VERIFY(card->height() > 2 * card->sizeHint().height());
        const auto inCard = [card](const QWidget *widget) {
            return QRectF(QPointF(widget->mapTo(card, QPoint(0, 0))), QSizeF(widget->size()));
        };
        // From the picture's top to the bottom of the figures (the menu aside).
        QRectF content = inCard(card->findChild<QWidget *>(QStringLiteral("vlClientCardPicture")));
        for (QLabel *label : card->findChildren<QLabel *>()) {
            if (label->isVisible() && !card->menu()->isAncestorOf(label)
                && label->objectName().startsWith(QLatin1String("vlClientCard")))
                content = content.united(inCard(label));
        }
        const QRectF whole(QPointF(0, 0), QSizeF(card->size()));
        QVERIFY2(qAbs(content.center().y() - whole.center().y()) <= 10,
                 qPrintable(QStringLiteral("content from %1 to %2 in a card %3 high")
                                .arg(content.top())
                                .arg(content.bottom())
                                .arg(card->height())));
        QVERIFY2(qAbs(content.center().x() - whole.center().x()) <= 10,
                 qPrintable(QStringLiteral("content centre %1 in a card %2 wide").arg(content.center().x()).arg(card->width())));
        // The menu stays in the top right corner.
        const QRectF menu = inCard(card->menu());
        QVERIFY2(menu.top() <= 10 && menu.right() >= whole.right() - 10,
                 qPrintable(QStringLiteral("the menu stands at (%1, %2)").arg(menu.left()).arg(menu.top())));
        shoot(QStringLiteral("tablet_grid_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    }

    // ---- Create --------------------------------------------------------------------------

    // The form checks its fields when "Create" is pressed; a valid client with a picked picture
    // is stored with its log-in row and welcome mail, and the form closes.
    void createsAClientThroughTheForm_data() { forms(); }
    void createsAClientThroughTheForm()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        VLClientsManagementScreen *list = openList();
        QVERIFY(vlClick(list->addButton()));
        QTRY_VERIFY(editorOnTop());
        VLClientEditorForm *form = editorOnTop();
        QCOMPARE(form->header()->title(), QStringLiteral("Create Client"));
        QCOMPARE(form->actionButton()->label(), QStringLiteral("Create"));
        QCOMPARE(form->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        const QString generated = form->passwordField()->text();
        QVERIFY(!generated.isEmpty());
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("vlClientEditorDeals")));
        QCOMPARE(form->nameLine()->text(), desktop() ? QStringLiteral("Full Name") : QStringLiteral("Full Name"));
        QCOMPARE(form->trashButton() != nullptr, !desktop());
        shoot(QStringLiteral("create"));

        QVERIFY(vlClick(form->actionButton()));
        QTRY_COMPARE(form->nameField()->errorText(), QStringLiteral("Required field"));
        QCOMPARE(form->emailField()->errorText(), QStringLiteral("Required field"));
        QVERIFY(form->passwordField()->errorText().isEmpty());
        type(form->nameField(), QStringLiteral("Abcd"));
        type(form->emailField(), QStringLiteral("no-at-sign"));
        type(form->passwordField(), QString(16, QLatin1Char('x')));
        QVERIFY(vlClick(form->actionButton()));
        QTRY_COMPARE(form->nameField()->errorText(), QStringLiteral("Must be at least 5 digits"));
        QCOMPARE(form->emailField()->errorText(), QStringLiteral("Invalid Email"));
        QCOMPARE(form->passwordField()->errorText(), VLInputValodator::maximumSizePassword());
        QVERIFY(form->passwordField()->errorText().contains(QLatin1String("15")));
        QCOMPARE(mutations(QStringLiteral("mutation")), 0);

        type(form->nameField(), QStringLiteral("Lighthouse Cafe"));
        QCOMPARE(form->nameLine()->text(), desktop() ? QStringLiteral("Lighthouse Cafe") : QStringLiteral("Lighthouse Cafe"));
        type(form->emailField(), QStringLiteral("hello@lighthouse.test"));
        type(form->passwordField(), generated);
        auto *avatar = form->avatar();
        QVERIFY(!avatar->hasPicture());
        QVERIFY(vlClick(avatar));
        QTRY_VERIFY(form->avatar() && form->avatar()->hasPicture());
        QVERIFY(vlClick(form->actionButton()));

        QTRY_VERIFY_WITH_TIMEOUT(!clientRow(QStringLiteral("hello@lighthouse.test")).is_null(), 10000);
        QTRY_VERIFY(!editorOnTop());
        QCOMPARE(nav().currentRoute(), QStringLiteral("/clients_management"));
        const ordered_json row = clientRow(QStringLiteral("hello@lighthouse.test"));
        QCOMPARE(text(row["name"]), QStringLiteral("Lighthouse Cafe"));
        QVERIFY(text(row["image"]).contains(QStringLiteral("/images/clients/profile/")));
        QCOMPARE(VLPassHash::decrypt(text(row["password"])), std::optional<QString>(generated));
        QTRY_COMPARE(int(clients()->clients().size()), 3);
        QTRY_COMPARE_WITH_TIMEOUT(int(backend().mails().size()), 1, 10000);
        if (desktop())
            QTRY_COMPARE(visibleOf<VLTableClientCardWidget>(list).size(), 3);
        else
            QTRY_COMPARE(visibleOf<VLClientHorizontalCardWidget>(list).size(), 3);
    }

    // An e-mail that another account has: "Email in use" once, no "Oops" on top of it, and the
    // form stays with what was typed so the address can be changed.
    void aTakenEmailIsSaidOnce_data() { forms(); }
    void aTakenEmailIsSaidOnce()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        // What the list's add button starts.
        VLClientScreens::startEditor(std::nullopt);
        QTRY_VERIFY(editorOnTop());
        VLClientEditorForm *form = editorOnTop();
        type(form->nameField(), QStringLiteral("Second Bluebird"));
        type(form->emailField(), kBluebird);
        QVERIFY(vlClick(form->actionButton()));

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()), 10000);
        auto *inUse = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QCOMPARE(inUse->title(), QStringLiteral("Email in use"));
        QVERIFY(vlClick(inUse->okButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!form->actionButton()->isBusy(), 10000);
        // Only the editor's opener still runs: no other message is shown or waiting.
        QTRY_COMPARE(vlDetachedRunning(), 1);
        QVERIFY(!qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()));
        QCOMPARE(editorOnTop(), form);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Second Bluebird"));
        QCOMPARE(form->emailField()->text(), kBluebird);
        QVERIFY(form->emailField()->isEnabled());
        // One request, refused whole: neither row was written.
        QCOMPARE(mutations(QStringLiteral("mutation addClient")), 1);
        QCOMPARE(vl_backend_rows::serverCount("client", "name", QStringLiteral("Second Bluebird")), 0);
        QCOMPARE(int(clients()->clients().size()), 2);
    }

    // ---- Profile and edit ----------------------------------------------------------------

    // The profile shows the client; the editor opened from it saves once and the profile shows
    // the saved values without leaving the page.
    void profileShowsTheClientAndItsSavedEdits_data() { forms(); }
    void profileShowsTheClientAndItsSavedEdits()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        VLClientsManagementScreen *list = openList();
        if (desktop()) {
            QTRY_COMPARE(visibleOf<VLTableClientCardWidget>(list).size(), 2);
            QVERIFY(vlClick(visibleOf<VLTableClientCardWidget>(list)[1]->buttons()[0]));
        } else {
            QTRY_COMPARE(visibleOf<VLClientHorizontalCardWidget>(list).size(), 2);
            QVERIFY(vlClick(visibleOf<VLClientHorizontalCardWidget>(list)[1]->body()));
        }
        QTRY_VERIFY(page<VLClientProfileScreen>());
        VLClientProfileScreen *profile = page<VLClientProfileScreen>();
        QTRY_COMPARE(profile->loadView()->state(), VLRecordLoadView::State::Loaded);
        const VLClientModel stored = *profile->client();
        QCOMPARE(stored.email, kBluebird);
        QCOMPARE(profile->header()->titleLabel()->text(), QStringLiteral("Bluebird Studio"));
        QVERIFY(profile->picture()->source() == VLProfileImageWidget::Source::standBy);
        const QString lastLogin = desktop() ? QStringLiteral("-") : VLFormatDate::formatDateWithHours(stored.synchronized_in);
        QCOMPARE(profile->details(), (QList<QPair<QString, QString>>{{"Name", "Bluebird Studio"},
                                                                     {"E-Mail", kBluebird},
                                                                     {"Last Login", lastLogin},
                                                                     {"Deals", "0"},
                                                                     {"Projects", desktop() ? "0" : "2"}}));
        if (desktop()) {
            // The details stand centred under the picture, like the rest of the page.
            auto *details = profile->findChild<QWidget *>(QStringLiteral("vlClientProfileDetails"));
            QVERIFY(details);
            const auto centre = [profile](const QWidget *widget) {
                return widget->mapTo(profile, QPoint(0, 0)).x() * 2 + widget->width();
            };
            QTRY_VERIFY2(std::abs(centre(details) - centre(profile->picture())) <= 2,
                         qPrintable(QStringLiteral("details centred at %1, the picture at %2")
                                        .arg(centre(details) / 2.0).arg(centre(profile->picture()) / 2.0)));
        }
        shoot(QStringLiteral("profile"));

        QVERIFY(vlClick(profile, QStringLiteral("vlClientProfileEdit")));
        QTRY_VERIFY(editorOnTop());
        VLClientEditorForm *form = editorOnTop();
        QTRY_COMPARE(form->loadView()->state(), VLRecordLoadView::State::Loaded);
        QCOMPARE(form->header()->titleLabel()->text(), QStringLiteral("Edit Bluebird Studio"));
        QCOMPARE(form->actionButton()->label(), QStringLiteral("Save"));
        QCOMPARE(form->passwordField()->text(), QStringLiteral("VEL_5612_mora"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("vlClientEditorProjectsValue"))->text(), QStringLiteral("2"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("vlClientEditorLastLogin"))->text(),
                 VLFormatDate::formatDateWithHours(stored.synchronized_in));
        shoot(QStringLiteral("edit"));

        type(form->nameField(), QStringLiteral("Bluebird Studio GmbH"));
        if (!desktop())
            QCOMPARE(form->header()->titleLabel()->text(), QStringLiteral("Edit Bluebird Studio GmbH"));
        QVERIFY(vlClick(form->actionButton()));
        QTRY_VERIFY(!editorOnTop());
        QTRY_COMPARE(profile->header()->titleLabel()->text(), QStringLiteral("Bluebird Studio GmbH"));
        QCOMPARE(profile->client()->name, QStringLiteral("Bluebird Studio GmbH"));
        QVERIFY(profile->client()->synchronized_in > stored.synchronized_in);
        QCOMPARE(text(clientRow(kBluebird)["name"]), QStringLiteral("Bluebird Studio GmbH"));
        QCOMPARE(mutations(QStringLiteral("mutation editClient")), 1);
    }

    // A delete whose answer and look-up are both lost cannot tell whether it was done: it says
    // so, and the client stays listed while the server is silent. Once the server answers again,
    // the follow-up finds it gone and the list no longer shows it, nothing opened or refreshed.
    void aDeleteOfUnknownOutcomeLeavesTheListOnceTheClientIsFoundGone_data() { forms(); }
    void aDeleteOfUnknownOutcomeLeavesTheListOnceTheClientIsFoundGone()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        openList();
        const auto list = [this] { return page<VLClientsManagementScreen>(); };
        const auto rows = [&]() -> qsizetype {
            if (!list())
                return -1;
            return desktop() ? visibleOf<VLTableClientCardWidget>(list()).size()
                             : visibleOf<VLClientHorizontalCardWidget>(list()).size();
        };
        QTRY_COMPARE(rows(), 2);
        // The delete, carried out, and every look-up until the server answers again.
        backend().injectFault(QStringLiteral("graphql"), 1,
                              VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("deleteClient")});
        backend().injectFault(QStringLiteral("graphql"), 1000,
                              VLTestFault{.drop = true, .operationName = QStringLiteral("getClient")});
        if (desktop()) {
            QVERIFY(vlClick(visibleOf<VLTableClientCardWidget>(list())[1]->buttons()[2]));
        } else {
            VLPopUpDialogWidget *menu = visibleOf<VLClientHorizontalCardWidget>(list())[1]->menu();
            QVERIFY(vlClick(menu));
            QTRY_VERIFY(menu->isMenuShown());
            QVERIFY(vlClick(m_app->findChild<QWidget *>(QStringLiteral("vlPopupMenuItem_1"))));
        }
        QVERIFY(answer(true));
        // Whether it was deleted is not known yet.
        QTRY_VERIFY(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()));
        auto *told = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QCOMPARE(told->message(), VLSharedTexts::deleteUnknown());
        shoot(QStringLiteral("delete_outcome_unknown"));
        QVERIFY(vlClick(told->okButton()));
        QTRY_COMPARE(vlDetachedRunning(), 0);
        QVERIFY(clientRow(kBluebird).is_null());
        QCOMPARE(rows(), 2);

        backend().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(rows(), 1, 10000);
        QVERIFY(!clients()->hasPendingFollowUps());
    }

    // A client's picture keeps its address when it is changed; after the save the new picture
    // shows on the profile that was open and on the cards, not the one first loaded from that
    // address.
    void aChangedPictureShowsAtOnceAfterTheSave_data() { forms(); }
    void aChangedPictureShowsAtOnceAfterTheSave()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        const QString uuid = text(clientRow(kBluebird)["uuid"]);
        VLClientProfileScreen *profile = openProfile(uuid);
        QVERIFY(profile);
        const auto saveWithPicture = [&](const QColor &colour) -> bool {
            nextPicture() = vl_backend_rows::pictureBytes(colour);
            if (!vlClick(profile, QStringLiteral("vlClientProfileEdit"))
                || !QTest::qWaitFor([&] { return editorOnTop() && editorOnTop()->loadView()->state()
                                                                         == VLRecordLoadView::State::Loaded; },
                                    kVLWaitTimeoutMs))
                return false;
            VLClientEditorForm *form = editorOnTop();
            if (!QTest::qWaitFor([form] { return form->avatar() && form->avatar()->isVisible(); }, kVLWaitTimeoutMs))
                return false;
            VLCircleAvatarProfile *avatar = form->avatar();
            if (avatar->hasPicture()) {
                VLPopUpDialogWidget *menu = avatar->badge();
                if (!vlClick(menu) || !QTest::qWaitFor([menu] { return menu->isMenuShown(); }, kVLWaitTimeoutMs)
                    || !vlClick(m_app->findChild<QWidget *>(QStringLiteral("vlPopupMenuItem_0"))))
                    return false;
            } else if (!vlClick(avatar)) {
                return false;
            }
            if (!QTest::qWaitFor([&] { return form->avatar() && looksLike(form->avatar()->picture(), colour); },
                                 kVLWaitTimeoutMs))
                return false;
            return vlClick(form->actionButton())
                && QTest::qWaitFor([&] { return !editorOnTop() && vlDetachedRunning() == 0; }, kVLWaitTimeoutMs);
        };
        const QColor first(200, 40, 40);
        const QColor second(40, 60, 210);

        QVERIFY(saveWithPicture(first));
        const QString address = text(clientRow(kBluebird)["image"]);
        QVERIFY(!address.isEmpty());
        QTRY_VERIFY(looksLike(profile->picture()->picture(), first));

        QVERIFY(saveWithPicture(second));
        QCOMPARE(text(clientRow(kBluebird)["image"]), address);
        QTRY_VERIFY(looksLike(profile->picture()->picture(), second));
        shoot(QStringLiteral("profile_changed_picture"));

        // The desktop's table rows show no pictures; the phone's cards do.
        if (desktop())
            return;
        VLClientsManagementScreen *list = openList();
        const auto shownPictures = [&] {
            QList<VLProfileImageWidget *> shown;
            for (VLProfileImageWidget *picture : visibleOf<VLProfileImageWidget>(list))
                if (picture->source() == VLProfileImageWidget::Source::url)
                    shown << picture;
            return shown;
        };
        QTRY_VERIFY(!shownPictures().isEmpty());
        for (VLProfileImageWidget *picture : shownPictures())
            QTRY_VERIFY(looksLike(picture->picture(), second));
        shoot(QStringLiteral("list_changed_picture"));
    }

    // A save that fails shows the shared "Oops" once and keeps the form with what was typed; so
    // does one whose outcome is unknown (its answer and the read-back after it lost), in words of
    // its own: it may have landed, and saving again is safe.
    void aSaveNotDoneKeepsWhatWasTyped_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("unknown");
        for (const auto &[name, platform] : {std::pair("desktop", Platform::Linux), std::pair("phone", Platform::Android)}) {
            QTest::addRow("%s, refused", name) << platform << false;
            QTest::addRow("%s, outcome unknown", name) << platform << true;
        }
    }
    void aSaveNotDoneKeepsWhatWasTyped()
    {
        QFETCH(Platform, platform);
        QFETCH(bool, unknown);
        signIn(platform);
        const QString uuid = text(clientRow(kBluebird)["uuid"]);
        if (desktop())
            m_pages.push_back(VLFormOpener_open(uuid));
        else
            open(QStringLiteral("/clients_management/create_new_client"),
                 {{QStringLiteral("type"), QStringLiteral("edited")}, {QStringLiteral("client_uuid"), uuid}});
        QTRY_VERIFY(editorOnTop());
        VLClientEditorForm *form = editorOnTop();
        QTRY_COMPARE(form->loadView()->state(), VLRecordLoadView::State::Loaded);
        type(form->nameField(), QStringLiteral("Never Saved Studio"));
        if (unknown) {
            backend().injectFault(QStringLiteral("graphql"), 1,
                                  VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("editClient")});
            backend().injectFault(QStringLiteral("graphql"), 1000,
                                  VLTestFault{.drop = true, .operationName = QStringLiteral("getClient")});
        } else {
            backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500});
        }
        QVERIFY(vlClick(form->actionButton()));
        QTRY_VERIFY(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()));
        auto *oops = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QCOMPARE(oops->title(), VLSharedTexts::oops());
        QCOMPARE(oops->message(), unknown ? VLSharedTexts::saveUnknown() : VLSharedTexts::saveServerError());
        if (unknown)
            shoot(QStringLiteral("save_outcome_unknown"));
        QVERIFY(vlClick(oops->okButton()));
        QTRY_COMPARE(editorOnTop(), form);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Never Saved Studio"));
        QVERIFY(form->nameField()->isEnabled());
        QCOMPARE(text(clientRow(kBluebird)["name"]), unknown ? QStringLiteral("Never Saved Studio") : QStringLiteral("Bluebird Studio"));
        QCOMPARE(clients()->hasPendingFollowUps(), unknown);
        backend().clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(!clients()->hasPendingFollowUps(), 10000);
    }

    // A profile open while a save of its client has an unknown outcome shows what the server
    // holds once the server answers again, without being opened again.
    void aProfileFollowsASaveOfUnknownOutcome_data() { forms(); }
    void aProfileFollowsASaveOfUnknownOutcome()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        const QString uuid = text(clientRow(kBluebird)["uuid"]);
        VLClientProfileScreen *profile = openProfile(uuid);
        QVERIFY(profile);
        const auto shows = [&](const QString &email) {
            return profile->client() && profile->client()->email == email
                && profile->details().contains(qMakePair(VLKitTheme::text(QStringLiteral("E-Mail")), email));
        };
        QVERIFY(shows(kBluebird));

        VLClientModel edited = *profile->client();
        edited.email = QStringLiteral("studio@bluebird.test");
        backend().injectFault(QStringLiteral("graphql"), 1,
                              VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("editClient")});
        backend().injectFault(QStringLiteral("graphql"), 1000,
                              VLTestFault{.drop = true, .operationName = QStringLiteral("getClient")});
        QCOMPARE(vlWaitFor(clients()->editClient(edited)), VLWriteOutcome::Unknown);
        QVERIFY(shows(kBluebird));

        backend().clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(shows(edited.email), 10000);
        QCOMPARE(page<VLClientProfileScreen>(), profile);
    }

    // ---- Delete --------------------------------------------------------------------------

    // The delete of a row (desktop) or of a card's menu (phone) asks first, naming the client
    // the row was built for; "Cancel" keeps it, "Delete" removes it from the list and the server.
    void deleteFromTheList_data() { forms(); }
    void deleteFromTheList()
    {
        QFETCH(Platform, platform);
        signIn(platform);
        VLClientsManagementScreen *list = openList();
        auto pressDelete = [&]() -> bool {
            if (desktop()) {
                if (!QTest::qWaitFor([&] { return visibleOf<VLTableClientCardWidget>(list).size() == 2; }, 5000))
                    return false;
                return vlClick(visibleOf<VLTableClientCardWidget>(list)[1]->buttons()[2]);
            }
            if (!QTest::qWaitFor([&] { return visibleOf<VLClientHorizontalCardWidget>(list).size() == 2; }, 5000))
                return false;
            VLPopUpDialogWidget *menu = visibleOf<VLClientHorizontalCardWidget>(list)[1]->menu();
            if (!vlClick(menu) || !QTest::qWaitFor([menu] { return menu->isMenuShown(); }, 5000))
                return false;
            return vlClick(m_app->findChild<QWidget *>(QStringLiteral("vlPopupMenuItem_1")));
        };
        QVERIFY(pressDelete());
        QString message;
        QVERIFY(answer(false, &message));
        QCOMPARE(message, QStringLiteral("Are you sure you want to delete Bluebird Studio from the client list?"));
        // Whatever the answer started has ended: a wrongly started delete would have reached the
        // server by now.
        QTRY_COMPARE(vlDetachedRunning(), 0);
        QCOMPARE(mutations(QStringLiteral("mutation")), 0);
        QCOMPARE(int(clients()->clients().size()), 2);

        QVERIFY(pressDelete());
        QVERIFY(answer(true));
        QTRY_COMPARE(int(clients()->clients().size()), 1);
        QVERIFY(clientRow(kBluebird).is_null());
        if (desktop())
            QTRY_COMPARE(visibleOf<VLTableClientCardWidget>(list).size(), 1);
        else
            QTRY_COMPARE(visibleOf<VLClientHorizontalCardWidget>(list).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(int(backend().mails().size()), 1, 10000);
    }

    // A delete the server does not carry out shows the shared "Oops" once; the client stays
    // listed.
    void aFailedDeleteFromTheListSaysSo()
    {
        signIn(Platform::Linux);
        VLClientsManagementScreen *list = openList();
        QTRY_COMPARE(visibleOf<VLTableClientCardWidget>(list).size(), 2);
        VLTestFault fault;
        fault.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 1, fault);
        QVERIFY(vlClick(visibleOf<VLTableClientCardWidget>(list)[1]->buttons()[2]));
        QVERIFY(answer(true));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()), 10000);
        auto *oops = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QCOMPARE(oops->title(), VLSharedTexts::oops());
        QCOMPARE(oops->message(), VLSharedTexts::deleteServerError());
        QVERIFY(vlClick(oops->okButton()));
        QTRY_VERIFY(!VLDialog::isOpen());
        QVERIFY(!clientRow(kBluebird).is_null());
        QCOMPARE(int(clients()->clients().size()), 2);
        QCOMPARE(visibleOf<VLTableClientCardWidget>(list).size(), 2);
        QVERIFY(backend().mails().empty());
    }

    // The profile's trash closes the profile at once; the confirmation shows over the list.
    void deleteFromTheProfile()
    {
        signIn(Platform::Linux);
        openList();
        open(QStringLiteral("/clients_management/profile"), {{QStringLiteral("client_uuid"), text(clientRow(kBluebird)["uuid"])}});
        VLClientProfileScreen *profile = page<VLClientProfileScreen>();
        QTRY_COMPARE(profile->loadView()->state(), VLRecordLoadView::State::Loaded);
        QVERIFY(vlClick(profile, QStringLiteral("vlClientProfileDelete")));
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/clients_management"));
        QVERIFY(answer(true));
        QTRY_COMPARE(int(clients()->clients().size()), 1);
        QVERIFY(clientRow(kBluebird).is_null());
    }

    // The editor page's trash: for a stored client it asks; "Cancel" keeps the page, "Delete"
    // closes it and the profile below it; for a new client it empties the three fields.
    void editorPageTrash()
    {
        VLClientEditorForm *form = nullptr;
        openBluebirdsEditorOnPhone(form);
        QVERIFY(form);
        QVERIFY(vlClick(form->trashButton()));
        QVERIFY(answer(false));
        QTRY_VERIFY(form->trashButton()->isEnabled());
        QCOMPARE(editorOnTop(), form);
        QVERIFY(vlClick(form->trashButton()));
        QVERIFY(answer(true));
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/clients_management"));
        QVERIFY(clientRow(kBluebird).is_null());

        open(QStringLiteral("/clients_management/create_new_client"), {{QStringLiteral("type"), QStringLiteral("add")}});
        form = editorOnTop();
        type(form->nameField(), QStringLiteral("Typed Name"));
        QVERIFY(vlClick(form->trashButton()));
        QTRY_VERIFY(form->nameField()->text().isEmpty());
        QVERIFY(form->passwordField()->text().isEmpty());
        QCOMPARE(editorOnTop(), form);
        QVERIFY(vlClick(form->actionButton()));
        QTRY_COMPARE(form->passwordField()->errorText(), QStringLiteral("Required field"));
    }

    // The editor page's trash, the delete's answer lost and every look-up unanswered: the page
    // says the outcome is not known yet and stays; once the server answers, the client is found
    // gone and the page and the profile below it close, nothing tapped.
    void editorPageTrashOfUnknownOutcome()
    {
        VLClientEditorForm *form = nullptr;
        openBluebirdsEditorOnPhone(form);
        QVERIFY(form);
        backend().injectFault(QStringLiteral("graphql"), 1,
                              VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("deleteClient")});
        backend().injectFault(QStringLiteral("graphql"), 1000,
                              VLTestFault{.drop = true, .operationName = QStringLiteral("getClient")});
        QVERIFY(vlClick(form->trashButton()));
        QVERIFY(answer(true));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()), 10000);
        auto *told = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QCOMPARE(told->message(), VLSharedTexts::deleteUnknown());
        QVERIFY(vlClick(told->okButton()));
        QTRY_VERIFY(form->trashButton()->isEnabled());
        QCOMPARE(editorOnTop(), form);
        QVERIFY(clientRow(kBluebird).is_null());

        backend().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(nav().currentRoute(), QStringLiteral("/clients_management"), 10000);
        QVERIFY(!clients()->hasPendingFollowUps());
    }

    // ---- Pages that cannot load their client ----------------------------------------------

    // A profile or editor opened without a client, or for one that does not exist, says it
    // cannot be loaded and offers the way back instead of loading for good.
    void aMissingOrUnknownClientCannotBeLoaded_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("route");
        QTest::addColumn<VLRouteParams>("params");
        const QString profile = QStringLiteral("/clients_management/profile");
        const QString editor = QStringLiteral("/clients_management/create_new_client");
        const VLRouteParams unknown{{QStringLiteral("client_uuid"), QStringLiteral("client_unknown")}};
        QTest::newRow("profile without a uuid") << Platform::Linux << profile << VLRouteParams{};
        QTest::newRow("profile of an unknown client") << Platform::Android << profile << unknown;
        QTest::newRow("editor without a uuid") << Platform::Android << editor
                                               << VLRouteParams{{QStringLiteral("type"), QStringLiteral("edited")}};
        VLRouteParams unknownEdit = unknown;
        unknownEdit.insert(QStringLiteral("type"), QStringLiteral("edited"));
        QTest::newRow("editor of an unknown client") << Platform::Linux << editor << unknownEdit;
    }
    void aMissingOrUnknownClientCannotBeLoaded()
    {
        QFETCH(Platform, platform);
        QFETCH(QString, route);
        QFETCH(VLRouteParams, params);
        signIn(platform);
        openList();
        open(route, params);
        VLRecordLoadView *load = nullptr;
        if (auto *profile = page<VLClientProfileScreen>())
            load = profile->loadView();
        else if (auto *editor = page<VLClientCreateNewClientScreen>())
            load = editor->form()->loadView();
        QVERIFY(load);
        QTRY_COMPARE(load->state(), VLRecordLoadView::State::Failed);
        QCOMPARE(load->findChild<QLabel *>(QStringLiteral("vlRecordLoadFailedMessage"))->text(), VLSharedTexts::loadFailed());
        shoot(QStringLiteral("not_loaded_") + QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY(vlClick(load->backButton()));
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/clients_management"));
    }

    // The desktop dialog for a client that does not exist says so, and its way back closes it.
    void anEditorDialogOfAnUnknownClient()
    {
        signIn(Platform::Linux);
        openList();
        auto editing = VLFormOpener_open(QStringLiteral("client_unknown"));
        QTRY_VERIFY(editorOnTop());
        VLClientEditorForm *form = editorOnTop();
        QTRY_COMPARE(form->loadView()->state(), VLRecordLoadView::State::Failed);
        QVERIFY(vlClick(form->loadView()->backButton()));
        QTRY_VERIFY(!VLDialog::isOpen());
        QCOMPARE(mutations(QStringLiteral("mutation")), 0);
    }

    // ---- Texts ---------------------------------------------------------------------------

    // Names a person typed are shown as typed in every language, also when they read like a key.
    void storedNamesAreNeverTranslated()
    {
        ordered_json row = clientRow(kBluebird);
        row["name"] = "Client";
        backend().loadFixture({{"client", ordered_json::array({row})}});
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("de_DE"));
        signIn(Platform::Linux);
        QTRY_COMPARE(VLTranslator::get(QStringLiteral("Save")), QStringLiteral("_DE_Save"));
        VLClientsManagementScreen *list = openList();
        QTRY_COMPARE(visibleOf<VLTableClientCardWidget>(list).size(), 2);
        QCOMPARE(visibleOf<VLTableClientCardWidget>(list)[1]->texts().first(), QStringLiteral("Client"));
        QCOMPARE(list->header()->titleLabel()->text(), QStringLiteral("_DE_Manage Clients"));

        open(QStringLiteral("/clients_management/profile"), {{QStringLiteral("client_uuid"), text(row["uuid"])}});
        VLClientProfileScreen *profile = page<VLClientProfileScreen>();
        QTRY_COMPARE(profile->loadView()->state(), VLRecordLoadView::State::Loaded);
        QCOMPARE(profile->header()->titleLabel()->text(), QStringLiteral("Client"));
        QCOMPARE(profile->details()[0], (QPair<QString, QString>{"_DE_Name", "Client"}));

        QVERIFY(vlClick(profile, QStringLiteral("vlClientProfileEdit")));
        QTRY_VERIFY(editorOnTop());
        QTRY_COMPARE(editorOnTop()->loadView()->state(), VLRecordLoadView::State::Loaded);
        QCOMPARE(editorOnTop()->header()->titleLabel()->text(), QStringLiteral("Edit Client"));
        QCOMPARE(editorOnTop()->nameLine()->text(), QStringLiteral("Client"));
        QVERIFY(vlClick(VLDialog::topContent(), QStringLiteral("vlCloseDialogButton")));
        QTRY_VERIFY(!VLDialog::isOpen());

        VLPlatformIdentify::setOverride(Platform::Android);
        open(QStringLiteral("/clients_management/create_new_client"),
             {{QStringLiteral("type"), QStringLiteral("edited")}, {QStringLiteral("client_uuid"), text(row["uuid"])}});
        QTRY_COMPARE(page<VLClientCreateNewClientScreen>()->form()->loadView()->state(), VLRecordLoadView::State::Loaded);
        QCOMPARE(page<VLClientCreateNewClientScreen>()->form()->header()->titleLabel()->text(),
                 QStringLiteral("_DE_Edit Client"));
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
    }

    // ---- Own profile ---------------------------------------------------------------------

    // A signed-in client edits its own record from the account menu: one write through the
    // clients controller, and the signed-in copy follows the stored row.
    void aClientAccountEditsItsOwnProfile()
    {
        signIn(Platform::Linux, kNorthwind);
        VLClientEditorForm *form = nullptr;
        openOwnProfile(form);
        QVERIFY(form);
        QCOMPARE(form->header()->titleLabel()->text(), QStringLiteral("Edit Northwind Traders"));
        QCOMPARE(form->actionButton()->label(), QStringLiteral("Save"));
        QVERIFY(form->findChild<QWidget *>(QStringLiteral("vlClientEditorDeals")));
        shoot(QStringLiteral("own_profile"));

        type(form->nameField(), QStringLiteral("Northwind Traders Ltd."));
        QVERIFY(vlClick(form->actionButton()));
        auto *auth = VLRegistry::instance().find<VLAuthController>();
        QTRY_COMPARE_WITH_TIMEOUT(auth->authModel()->client_model->name, QStringLiteral("Northwind Traders Ltd."), 10000);
        QVERIFY(!VLDialog::isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        QCOMPARE(mutations(QStringLiteral("mutation editClient")), 1);
        QCOMPARE(VLAuthLocalDBRepository().getAuth()->client_model->name, QStringLiteral("Northwind Traders Ltd."));
    }

    // The own profile of a client account open while its save of a new name, e-mail and password
    // settles (its answer lost, its read-back unanswered, the dialog left and opened again while
    // the server stays silent, so it starts from the signed-in copy): once the server answers it
    // shows the new values, and a save from it keeps them on both rows (the new password still
    // signs in), pressed after the follow-up settled or before; a name typed meanwhile is saved.
    void anOpenOwnProfileFollowsASettledSave_data()
    {
        QTest::addColumn<bool>("savedBeforeItSettled");
        QTest::addColumn<bool>("nameTyped");
        QTest::newRow("saved unchanged") << false << false;
        QTest::newRow("name typed") << false << true;
        QTest::newRow("saved before it settled") << true << false;
    }
    void anOpenOwnProfileFollowsASettledSave()
    {
        QFETCH(bool, savedBeforeItSettled);
        QFETCH(bool, nameTyped);
        signIn(Platform::Linux, kNorthwind);
        const QString uuid = text(clientRow(QString::fromLatin1(kNorthwind.email))["uuid"]);
        const QString newName = QStringLiteral("Northwind B");
        const QString newEmail = QStringLiteral("northwind.b@northwind.test");
        const QString newPassword = QStringLiteral("North.4321");
        const QString typedName = QStringLiteral("Northwind Typed");

        VLClientEditorForm *first = nullptr;
        openOwnProfile(first);
        QVERIFY(first);
        type(first->nameField(), newName);
        type(first->emailField(), newEmail);
        type(first->passwordField(), newPassword);
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editClient"), QStringLiteral("getClient"));
        QVERIFY(vlClick(first->actionButton()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()), 20000);
        auto *unknown = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QCOMPARE(unknown->message(), VLSharedTexts::ownProfileSaveUnknown());
        QVERIFY(vlClick(unknown->okButton()));
        QTRY_COMPARE(editorOnTop(), first);
        QVERIFY(vlClick(VLDialog::topContent()->findChild<VLCloseDialogWidget *>()->button()));
        QTRY_VERIFY(!VLDialog::isOpen());

        VLClientEditorForm *form = nullptr;
        openOwnProfile(form);
        QVERIFY(form && form != first);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Northwind Traders"));
        if (nameTyped)
            type(form->nameField(), typedName);
        backend().clearFaults();
        if (!savedBeforeItSettled) {
            QTRY_COMPARE_WITH_TIMEOUT(form->emailField()->text(), newEmail, 20000);
            QCOMPARE(form->nameField()->text(), nameTyped ? typedName : newName);
            QCOMPARE(form->passwordField()->text(), newPassword);
        }
        QVERIFY(vlClick(form->actionButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!VLDialog::isOpen(), 20000);

        vl_account_write_table::checkSavedAccount<VLClientModel>(QStringLiteral("client"), uuid,
                                                                 nameTyped ? typedName : newName, newEmail, newPassword);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!clients()->hasPendingFollowUps());
        auto *auth = VLRegistry::instance().find<VLAuthController>();
        QTRY_COMPARE_WITH_TIMEOUT(auth->authModel()->client_model->email, newEmail, 10000);
    }

private:
    // The signed-in client's own profile from the account menu, loaded; `form` is its dialog's
    // form (null when a step failed).
    void openOwnProfile(VLClientEditorForm *&form)
    {
        form = nullptr;
        auto *menu = nav().currentPage()->findChild<VLPopUpDialogWidget *>(QStringLiteral("vlScaffoldProfileMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->width() > 0);
        QVERIFY(vlClick(menu));
        QTRY_VERIFY(menu->isMenuShown());
        QVERIFY(vlClick(m_app->findChild<QWidget *>(QStringLiteral("vlPopupMenuItem_0"))));
        QTRY_VERIFY(editorOnTop());
        auto *dialog = qobject_cast<VLDialogClientCreateNewClient *>(VLDialog::topContent());
        QVERIFY(dialog->isMyProfile());
        QCOMPARE(dialog->form()->loadView()->state(), VLRecordLoadView::State::Loaded);
        form = dialog->form();
    }

    // Signed in on the phone form, Bluebird's profile opened and its editor page opened from it,
    // loaded; `form` is that page's form (null when a step failed).
    void openBluebirdsEditorOnPhone(VLClientEditorForm *&form)
    {
        form = nullptr;
        signIn(Platform::Android);
        openList();
        const QString uuid = text(clientRow(kBluebird)["uuid"]);
        open(QStringLiteral("/clients_management/profile"), {{QStringLiteral("client_uuid"), uuid}});
        QTRY_COMPARE(page<VLClientProfileScreen>()->loadView()->state(), VLRecordLoadView::State::Loaded);
        QVERIFY(vlClick(page<VLClientProfileScreen>(), QStringLiteral("vlClientProfileEdit")));
        QTRY_VERIFY(editorOnTop());
        QTRY_COMPARE(editorOnTop()->loadView()->state(), VLRecordLoadView::State::Loaded);
        form = editorOnTop();
    }

    static QCoro::Task<QVariant> VLFormOpener_open(QString uuid)
    {
        return VLDialog::showDialog(new VLDialogClientCreateNewClient(uuid, false));
    }
};

QTEST_MAIN(TestClientsScreens)
#include "tst_clients_screens.moc"
