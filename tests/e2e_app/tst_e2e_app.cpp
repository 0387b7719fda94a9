// The application as the run command starts it: its own settings and box store, the splash, the
// sign-in page, its dialog openings and page changes as they are, the local backend with its demo
// data. For every kind of record each dialog (desktop) or page (phone) is opened from its button
// and the window's pixels are taken from the screen: what a person sees must be what the dialog
// or page draws, in both looks.
//
// Runs under a virtual X display (see the README): the screen's copy of the window is what this
// suite checks, and only a real window system keeps one.
#include "controllers/clients/vl_clients_controller.h"
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/vl_auth_controller.h"
#include "models/roles/vl_role_model.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "screens/home/employees/vl_emp_sections.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/roles/widgets/vl_role_editor_form.h"
#include "screens/shared/vl_form_dialog.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_tile_widget.h"
#include "support/vl_click.h"
#include "support/vl_shown.h"
#include "support/vl_demo_accounts.h"
#include "support/vl_layout_checks.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "theme/vl_platform_identify.h"
#include "vl_app.h"
#include "vl_startup.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_panel.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/text/vl_elided_label.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QHash>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using Platform = VLPlatformIdentify::Platform;

namespace {

struct Look {
    Platform form;
    bool dark;
    bool operator==(const Look &) const = default;
};

// How much of a widget the screen shows as the widget draws itself: the share of its opaque
// pixels (its own rendering) that the screen's copy of the window holds in the same place.
struct ScreenMatch {
    double share = 0;
    QImage screen;
    QImage own;
};

bool samePixel(QRgb a, QRgb b)
{
    constexpr int kTolerance = 24;
    return qAbs(qRed(a) - qRed(b)) <= kTolerance && qAbs(qGreen(a) - qGreen(b)) <= kTolerance
           && qAbs(qBlue(a) - qBlue(b)) <= kTolerance;
}

ScreenMatch matchOnScreen(QWidget *widget)
{
    ScreenMatch match;
    QWidget *window = widget->window();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    const qreal ratio = shot.devicePixelRatio();
    const QRect place(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
    match.screen = shot.toImage().convertToFormat(QImage::Format_ARGB32).copy(place);
    // Without the window's background: where the widget draws nothing the screen shows what lies
    // under it (the barrier over the page), and those pixels are not compared.
    QImage own(place.size(), QImage::Format_ARGB32_Premultiplied);
    own.setDevicePixelRatio(ratio);
    own.fill(Qt::transparent);
    widget->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
    match.own = own.convertToFormat(QImage::Format_ARGB32);
    if (match.screen.isNull() || match.screen.size() != place.size())
        return match;
    // A page paints its own background: a screen showing any plain page of that colour would hold
    // most of its pixels. Only what lies on the background (texts, fields, cards) is compared.
    QHash<QRgb, qint64> colours;
    for (int y = 0; y < match.own.height(); ++y) {
        const auto *own = reinterpret_cast<const QRgb *>(match.own.constScanLine(y));
        for (int x = 0; x < match.own.width(); ++x) {
            if (qAlpha(own[x]) == 255)
                ++colours[own[x]];
        }
    }
    QRgb background = 0;
    qint64 most = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    qint64 opaque = 0;
    qint64 same = 0;
    for (int y = 0; y < match.own.height(); ++y) {
        const auto *own = reinterpret_cast<const QRgb *>(match.own.constScanLine(y));
        const auto *seen = reinterpret_cast<const QRgb *>(match.screen.constScanLine(y));
        for (int x = 0; x < match.own.width(); ++x) {
            if (qAlpha(own[x]) != 255 || samePixel(own[x], background))
                continue;
            ++opaque;
            same += samePixel(own[x], seen[x]) ? 1 : 0;
        }
    }
    match.share = opaque ? double(same) / double(opaque) : 0;
    return match;
}

// Texts of the visible labels inside `widget` that lie within its rectangle.
QStringList visibleLabels(QWidget *widget)
{
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty())
            continue;
        const QRect place(label->mapTo(widget, QPoint(0, 0)), label->size());
        if (widget->rect().intersects(place))
            texts << label->text();
    }
    return texts;
}

// Distinct colours among the opaque pixels of `image`, counted up to a few dozen.
int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 64; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 255)
                colours.insert(line[x]);
        }
    }
    return int(colours.size());
}

// How far a pixel of `image` lies from `surface`, summed over its three channels.
int shadeAt(const QImage &image, const QPoint &pixel, const QColor &surface)
{
    if (!image.rect().contains(pixel))
        return 0;
    const QColor c = image.pixelColor(pixel);
    return qAbs(c.red() - surface.red()) + qAbs(c.green() - surface.green()) + qAbs(c.blue() - surface.blue());
}

// The head of each table shown in `page` whose titles are not all drawn at one size, or whose
// sort chevrons stand apart by more or less than their one step, whatever the lines of a title.
QStringList tableHeadFaults(const QWidget *page, const QString &name)
{
    QStringList faults;
    for (const VLTableInvoicesWidget *table : page->findChildren<VLTableInvoicesWidget *>()) {
        if (!table->isVisible())
            continue;
        QSet<int> sizes;
        QStringList titles;
        for (const VLOptionFilterTable *header : table->headers()) {
            if (!header || !header->isVisible())
                continue;
            const QLabel *title = header->titleLabel();
            sizes << title->font().pixelSize();
            titles << QStringLiteral("\"%1\" at %2").arg(title->text()).arg(title->font().pixelSize());
            const int step = header->downButton()->y() - header->upButton()->y();
            if (step != VLOptionFilterTable::kChevronStep)
                faults << QStringLiteral("%1: the sort chevrons of \"%2\" (%3 high) stand %4 apart, not %5")
                              .arg(name, title->text())
                              .arg(title->height())
                              .arg(step)
                              .arg(VLOptionFilterTable::kChevronStep);
        }
        if (sizes.size() > 1)
            faults << QStringLiteral("%1: the table's titles differ in size: %2").arg(name, titles.join(QStringLiteral(", ")));
    }
    return faults;
}

// What is wrong with how a role tile shows its name and count: the name wrapped on at most two
// lines within the tile, broken only between words, "…" only on a word wider than a line and at
// the end of the last line; the count line whole within the tile.
QStringList roleTileFaults(VLRecordTileWidget *tile)
{
    const QString name = tile->shownTitle();
    auto *title = tile->findChild<VLAutoSizeText *>(QStringLiteral("vlRecordTileTitle"));
    auto *count = tile->findChild<QLabel *>(QStringLiteral("vlRecordTileSubtitle"));
    if (!title || !count)
        return {name + QStringLiteral(": no title or count line")};
    QStringList faults = VLLayoutChecks::wrappedNameFaults(title, name);
    const int countWidth = QFontMetrics(count->font()).horizontalAdvance(count->text());
    if (countWidth > count->contentsRect().width() || !tile->rect().contains(QRect(count->mapTo(tile, QPoint(0, 0)), count->size())))
        faults << QStringLiteral("%1: the count \"%2\" needs %3 px and has %4 in a tile %5 wide")
                      .arg(name, count->text())
                      .arg(countWidth)
                      .arg(count->contentsRect().width())
                      .arg(tile->width());
    return faults;
}

} // namespace

Q_DECLARE_METATYPE(Look)

class TestE2eApp : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QPointer<MyApp> m_app;
    std::optional<Look> m_look;
    QString m_shots;
    int m_starts = 0;

    VLNavigator &nav() { return VLNavigator::instance(); }

    void stopApp()
    {
        if (m_app) {
            m_app->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        VLTestBackend::instance().clearFaults();
        // Work started and not waited for belongs to the window: none outlives it.
        QTRY_VERIFY2_WITH_TIMEOUT(vlDetachedRunning() == 0,
                                  qPrintable(QStringLiteral("still running: ") + vlDetachedNames().join(QStringLiteral(", "))),
                                  20000);
        VLDialog::resetArmedAnswers();
        VLRegistry::instance().reset();
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
        VLPlatformIdentify::setOverride(std::nullopt);
        m_look.reset();
    }

    // Starts the application in `look` and signs the demo company in through its sign-in page,
    // unless it runs in that look already.
    void startApp(const Look &look)
    {
        if (m_look == look && m_app)
            return;
        launch(look);
        if (QTest::currentTestFailed())
            return;
        signIn(look);
    }

    // Signs the demo company in through the sign-in page the application shows.
    void signIn(const Look &look)
    {
        typeIn(QStringLiteral("vlLoginEmail"), QString::fromLatin1(vl_demo::kCompany.email));
        typeIn(QStringLiteral("vlLoginPassword"), QString::fromLatin1(vl_demo::kCompany.password));
        QVERIFY(vlClick(m_app, QStringLiteral("vlLoginButton")));
        QTRY_COMPARE_WITH_TIMEOUT(nav().currentRoute(), QStringLiteral("/dashboard"), 20000);
        m_look = look;
    }

    // Starts the application in `look` on its sign-in page, in `language` when one is given.
    void launch(const Look &look, const QString &language = QString())
    {
        stopApp();
        VLTestBackend::instance().reset(QStringLiteral("demo"));
        VLPlatformIdentify::setOverride(look.form);
        // A first start on this machine: no stored sign-in.
        const QString folder = m_dir->filePath(QStringLiteral("start-%1").arg(++m_starts));
        QDir().mkpath(folder);
        const VLStartupReport report = VLStartup::prepare(folder + QStringLiteral("/support"),
                                                          folder + QStringLiteral("/settings.ini"));
        // The look a person chose last time, kept in the settings the start reads.
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), look.dark);
        if (!language.isEmpty())
            VLSettingsStore::instance().write(QStringLiteral("langCode"), language);
        m_app = VLApp::run(report);
        QVERIFY(QTest::qWaitForWindowExposed(m_app));
        QTRY_COMPARE_WITH_TIMEOUT(nav().currentRoute(), QStringLiteral("/login"), 20000);
    }

    void typeIn(const QString &field, const QString &text)
    {
        auto *widget = m_app->findChild<VLTextFieldWidget *>(field);
        QVERIFY2(widget, qPrintable(field));
        QTRY_VERIFY(widget->isVisible());
        QVERIFY(vlWaitForShown(widget));
        widget->lineEdit()->clear();
        QTest::keyClicks(widget->lineEdit(), text);
    }

    // Waits until the screen shows `widget` as it draws itself; fails naming it otherwise, and
    // keeps both pictures for a person to compare.
    void expectPainted(QWidget *widget, const QString &name)
    {
        QVERIFY(widget);
        ScreenMatch match;
        const bool painted = QTest::qWaitFor(
            [&] {
                match = matchOnScreen(widget);
                return match.share >= 0.9;
            },
            5000);
        if (!m_shots.isEmpty()) {
            const QString file = m_shots + QLatin1Char('/') + QString(name).replace(QLatin1Char('/'), QLatin1Char('_'));
            match.screen.save(file + QStringLiteral(".png"));
            if (!painted)
                match.own.save(file + QStringLiteral("-expected.png"));
        }
        QVERIFY2(painted, qPrintable(QStringLiteral("%1: the screen shows %2 % of what %3 draws")
                                         .arg(name)
                                         .arg(qRound(match.share * 100))
                                         .arg(QString::fromLatin1(widget->metaObject()->className()))));
        // Not a blank frame drawn whole: the content shows its labels, or (cards that draw their
        // own titles) more than a background and a border.
        QVERIFY2(!visibleLabels(widget).isEmpty() || colourCount(match.own) > 16,
                 qPrintable(name + QStringLiteral(": neither a label nor any drawing shows")));
    }

    // The uuid of a demo employee with HR records and payroll items.
    QString employeeUuid()
    {
        const nlohmann::ordered_json tables = VLTestBackend::instance().tables();
        for (const auto &row : tables["user"]) {
            if (row.value("email", std::string()) == vl_demo::kAnna.email)
                return QString::fromStdString(row.value("uuid", std::string()));
        }
        return QString();
    }

    void openPage(const QString &route, const VLRouteParams &params)
    {
        // Over the dashboard, as the side menu and the bottom bar open it: the dashboard route
        // keeps the list controllers it loaded.
        vlStartDetached(
            [](QString page, VLRouteParams with) -> QCoro::Task<> { co_await VLNavigator::instance().toNamed(page, with); }(
                route, params),
            QStringLiteral("open ") + route);
        QTRY_VERIFY_WITH_TIMEOUT(nav().currentRoute().startsWith(route) && nav().currentPage()
                                     && nav().currentPage()->isVisible(),
                                 10000);
    }

    // The demo employee's `profile` page, opened over its list page as the list's card opens it.
    void openEmployeeProfile(const QString &profile)
    {
        openPage(profile.section(QLatin1Char('/'), 0, -2), {});
        if (QTest::currentTestFailed())
            return;
        openPage(profile, {{QStringLiteral("user_uuid"), employeeUuid()}});
    }

    // Clicks `button` on the top dialog or page and checks that the dialog (desktop) or page
    // (phone) it opens is on the screen as it draws itself.
    void openAndCheck(const QString &button, const QString &name)
    {
        const int dialogs = VLDialog::openCount();
        QWidget *top = dialogs > 0 ? VLDialog::topContent() : nav().currentPage();
        QVERIFY(top);
        QTRY_VERIFY_WITH_TIMEOUT(top->findChild<QWidget *>(button) && top->findChild<QWidget *>(button)->isVisible(),
                                 10000);
        QVERIFY(vlClick(top, button));
        if (m_look->form == Platform::Android) {
            QTRY_VERIFY_WITH_TIMEOUT(nav().currentPage() != top, 10000);
            QWidget *opened = nav().currentPage();
            QTRY_VERIFY(opened->isVisible());
            // A page fades in; what it shows is judged once its opening has ended (while it fades,
            // hardly a pixel of it is opaque and any screen would pass).
            QTRY_VERIFY_WITH_TIMEOUT(!opened->graphicsEffect(), 5000);
            expectPainted(opened, name);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(VLDialog::openCount() == dialogs + 1 && VLDialog::topContent() != top, 10000);
            QVERIFY(vlWaitForDialogsOpened());
            expectPainted(VLDialog::topContent(), name);
        }
    }

    // The top dialog's form lies within its panel: no part of it reaches beyond the panel's sides.
    void expectFormInPanel()
    {
        auto *form = qobject_cast<VLFormDialog *>(VLDialog::topContent());
        if (!form)
            return;
        const QStringList beyond = VLScreenshot::widgetsBeyondSides(form->panel());
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QStringLiteral("; "))));
    }

    // A form dialog's panel stands in the middle of the window (its close button on the panel's
    // corner does not move it) and holds its form. The user form's panel is a quarter of the
    // window wide, never narrower than 200 nor than its form can be.
    void expectPanelCentred(const QString &button)
    {
        auto *form = qobject_cast<VLFormDialog *>(VLDialog::topContent());
        if (!form)
            return;
        expectFormInPanel();
        if (QTest::currentTestFailed())
            return;
        const QRectF panel(QPointF(form->panel()->mapTo(m_app, QPoint(0, 0))), QSizeF(form->panel()->size()));
        const QRectF window(QPointF(0, 0), QSizeF(m_app->size()));
        QVERIFY2(qAbs(panel.center().x() - window.center().x()) <= 1 && qAbs(panel.center().y() - window.center().y()) <= 1,
                 qPrintable(QStringLiteral("panel centre (%1, %2), window centre (%3, %4)")
                                .arg(panel.center().x())
                                .arg(panel.center().y())
                                .arg(window.center().x())
                                .arg(window.center().y())));
        if (button == QLatin1String("vlUsersAddButton")) {
            const int quarter = std::max(200, qRound(m_app->width() / 4.0));
            // Where a quarter is too narrow for the fields side by side (the generated password
            // shown whole), the panel is as wide as they need, and no wider.
            const int least = form->content()->minimumSizeHint().width()
                + form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form);
            QCOMPARE(qRound(panel.width()), std::max(quarter, least));
        }
    }

    // Close buttons the window shows: only the top dialog's.
    int shownCloseButtons() const
    {
        int shown = 0;
        for (QWidget *button : m_app->findChildren<QWidget *>(QStringLiteral("vlCloseDialogButton")))
            shown += button->isVisible() ? 1 : 0;
        return shown;
    }

    // Whether the page shows its table (list mode) rather than its grid.
    static bool tableShown(QWidget *page)
    {
        for (QWidget *table : page->findChildren<VLTableInvoicesWidget *>()) {
            if (table->isVisible())
                return true;
        }
        return false;
    }

    // Whether the page shows its records: a table or a grid with its views in sight built.
    static bool presentationShown(QWidget *page)
    {
        for (VLVirtualItemView *view : page->findChildren<VLVirtualItemView *>()) {
            if (view->isVisible() && view->builtItemCount() > 0)
                return true;
        }
        return false;
    }

    // What does not fit the window in `root` once the screen shows it settled, each fault led by
    // `what`; the picture is kept with the others.
    QStringList layoutFaults(QWidget *root, const QString &what)
    {
        expectPainted(root, what);
        if (QTest::currentTestFailed())
            return {what + QStringLiteral(": not painted")};
        // What a page builds once it shows (the account's picture in the top bar) is laid out a
        // moment later: the faults that stay are the ones a person sees.
        QStringList found;
        const bool fits = QTest::qWaitFor([&] {
            found = VLLayoutChecks::faults(root);
            return found.isEmpty();
        }, 2000);
        if (fits)
            return {};
        QStringList faults;
        for (const QString &fault : std::as_const(found))
            faults << what + QStringLiteral(": ") + fault;
        return faults;
    }

    // The current page, once it has faded in.
    QWidget *settledPage()
    {
        QWidget *page = nav().currentPage();
        if (page && !QTest::qWaitFor([page] { return !page->graphicsEffect(); }, 5000))
            qWarning("the page %s has not faded in", qPrintable(nav().currentRoute()));
        return page;
    }

    void serverDown() { VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1000, VLTestFault{.drop = true}); }

    void resizeWindow(const QSize &size)
    {
        m_app->resize(size);
        QTRY_COMPARE(m_app->size(), size);
    }

    // The cards named `prefix`… in the top dialog show the card decoration on the screen: the
    // pixel at a card's lower left corner lies outside its rounded shape and is not the card's
    // colour, and the shadow shows just below it. Cards scrolled out of the dialog's sight are
    // left out; at least `least` are checked.
    void expectCardsDecorated(const QString &prefix, int least, const QString &name)
    {
        QWidget *dialog = VLDialog::topContent();
        QVERIFY(dialog);
        QVERIFY(vlWaitForDialogsOpened());
        // The cards, the panel and the dialog all have the surface colour.
        const QColor surface = VLKitTheme::palette().backgroud;
        QStringList faults;
        int checked = 0;
        const bool decorated = QTest::qWaitFor(
            [&] {
                faults.clear();
                checked = 0;
                const QPixmap shot = m_app->screen()->grabWindow(m_app->winId());
                const QImage image = shot.toImage();
                const qreal ratio = shot.devicePixelRatio();
                for (QWidget *named : dialog->findChildren<QWidget *>()) {
                    if (!named->objectName().startsWith(prefix) || !named->isVisible())
                        continue;
                    // A titled list card shows its rows on a card below its title.
                    QWidget *card = qobject_cast<VLCardFrame *>(named) ? named : named->findChild<VLCardFrame *>();
                    card = card ? card : named;
                    const QRect box(card->mapTo(m_app, QPoint(0, 0)), card->size());
                    auto *column = qobject_cast<VLPageColumn *>(dialog->findChild<VLPageColumn *>());
                    const QRect sight = column ? QRect(column->viewport()->mapTo(m_app, QPoint(0, 0)), column->viewport()->size())
                                               : m_app->rect();
                    if (!sight.contains(box.adjusted(0, 0, 0, 6)))
                        continue;
                    ++checked;
                    const QPoint corner = box.bottomLeft() * ratio;
                    const QPoint below = QPoint(box.center().x(), box.bottom() + 4) * ratio;
                    const int cornerShade = shadeAt(image, corner, surface);
                    const int belowShade = shadeAt(image, below, surface);
                    if (cornerShade < 3 || belowShade < 6)
                        faults << QStringLiteral("%1 at %2,%3 %4x%5: corner %6, below %7 from %8")
                                      .arg(named->objectName())
                                      .arg(box.x())
                                      .arg(box.y())
                                      .arg(box.width())
                                      .arg(box.height())
                                      .arg(image.pixelColor(corner).name(), image.pixelColor(below).name(), surface.name());
                    // The shadow fades out before the edges of the panel's scrolling area beside the
                    // card: no hard line where it is clipped.
                    const int room = std::min(box.left() - sight.left(), sight.right() - box.right());
                    const QPoint leftEdge = QPoint(sight.left(), box.center().y()) * ratio;
                    const QPoint rightEdge = QPoint(sight.right(), box.center().y()) * ratio;
                    const int edgeShade = std::max(shadeAt(image, leftEdge, surface), shadeAt(image, rightEdge, surface));
                    if (room < 20 || edgeShade > 6)
                        faults << QStringLiteral("%1: %2 px from the panel's edge, whose pixels beside it are %3 and %4, not %5")
                                      .arg(named->objectName())
                                      .arg(room)
                                      .arg(image.pixelColor(leftEdge).name(), image.pixelColor(rightEdge).name(), surface.name());
                }
                return faults.isEmpty() && checked >= least;
            },
            5000);
        QVERIFY2(decorated, qPrintable(QStringLiteral("%1: %2 of %3 cards checked; %4")
                                           .arg(name)
                                           .arg(checked)
                                           .arg(least)
                                           .arg(faults.join(QStringLiteral("; ")))));
    }

    // Roles whose names take two lines of a tile, or are one word too long for a line.
    static void addLongRoleNames()
    {
        const QString company = QString::fromStdString(VLTestBackend::instance().tables()["company"][0]["uuid"].get<std::string>());
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        const QStringList names{QStringLiteral("Quality Assurance Manager"), QStringLiteral("Qualitätssicherungsbeauftragte"),
                                QStringLiteral("Head of Payroll and Accounting")};
        for (qsizetype i = 0; i < names.size(); ++i) {
            VLRoleModel role;
            role.uuid = QStringLiteral("role_long_%1").arg(i);
            role.company_uuid = company;
            role.name = names.at(i);
            role.created_in = *VLTimestamp::parse(QStringLiteral("2024-04-01T09:00:00.000000"));
            role.synchronized_in = role.created_in;
            role.setNewRoleModules();
            role.staff->setFlag("user", "view", true);
            rows.push_back(role.toJson());
        }
        VLTestBackend::instance().loadFixture({{"role", rows}});
    }

    // Two of the demo roles renamed as a company may name them: words too long together for a
    // card's badge, and one word too long for it.
    static void giveTheDemoRolesLongNames()
    {
        const QHash<QString, QString> renamed{
            {QStringLiteral("Team Lead"), QStringLiteral("LEITUNG DER KUNDENBETREUUNG FUER GROSSKUNDEN")},
            {QStringLiteral("Trainee"), QStringLiteral("UEBERDURCHSCHNITTLICHLANGERROLLENNAME")}};
        const nlohmann::ordered_json tables = VLTestBackend::instance().tables();
        nlohmann::ordered_json roles = nlohmann::ordered_json::array();
        for (auto row : tables["role"]) {
            const QString name = renamed.value(QString::fromStdString(row.value("name", std::string())));
            if (!name.isEmpty()) {
                row["name"] = name.toStdString();
                roles.push_back(row);
            }
        }
        QCOMPARE(roles.size(), std::size_t(2));
        VLTestBackend::instance().loadFixture({{"role", roles}});
    }

    // Starts the application afresh in `look` and `language`, lets `prepare` change the demo data
    // the sign-in then loads, signs in and sizes the window (unless `window` is invalid). The next
    // test starts afresh too: it signs in without what `prepare` changed. False once a step failed.
    bool startAfresh(const Look &look, const QString &language, void (*prepare)(), QSize window)
    {
        launch(look, language);
        if (QTest::currentTestFailed())
            return false;
        if (prepare)
            prepare();
        signIn(look);
        if (QTest::currentTestFailed())
            return false;
        m_look.reset();
        if (window.isValid())
            resizeWindow(window);
        return true;
    }

    void closeTop()
    {
        const QStringList before = nav().stackNames();
        nav().back();
        QTRY_VERIFY(nav().stackNames() != before);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() != QStringLiteral("offscreen"),
                 "needs a window system that keeps the window's pixels (run under xvfb-run)");
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(VLTestBackend::instance().ensureStarted(), qPrintable(VLTestBackend::instance().errorString()));
        VLTestBackend::instance().install();
        m_dir = std::make_unique<QTemporaryDir>();
        m_shots = qEnvironmentVariable("VELMORA_E2E_SHOTS");
        if (!m_shots.isEmpty())
            QDir().mkpath(m_shots);
    }

    void cleanupTestCase() { stopApp(); }

    void cleanup()
    {
        // A failed row may leave its dialog or page open: the next row starts afresh.
        if (QTest::currentTestFailed())
            stopApp();
    }

    // Every dialog (desktop) and page (phone) a management page opens from its header buttons.
    void everyDialogAndPageOpensPainted_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("button");
        struct Opening {
            const char *route;
            const char *button;
        };
        const Opening openings[] = {
            {"/roles", "vlRolesSearchButton"},
            {"/roles", "vlRolesAddButton"},
            {"/users_management", "vlUsersAddButton"},
            {"/users_management", "vlUsersExportButton"},
            {"/clients_management", "vlClientsAddButton"},
            {"/customers_management", "vlCustomersSearchButton"},
            {"/customers_management", "vlCustomersAddButton"},
            {"/employees_management", "vlEmployeesSearchButton"},
            {"/payroll/setsalary_management", "vlSetSalarySearchButton"},
        };
        const Look looks[] = {{Platform::Linux, false}, {Platform::Linux, true}, {Platform::Android, false},
                              {Platform::Android, true}};
        for (const Look &look : looks) {
            const QString lookName = QStringLiteral("%1-%2").arg(look.form == Platform::Android ? "phone" : "desktop",
                                                                  look.dark ? "dark" : "light");
            for (const Opening &o : openings) {
                const QString name = lookName + QLatin1Char('-') + QString::fromLatin1(o.button);
                const QSize window = look.form == Platform::Android ? QSize() : QSize(1280, 800);
                QTest::newRow(qPrintable(name)) << look << window << QString::fromLatin1(o.route) << QString::fromLatin1(o.button);
            }
        }
        // The desktop form's smallest window.
        for (const Opening &o : openings) {
            const QString name = QStringLiteral("desktop-smallest-") + QString::fromLatin1(o.button);
            QTest::newRow(qPrintable(name)) << Look{Platform::Linux, false} << VLApp::desktopMinimumSize()
                                            << QString::fromLatin1(o.route) << QString::fromLatin1(o.button);
        }
    }
    void everyDialogAndPageOpensPainted()
    {
        QFETCH(Look, look);
        QFETCH(QSize, window);
        QFETCH(QString, route);
        QFETCH(QString, button);
        startApp(look);
        if (QTest::currentTestFailed())
            return;
        if (window.isValid()) {
            m_app->resize(window);
            QTRY_COMPARE(m_app->size(), window);
        }
        openPage(route, {});
        if (QTest::currentTestFailed())
            return;
        // The management page itself, with its records, once it has faded in.
        QTRY_VERIFY_WITH_TIMEOUT(!nav().currentPage()->graphicsEffect(), 5000);
        expectPainted(nav().currentPage(), QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-page"));
        if (QTest::currentTestFailed())
            return;
        openAndCheck(button, QString::fromLatin1(QTest::currentDataTag()));
        if (QTest::currentTestFailed())
            return;
        if (look.form != Platform::Android) {
            expectPanelCentred(button);
            if (QTest::currentTestFailed())
                return;
        }
        closeTop();
        QTRY_COMPARE(nav().currentRoute(), route);
    }

    // The hubs of one employee and what they open, each opened over the one before.
    void hubsAndTheirEditorsOpenPainted_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("buttons");
        const QStringList employee{QStringLiteral("vlEmployeeProfileEdit"), QStringLiteral("vlEmployeeSectionCard_personal")};
        const QStringList payroll{QStringLiteral("vlSetSalaryProfileEdit"),
                                  QStringLiteral("vlSetSalaryHubCard_employee_salary"), QStringLiteral("vlItemListAdd")};
        struct Form {
            const char *name;
            Look look;
            QSize window;
        };
        const Form forms[] = {{"desktop", {Platform::Linux, false}, QSize(1280, 800)},
                              {"desktop-smallest", {Platform::Linux, false}, VLApp::desktopMinimumSize()},
                              {"phone", {Platform::Android, true}, QSize()}};
        for (const Form &form : forms) {
            QTest::addRow("%s-employee", form.name) << form.look << form.window
                                                    << QStringLiteral("/employees_management/profile") << employee;
            QTest::addRow("%s-payroll", form.name) << form.look << form.window
                                                   << QStringLiteral("/payroll/setsalary_management/profile") << payroll;
        }
    }
    void hubsAndTheirEditorsOpenPainted()
    {
        QFETCH(Look, look);
        QFETCH(QSize, window);
        QFETCH(QString, route);
        QFETCH(QStringList, buttons);
        startApp(look);
        if (QTest::currentTestFailed())
            return;
        if (window.isValid()) {
            m_app->resize(window);
            QTRY_COMPARE(m_app->size(), window);
        }
        // The profile is opened over its list, as a card does.
        openPage(route.section(QLatin1Char('/'), 0, -2), {});
        if (QTest::currentTestFailed())
            return;
        vlStartDetached(
            [](QString page, QString uuid) -> QCoro::Task<> {
                co_await VLNavigator::instance().toNamed(page, {{QStringLiteral("user_uuid"), uuid}});
            }(route, employeeUuid()),
            QStringLiteral("profile"));
        QTRY_VERIFY_WITH_TIMEOUT(nav().currentRoute().startsWith(route) && nav().currentPage()->isVisible(), 10000);
        for (const QString &button : buttons) {
            openAndCheck(button, QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char('-') + button);
            if (QTest::currentTestFailed())
                return;
            // A dialog over a dialog: the one below keeps its close button to itself.
            if (look.form != Platform::Android) {
                QCOMPARE(shownCloseButtons(), 1);
                expectFormInPanel();
                if (QTest::currentTestFailed())
                    return;
            }
        }
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            closeTop();
            if (look.form != Platform::Android && VLDialog::isOpen())
                QTRY_COMPARE(shownCloseButtons(), 1);
        }
        QTRY_VERIFY(nav().currentRoute().startsWith(route));
    }

    // At the desktop window's smallest size, at half of a 1920x1080 screen and at 1024x768, the
    // sign-in page, every management page in both its presentations, the profiles and the dialogs
    // they open fit the window: nothing reaches past a side (no horizontal scrolling), no text lies
    // under another widget, no text or field is narrower than what it shows, and the titles of a
    // table's head are of one size (in German at 1024x768 some must be drawn smaller).
    void everyPageFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::newRow("smallest") << VLApp::desktopMinimumSize() << false << QString();
        // German texts are the longer ones.
        QTest::newRow("half-screen German") << QSize(960, 1040) << true << QStringLiteral("de_DE");
        QTest::newRow("1024x768") << QSize(1024, 768) << false << QString();
        QTest::newRow("1024x768 German") << QSize(1024, 768) << false << QStringLiteral("de_DE");
    }
    void everyPageFitsTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        const Look look{Platform::Linux, dark};
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QVERIFY2(screen.width() >= window.width() && screen.height() >= window.height(),
                 qPrintable(QStringLiteral("a window of %1x%2 needs a larger screen than %3x%4")
                                .arg(window.width()).arg(window.height()).arg(screen.width()).arg(screen.height())));
        launch(look, language);
        if (QTest::currentTestFailed())
            return;
        m_app->resize(window);
        QTRY_COMPARE(m_app->size(), window);
        const QString size = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
        QStringList faults = layoutFaults(settledPage(), size + QStringLiteral("-login"));
        signIn(look);
        if (QTest::currentTestFailed())
            return;

        struct Listing {
            const char *route;
            const char *modeSwitch;
            QStringList dialogs;
        };
        const Listing listings[] = {
            {"/roles", nullptr, {QStringLiteral("vlRolesAddButton"), QStringLiteral("vlRolesSearchButton")}},
            {"/users_management", "vlUsersViewSwitch", {QStringLiteral("vlUsersAddButton"), QStringLiteral("vlUsersImportButton"), QStringLiteral("vlUsersExportButton")}},
            {"/clients_management", "vlClientsLayoutToggle", {QStringLiteral("vlClientsAddButton")}},
            {"/customers_management", "vlCustomersLayoutButton",
             {QStringLiteral("vlCustomersAddButton"), QStringLiteral("vlCustomersSearchButton")}},
            {"/employees_management", "vlEmployeesViewToggle", {QStringLiteral("vlEmployeesSearchButton")}},
            {"/payroll/setsalary_management", "vlSetSalaryViewToggle", {}},
        };
        for (const Listing &listing : listings) {
            const QString route = QString::fromLatin1(listing.route);
            const QString name = size + route;
            openPage(route, {});
            if (QTest::currentTestFailed())
                return;
            QWidget *page = settledPage();
            faults << layoutFaults(page, name) << tableHeadFaults(page, name);
            if (listing.modeSwitch) {
                const bool table = tableShown(page);
                QVERIFY(vlClick(page, QString::fromLatin1(listing.modeSwitch)));
                // The other presentation stands in the page, its first rows or cards built.
                QTRY_VERIFY(tableShown(page) != table && presentationShown(page));
                const QString shown = name + (table ? QStringLiteral("-grid") : QStringLiteral("-table"));
                faults << layoutFaults(page, shown) << tableHeadFaults(page, shown);
            }
            for (const QString &button : listing.dialogs) {
                openAndCheck(button, name + QLatin1Char('-') + button);
                if (QTest::currentTestFailed())
                    return;
                faults << layoutFaults(VLDialog::topContent(), name + QLatin1Char('-') + button);
                closeTop();
                QTRY_COMPARE(nav().currentRoute(), route);
            }
            closeTop();
        }

        // The profiles, each opened over its list as a card does, and what they open.
        auto *customers = VLRegistry::instance().find<VLCustomersController>();
        auto *clients = VLRegistry::instance().find<VLClientsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!customers->customers().empty() && !clients->clients().empty(), 10000);
        struct Profile {
            QString route;
            VLRouteParams params;
            QStringList buttons;
        };
        const Profile profiles[] = {
            {QStringLiteral("/employees_management/profile"),
             {{QStringLiteral("user_uuid"), employeeUuid()}},
             {QStringLiteral("vlEmployeeProfileEdit"), QStringLiteral("vlEmployeeSectionCard_personal")}},
            // The edit dialogs show stored values, which the fields must show whole.
            {QStringLiteral("/users_management/profile"),
             {{QStringLiteral("user_uuid"), employeeUuid()}},
             {QStringLiteral("vlUserProfileEdit")}},
            {QStringLiteral("/customers_management/profile"),
             {{QStringLiteral("uuid"), customers->customers()[0].uuid}},
             {QStringLiteral("vlCustomerProfileEdit")}},
            {QStringLiteral("/clients_management/profile"),
             {{QStringLiteral("client_uuid"), clients->clients()[0].uuid}},
             {QStringLiteral("vlClientProfileEdit")}},
        };
        for (const Profile &profile : profiles) {
            const QString name = size + profile.route;
            openPage(profile.route.section(QLatin1Char('/'), 0, -2), {});
            if (QTest::currentTestFailed())
                return;
            openPage(profile.route, profile.params);
            if (QTest::currentTestFailed())
                return;
            QWidget *page = settledPage();
            faults << layoutFaults(page, name) << tableHeadFaults(page, name);
            for (const QString &button : profile.buttons) {
                openAndCheck(button, name + QLatin1Char('-') + button);
                if (QTest::currentTestFailed())
                    return;
                faults << layoutFaults(VLDialog::topContent(), name + QLatin1Char('-') + button);
            }
            for (qsizetype i = 0; i < profile.buttons.size() + 2; ++i)
                closeTop();
        }
        // The next test starts afresh, in its own language and window.
        stopApp();
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, the first: %2").arg(faults.size()).arg(faults.value(0))));
    }

    // Every section editor of an employee and every payroll kind's list and item editor fit the
    // window at its smallest size and at 1024x768, in English and in German (the longer texts):
    // nothing reaches past a side, no text lies under another widget, no text or field is
    // narrower than what it shows (a stored value whole in its field).
    void everyEditorFitsTheWindow_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("language");
        QTest::newRow("smallest") << Look{Platform::Linux, false} << VLApp::desktopMinimumSize() << QString();
        QTest::newRow("smallest German dark") << Look{Platform::Linux, true} << VLApp::desktopMinimumSize()
                                              << QStringLiteral("de_DE");
        QTest::newRow("1024x768 German") << Look{Platform::Linux, false} << QSize(1024, 768) << QStringLiteral("de_DE");
        // A phone's window: its pages hold the same forms, across the width.
        QTest::newRow("phone German") << Look{Platform::Android, false} << QSize(412, 860) << QStringLiteral("de_DE");
    }
    void everyEditorFitsTheWindow()
    {
        QFETCH(Look, look);
        QFETCH(QSize, window);
        QFETCH(QString, language);
        const bool phone = look.form == Platform::Android;
        const auto shown = [this, phone] { return phone ? settledPage() : VLDialog::topContent(); };
        if (!startAfresh(look, language, nullptr, window))
            return;
        const QString size = QStringLiteral("%1x%2%3").arg(window.width()).arg(window.height()).arg(language.isEmpty() ? QString() : QLatin1Char('-') + language);
        QStringList faults;
        struct Hub {
            const char *profile;
            const char *edit;
            QStringList cards;
            bool itemLists;
        };
        QStringList sections;
        for (const VLEmpSection &section : VLEmpSections::all()) {
            // The bank page puts the IBAN beside the BIC, as the dialog does; half a phone's width
            // holds no whole IBAN, which is read there from its start.
            if (!(phone && section.id == QLatin1String("bank")))
                sections << QStringLiteral("vlEmployeeSectionCard_") + section.id;
        }
        QStringList kinds;
        for (const VLPayrollKind &kind : VLPayrollKinds::all()) {
            if (kind.hasDialogs || phone)
                kinds << QStringLiteral("vlSetSalaryHubCard_") + kind.key;
        }
        const Hub hubs[] = {{"/employees_management/profile", "vlEmployeeProfileEdit", sections, false},
                            {"/payroll/setsalary_management/profile", "vlSetSalaryProfileEdit", kinds, true}};
        for (const Hub &hub : hubs) {
            const QString profile = QString::fromLatin1(hub.profile);
            openEmployeeProfile(profile);
            if (QTest::currentTestFailed())
                return;
            settledPage();
            openAndCheck(QString::fromLatin1(hub.edit), size + profile + QLatin1Char('-') + QString::fromLatin1(hub.edit));
            if (QTest::currentTestFailed())
                return;
            for (const QString &card : hub.cards) {
                const QString name = size + profile + QLatin1Char('-') + card;
                // The hub's cards wait while the user it edits is read again after a closed editor.
                QTRY_VERIFY_WITH_TIMEOUT(shown()->findChild<QWidget *>(card) && shown()->findChild<QWidget *>(card)->isEnabled(),
                                         10000);
                openAndCheck(card, name);
                if (QTest::currentTestFailed())
                    return;
                faults << layoutFaults(shown(), name);
                if (hub.itemLists) {
                    openAndCheck(QStringLiteral("vlItemListAdd"), name + QStringLiteral("-add"));
                    if (QTest::currentTestFailed())
                        return;
                    faults << layoutFaults(shown(), name + QStringLiteral("-add"));
                    closeTop();
                }
                closeTop();
            }
            for (int i = 0; i < 3; ++i)
                closeTop();
        }
        stopApp();
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, the first: %2").arg(faults.size()).arg(faults.value(0))));
    }

    // Every list page's header buttons end at one place (as far from the edge of the page's
    // scrolling area, whose scroll bar shows only on a page that scrolls), and its records begin at
    // one height: the first tile of a grid, the head of a table. A person switching pages sees
    // them stand still. In both forms and looks, at the desktop's window sizes.
    void listPagesLineUp_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<QSize>("window");
        const QSize sizes[] = {VLApp::desktopMinimumSize(), QSize(960, 1040), QSize(1024, 768), QSize(1280, 800)};
        for (const QSize &size : sizes) {
            for (const bool dark : {false, true})
                QTest::addRow("desktop-%dx%d-%s", size.width(), size.height(), dark ? "dark" : "light")
                    << Look{Platform::Linux, dark} << size;
        }
        QTest::newRow("phone-light") << Look{Platform::Android, false} << QSize();
        QTest::newRow("phone-dark") << Look{Platform::Android, true} << QSize();
        // A phone's own window.
        QTest::newRow("phone-412x860") << Look{Platform::Android, false} << QSize(412, 860);
    }
    void listPagesLineUp()
    {
        QFETCH(Look, look);
        QFETCH(QSize, window);
        startApp(look);
        if (QTest::currentTestFailed())
            return;
        if (window.isValid())
            resizeWindow(window);
        struct Listing {
            const char *route;
            const char *modeSwitch;
        };
        const Listing listings[] = {{"/roles", nullptr},
                                    {"/users_management", "vlUsersViewSwitch"},
                                    {"/clients_management", "vlClientsLayoutToggle"},
                                    {"/customers_management", "vlCustomersLayoutButton"},
                                    {"/employees_management", "vlEmployeesViewToggle"},
                                    {"/payroll/setsalary_management", "vlSetSalaryViewToggle"}};
        // Per page and presentation: the right end of its last header button, from the edge of
        // its scrolling area, and where its records begin, on the window.
        QMap<int, QStringList> buttonEnds;
        QMap<int, QStringList> firstRows;
        int presentations = 0;
        const auto measure = [&](QWidget *page, const QString &name) {
            int buttonEnd = -1;
            for (VLHeaderOptions *header : page->findChildren<VLHeaderOptions *>()) {
                QWidget *area = header;
                while (area && !qobject_cast<QAbstractScrollArea *>(area))
                    area = area->parentWidget();
                const QWidget *viewport = area ? static_cast<QAbstractScrollArea *>(area)->viewport() : page;
                const int edge = viewport->mapTo(m_app, QPoint(viewport->width(), 0)).x();
                for (VLIconButton *button : header->findChildren<VLIconButton *>()) {
                    if (header->isVisible() && button->isVisible())
                        buttonEnd = std::max(buttonEnd, button->mapTo(m_app, QPoint(button->width(), 0)).x() - edge);
                }
            }
            buttonEnds[buttonEnd] << name;
            const bool table = tableShown(page);
            for (VLTableInvoicesWidget *head : page->findChildren<VLTableInvoicesWidget *>()) {
                if (head->isVisible() && !head->headers().isEmpty())
                    firstRows[head->headers().first()->mapTo(m_app, QPoint(0, 0)).y()] << name + QStringLiteral(" (table)");
            }
            for (VLVirtualItemView *view : page->findChildren<VLVirtualItemView *>()) {
                if (QWidget *first = !table && view->isVisible() ? view->itemWidget(0) : nullptr)
                    firstRows[first->mapTo(m_app, QPoint(0, 0)).y()]
                        << name + (view->shownColumnCount() == 1 ? QStringLiteral(" (rows)") : QStringLiteral(" (tiles)"));
            }
            ++presentations;
            // As the screen shows it (kept with the other pictures where they are asked for).
            expectPainted(page, QStringLiteral("list_page_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()), name));
        };
        for (const Listing &listing : listings) {
            const QString name = QString::fromLatin1(listing.route);
            openPage(name, {});
            if (QTest::currentTestFailed())
                return;
            QWidget *page = settledPage();
            QTRY_VERIFY_WITH_TIMEOUT(presentationShown(page), 10000);
            measure(page, name);
            if (listing.modeSwitch) {
                // The other presentation, then back to the first.
                for (int flip = 0; flip < 2; ++flip) {
                    const bool table = tableShown(page);
                    QVERIFY(vlClick(page, QString::fromLatin1(listing.modeSwitch)));
                    QTRY_VERIFY(tableShown(page) != table || !VLPlatformIdentify::isDesktop());
                    QTRY_VERIFY_WITH_TIMEOUT(presentationShown(page), 10000);
                    if (flip == 0)
                        measure(page, name + QStringLiteral("-switched"));
                }
            }
            closeTop();
        }
        const auto told = [](const QMap<int, QStringList> &places) {
            QStringList out;
            for (auto it = places.cbegin(); it != places.cend(); ++it)
                out << QStringLiteral("%1: %2").arg(it.key()).arg(it.value().join(QStringLiteral(", ")));
            return out.join(QStringLiteral("; "));
        };
        QVERIFY2(buttonEnds.size() == 1, qPrintable(QStringLiteral("header buttons end at ") + told(buttonEnds)));
        // One place for the tables' heads and one for the grids' first tiles.
        QMap<QString, QSet<int>> tops;
        int pages = 0;
        for (auto it = firstRows.cbegin(); it != firstRows.cend(); ++it) {
            for (const QString &shown : it.value())
                tops[shown.section(QLatin1Char('('), 1)].insert(it.key());
            pages += int(it.value().size());
        }
        QCOMPARE(pages, presentations);
        QVERIFY2(std::all_of(tops.cbegin(), tops.cend(), [](const QSet<int> &at) { return at.size() == 1; }),
                 qPrintable(QStringLiteral("records begin at ") + told(firstRows)));
    }

    // Cards in a dialog keep the card decoration at every window size, whether the dialog scrolls
    // or not, and after the window of the open dialog is resized: the employee hub's nine section
    // cards, the set-salary hub's eight and the payroll entry cards. Their shadow has room to fade
    // out inside the panel: it never ends in a hard line at the panel's edge.
    void dialogCardsKeepTheirDecoration_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("opened");
        QTest::addColumn<QSize>("resized");
        QTest::newRow("960x1040 light") << false << QSize(960, 1040) << QSize();
        QTest::newRow("960x1040 dark") << true << QSize(960, 1040) << QSize();
        QTest::newRow("1280x800 light") << false << QSize(1280, 800) << QSize();
        QTest::newRow("1280x800 dark") << true << QSize(1280, 800) << QSize();
        // Opened where the dialog scrolls, then given room to show all.
        QTest::newRow("960x500 to 1280x800 light") << false << VLApp::desktopMinimumSize() << QSize(1280, 800);
        QTest::newRow("1280x800 to 960x1040 dark") << true << QSize(1280, 800) << QSize(960, 1040);
    }
    void dialogCardsKeepTheirDecoration()
    {
        QFETCH(bool, dark);
        QFETCH(QSize, opened);
        QFETCH(QSize, resized);
        startApp({Platform::Linux, dark});
        if (QTest::currentTestFailed())
            return;
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        struct Hub {
            const char *profile;
            const char *edit;
            const char *cards;
            int count;
            const char *entries;
        };
        const Hub hubs[] = {
            {"/employees_management/profile", "vlEmployeeProfileEdit", "vlEmployeeSectionCard_", 9, nullptr},
            {"/payroll/setsalary_management/profile", "vlSetSalaryProfileEdit", "vlSetSalaryHubCard_", 8,
             "vlSetSalaryHubCard_employee_salary"},
        };
        for (const Hub &hub : hubs) {
            resizeWindow(opened);
            const QString profile = QString::fromLatin1(hub.profile);
            openEmployeeProfile(profile);
            if (QTest::currentTestFailed())
                return;
            // A dialog and, where there is one, the list of entries it opens.
            QList<QPair<QString, QString>> steps{{QString::fromLatin1(hub.edit), QString::fromLatin1(hub.cards)}};
            if (hub.entries)
                steps.append({QString::fromLatin1(hub.entries), QStringLiteral("vlItemCard_")});
            for (const auto &[button, cards] : std::as_const(steps)) {
                resizeWindow(opened);
                const QString name = tag + QLatin1Char('-') + button;
                openAndCheck(button, name);
                if (QTest::currentTestFailed())
                    return;
                if (resized.isValid())
                    resizeWindow(resized);
                expectCardsDecorated(cards, cards == QLatin1String("vlItemCard_") ? 1 : (hub.count), name);
                if (QTest::currentTestFailed())
                    return;
                VLScreenshot::save(m_app, QStringLiteral("dialog_cards_") + name);
            }
            for (qsizetype i = 0; i < steps.size() + 2; ++i)
                closeTop();
        }
    }

    // The role search dialog at the desktop's window sizes, in English and in German (the longer
    // texts), in both looks: the results in two columns, every name wrapped on at most two lines,
    // broken only between words, "…" only on a word wider than a line and at the end of the second;
    // the demo role "ADMINISTRATOR" whole on one line; the count line whole.
    void roleSearchTilesFitAtEverySize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        const QSize sizes[] = {VLApp::desktopMinimumSize(), QSize(960, 1040), QSize(1024, 768), QSize(1280, 800)};
        for (const QSize &size : sizes) {
            for (const char *language : {"en_US", "de_DE"}) {
                for (const bool dark : {false, true}) {
                    QTest::addRow("%dx%d-%s-%s", size.width(), size.height(), language, dark ? "dark" : "light")
                        << size << QString::fromLatin1(language) << dark;
                }
            }
        }
    }
    void roleSearchTilesFitAtEverySize()
    {
        QFETCH(QSize, window);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        const Look look{Platform::Linux, dark};
        if (!startAfresh(look, language, &addLongRoleNames, window))
            return;
        openPage(QStringLiteral("/roles"), {});
        if (QTest::currentTestFailed())
            return;
        // The roles page shows the demo role's name whole too.
        const auto pageShowsAdministrator = [this] {
            for (VLRecordTileWidget *tile : nav().currentPage()->findChildren<VLRecordTileWidget *>()) {
                auto *title = tile->findChild<VLAutoSizeText *>(QStringLiteral("vlRecordTileTitle"));
                if (tile->isVisible() && tile->shownTitle() == QLatin1String("ADMINISTRATOR"))
                    return title->shownLines() == QStringList{tile->shownTitle()};
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pageShowsAdministrator(), 30000);
        const QString name = QStringLiteral("role_search_") + QString::fromLatin1(QTest::currentDataTag());
        openAndCheck(QStringLiteral("vlRolesSearchButton"), name);
        if (QTest::currentTestFailed())
            return;
        QWidget *dialog = VLDialog::topContent();
        auto *field = dialog->findChild<VLTextFieldWidget *>(QStringLiteral("vlRecordSearchField"));
        QVERIFY(field);
        // "a" is in every name: Administrator, Team Lead, Trainee and the long ones.
        QTest::keyClicks(field->lineEdit(), QStringLiteral("a"));
        auto *roles = VLRegistry::instance().find<VLRolesController>();
        const qsizetype matching = qsizetype(roles->roles().size());
        QCOMPARE(matching, 6);
        const auto tiles = [dialog] {
            QList<VLRecordTileWidget *> shown;
            for (VLRecordTileWidget *tile : dialog->findChildren<VLRecordTileWidget *>()) {
                if (tile->isVisible())
                    shown << tile;
            }
            return shown;
        };
        QTRY_COMPARE_WITH_TIMEOUT(tiles().size(), matching, 30000);
        auto *grid = dialog->findChild<VLGridWidget *>();
        QVERIFY(grid);
        QCOMPARE(grid->shownColumnCount(), 2);
        // What is checked is the dialog as it stands once opened, its tiles laid out in it: however
        // slow the machine, the wait is for that, not for a time.
        QVERIFY(vlWaitForDialogsOpened(30000));
        QSet<int> columns;
        QStringList faults;
        const auto check = [&] {
            faults.clear();
            columns.clear();
            for (VLRecordTileWidget *tile : tiles()) {
                columns.insert(tile->mapTo(dialog, QPoint(0, 0)).x());
                faults << roleTileFaults(tile);
                if (tile->shownTitle() == QLatin1String("ADMINISTRATOR")) {
                    const QStringList lines = tile->findChild<VLAutoSizeText *>(QStringLiteral("vlRecordTileTitle"))->shownLines();
                    if (lines != QStringList{tile->shownTitle()})
                        faults << QStringLiteral("ADMINISTRATOR shows as \"%1\" in a tile %2 wide")
                                      .arg(lines.join(QLatin1Char('|')))
                                      .arg(tile->width());
                }
            }
            return faults.isEmpty() && columns.size() == 2;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(check(), qPrintable(faults.join(QStringLiteral("; "))), 30000);
        QCOMPARE(columns.size(), 2);
        const QStringList layout = layoutFaults(dialog, name);
        QVERIFY2(layout.isEmpty(), qPrintable(layout.join(QStringLiteral("; "))));
        VLScreenshot::save(m_app, name);
        closeTop();
    }

    // The grid cards of the users, employees and set-salary pages at the desktop's window sizes
    // and on the phone, the demo roles renamed as a company may name them: a badge ends before the
    // card's menu anchor, a name too long for it cut at its end with "…", one that fits whole.
    void roleBadgesEndBeforeTheCardMenu_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<QSize>("window");
        QTest::newRow("960x1040") << Look{Platform::Linux, false} << QSize(960, 1040);
        QTest::newRow("smallest dark") << Look{Platform::Linux, true} << VLApp::desktopMinimumSize();
        QTest::newRow("1024x768") << Look{Platform::Linux, false} << QSize(1024, 768);
        QTest::newRow("1280x800 dark") << Look{Platform::Linux, true} << QSize(1280, 800);
        QTest::newRow("phone") << Look{Platform::Android, false} << QSize(412, 860);
    }
    void roleBadgesEndBeforeTheCardMenu()
    {
        QFETCH(Look, look);
        QFETCH(QSize, window);
        if (!startAfresh(look, QString(), &giveTheDemoRolesLongNames, window))
            return;
        struct Grid {
            const char *route;
            const char *modeSwitch;
            const char *card;
            const char *badge;
            const char *menu;
        };
        const Grid grids[] = {
            {"/users_management", "vlUsersViewSwitch", "vlUserGridCard", "vlUserRoleBadge", "vlUserCardMenu"},
            {"/employees_management", "vlEmployeesViewToggle", "vlEmployeeGridCard", "vlEmployeeRoleBadge",
             "vlEmployeeCardMenu"},
            {"/payroll/setsalary_management", "vlSetSalaryViewToggle", "vlSetSalaryGridCard", "vlEmployeeRoleBadge",
             "vlEmployeeCardMenu"},
        };
        for (const Grid &grid : grids) {
            const QString route = QString::fromLatin1(grid.route);
            openPage(route, {});
            if (QTest::currentTestFailed())
                return;
            QWidget *page = settledPage();
            QTRY_VERIFY_WITH_TIMEOUT(presentationShown(page), 10000);
            if (tableShown(page)) {
                QVERIFY(vlClick(page, QString::fromLatin1(grid.modeSwitch)));
                QTRY_VERIFY_WITH_TIMEOUT(!tableShown(page) && presentationShown(page), 10000);
            }
            QStringList faults;
            QSet<QString> names;
            const auto check = [&] {
                faults.clear();
                names.clear();
                for (QWidget *card : page->findChildren<QWidget *>(QString::fromLatin1(grid.card))) {
                    auto *badge = card->findChild<QLabel *>(QString::fromLatin1(grid.badge));
                    QWidget *menu = card->findChild<QWidget *>(QString::fromLatin1(grid.menu));
                    if (!card->isVisible() || !badge || !menu || !badge->isVisible())
                        continue;
                    const QString name = badge->text();
                    names.insert(name);
                    auto *elided = qobject_cast<VLElidedLabel *>(badge);
                    const QString shown = elided ? elided->shownText() : name;
                    const QRect badgeRect(badge->mapTo(m_app, QPoint(0, 0)), badge->size());
                    const QRect menuRect(menu->mapTo(m_app, QPoint(0, 0)), menu->size());
                    const QString where = QStringLiteral("\"%1\" shown as \"%2\" on a badge %3 wide (%4 whole) at %5..%6, the menu at %7..%8")
                                              .arg(name, shown)
                                              .arg(badge->width())
                                              .arg(badge->sizeHint().width())
                                              .arg(badgeRect.left())
                                              .arg(badgeRect.right() + 1)
                                              .arg(menuRect.left())
                                              .arg(menuRect.right() + 1);
                    if (badgeRect.right() >= menuRect.left())
                        faults << where + QStringLiteral(": the badge runs under the menu");
                    const bool whole = badge->width() >= badge->sizeHint().width();
                    if (whole ? shown != name
                              : !(shown.endsWith(QChar(0x2026)) && shown.size() > 1 && name.startsWith(shown.chopped(1))))
                        faults << where + QStringLiteral(": cut without \"…\" at its end");
                }
                // Every role is seen.
                return faults.isEmpty() && names.size() == 3;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(check(), qPrintable(QStringLiteral("%1: %2 roles seen; %3")
                                                              .arg(route)
                                                              .arg(names.size())
                                                              .arg(faults.join(QStringLiteral("; ")))),
                                      10000);
            expectPainted(page, QStringLiteral("role_badges_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()), route));
            if (QTest::currentTestFailed())
                return;
            closeTop();
        }
    }

    // On the phone the user form's role list opens as wide as its longest name needs, up to the
    // window's width, as on the desktop: the long one-word name whole where the window holds it.
    void phoneRoleListIsAsWideAsItsLongestName_data()
    {
        QTest::addColumn<QSize>("window");
        // The phone form's narrowest window.
        QTest::newRow("395x844") << QSize(395, 844);
        QTest::newRow("412x860") << QSize(412, 860);
        QTest::newRow("1280x800") << QSize(1280, 800);
    }
    void phoneRoleListIsAsWideAsItsLongestName()
    {
        QFETCH(QSize, window);
        const Look look{Platform::Android, false};
        if (!startAfresh(look, QString(), &giveTheDemoRolesLongNames, window))
            return;
        openPage(QStringLiteral("/users_management"), {});
        if (QTest::currentTestFailed())
            return;
        settledPage();
        openAndCheck(QStringLiteral("vlUsersAddButton"), QStringLiteral("phone_role_list_form_%1").arg(window.width()));
        if (QTest::currentTestFailed())
            return;
        auto *field = nav().currentPage()->findChild<VLDropDownWidget *>(QStringLiteral("vlUserEditorRole"));
        QVERIFY(field);
        QTRY_COMPARE_WITH_TIMEOUT(field->count(), 3, 10000);
        QVERIFY(vlClick(field));
        QWidget *menu = field->view()->window();
        QTRY_VERIFY(menu->isVisible());
        QAbstractItemView *view = field->view();
        expectPainted(menu, QStringLiteral("phone_role_list_open_%1").arg(window.width()));
        if (QTest::currentTestFailed())
            return;
        const QRect shown(m_app->mapToGlobal(QPoint(0, 0)), m_app->size());
        QVERIFY2(shown.contains(menu->geometry()),
                 qPrintable(QStringLiteral("list at %1,%2 %3x%4").arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
        const QFontMetricsF metrics(view->font());
        // The shadow around the list gives way to the entries: only the list's own frame counts.
        const int around = view->width() - view->viewport()->width();
        for (int row = 0; row < field->count(); ++row) {
            const QString name = field->itemText(row);
            const int needs = int(std::ceil(metrics.horizontalAdvance(name))) + 2 * 12;
            const int has = view->visualRect(view->model()->index(row, 0)).width();
            const bool whole = QFontMetrics(view->font()).elidedText(name, Qt::ElideRight, has - 2 * 12) == name;
            // A name wider than the window is cut in a list as wide as the window.
            const bool fits = needs + around <= shown.width();
            QVERIFY2(fits ? has >= needs && whole : view->width() == shown.width(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 and has %3 in a list %4 wide, in a window %5 wide")
                                    .arg(name).arg(needs).arg(has).arg(menu->width()).arg(shown.width())));
        }
        // The screen's picture: the open list is a window of its own over the application's.
        m_app->screen()
            ->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height())
            .save(QDir(VLScreenshot::directory()).filePath(QStringLiteral("phone_role_list_%1.png").arg(window.width())));
        field->hidePopup();
        closeTop();
        closeTop();
    }

    // The phone's role editor: its trash replaces the editor by the role list at once, and the
    // confirmation stands over that list; after "Cancel" the editor does not come back.
    void phoneRoleEditorTrashAsksOverTheRoleList()
    {
        startApp({Platform::Android, false});
        if (QTest::currentTestFailed())
            return;
        openPage(QStringLiteral("/roles"), {});
        if (QTest::currentTestFailed())
            return;
        auto *roles = VLRegistry::instance().find<VLRolesController>();
        QTRY_VERIFY_WITH_TIMEOUT(roles->roles().size() > 0, 10000);
        const QString uuid = roles->roles()[0].uuid;
        const QStringList below = nav().stackNames();
        openPage(QStringLiteral("/roles/edit-create"), {{QStringLiteral("type"), QStringLiteral("edited")},
                                                        {QStringLiteral("role_uuid"), uuid}});
        if (QTest::currentTestFailed())
            return;
        auto *editor = nav().currentPage()->findChild<VLRoleEditorForm *>();
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isLoading(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!nav().currentPage()->graphicsEffect(), 5000);
        QVERIFY(vlClick(editor->trashButton()));
        QTRY_VERIFY_WITH_TIMEOUT(VLDialog::isOpen(), 10000);
        const QStringList confirming = below + QStringList{QStringLiteral("/roles"), QStringLiteral("dialog")};
        QCOMPARE(nav().stackNames(), confirming);
        QVERIFY(vlWaitForDialogsOpened());
        expectPainted(VLDialog::topContent(), QStringLiteral("phone-role-editor-trash"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(vlClick(VLDialog::topContent(), QStringLiteral("vlDialogCancelButton")));
        QTRY_VERIFY(!VLDialog::isOpen());
        QCOMPARE(nav().stackNames(), below + QStringList(QStringLiteral("/roles")));
        QVERIFY(roles->findShown(uuid));
        closeTop();
    }

    // Lists that could not be loaded when the dashboard opened: "Load Again" on the employee list
    // loads the roles too, so the cards carry their role badges, and the role list shows its
    // roles without a "Load Again" of its own.
    void loadAgainBringsTheRoleBadges()
    {
        launch({Platform::Linux, false});
        if (QTest::currentTestFailed())
            return;
        // Signed in while the server answers; the dashboard then opens while it is down.
        QVERIFY(vlWaitFor(VLRegistry::instance().find<VLAuthController>()->getLogin(
            QString::fromLatin1(vl_demo::kCompany.email), QString::fromLatin1(vl_demo::kCompany.password))));
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        serverDown();
        nav().offAllNamed(QStringLiteral("/dashboard"));
        auto *roles = VLRegistry::instance().find<VLRolesController>();
        QTRY_VERIFY_WITH_TIMEOUT(roles->loadFailed() && !roles->isLoading(), 10000);
        openPage(QStringLiteral("/employees_management"), {});
        if (QTest::currentTestFailed())
            return;
        QWidget *page = nav().currentPage();
        QWidget *loadAgain = page->findChild<QWidget *>(QStringLiteral("vlListLoadAgain"));
        QVERIFY(loadAgain);
        QTRY_VERIFY_WITH_TIMEOUT(loadAgain->isVisible(), 10000);

        VLTestBackend::instance().clearFaults();
        QVERIFY(vlClick(loadAgain));
        QTRY_VERIFY_WITH_TIMEOUT(!page->findChildren<QWidget *>(QStringLiteral("vlEmployeeGridCard")).isEmpty(), 10000);
        const auto badgeShown = [page] {
            for (QLabel *badge : page->findChildren<QLabel *>(QStringLiteral("vlEmployeeRoleBadge"))) {
                if (badge->isVisible() && !badge->text().isEmpty())
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(badgeShown(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!nav().currentPage()->graphicsEffect(), 5000);
        expectPainted(page, QStringLiteral("desktop-employees-after-load-again"));
        if (QTest::currentTestFailed())
            return;

        openPage(QStringLiteral("/roles"), {});
        if (QTest::currentTestFailed())
            return;
        QWidget *failed = nav().currentPage()->findChild<QWidget *>(QStringLiteral("vlListLoadFailed"));
        QVERIFY(!failed || !failed->isVisible());
        QVERIFY(!roles->loadFailed());
        // The next test starts afresh.
        stopApp();
    }

    // The window closes while the role list's load waits for the server and "Load Again" on the
    // employee list waits for that same load: the list goes with the window, and so does every
    // task that waited for it; none keeps running once the server answers.
    void noTaskOutlivesTheWindowThatClosedMidLoad()
    {
        launch({Platform::Linux, false});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(vlWaitFor(VLRegistry::instance().find<VLAuthController>()->getLogin(
            QString::fromLatin1(vl_demo::kCompany.email), QString::fromLatin1(vl_demo::kCompany.password))));
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        VLTestFault refused;
        refused.status = 500;
        refused.operationName = QStringLiteral("getAllUsers");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1000, refused);
        VLTestFault held;
        held.hold = true;
        held.operationName = QStringLiteral("getAllRoles");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, held);
        nav().offAllNamed(QStringLiteral("/dashboard"));
        QTRY_COMPARE_WITH_TIMEOUT(VLTestBackend::instance().heldCount(), 1, 10000);
        openPage(QStringLiteral("/employees_management"), {});
        if (QTest::currentTestFailed())
            return;
        QWidget *loadAgain = nav().currentPage()->findChild<QWidget *>(QStringLiteral("vlListLoadAgain"));
        QVERIFY(loadAgain);
        QTRY_VERIFY_WITH_TIMEOUT(loadAgain->isVisible(), 10000);
        QVERIFY(vlClick(loadAgain));
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedNames().contains(QStringLiteral("list load again")), 10000);

        m_app->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLTestBackend::instance().clearFaults();
        QCOMPARE(VLTestBackend::instance().releaseHeld(), 1);
        QTRY_VERIFY2_WITH_TIMEOUT(vlDetachedRunning() == 0,
                                  qPrintable(QStringLiteral("still running: ") + vlDetachedNames().join(QStringLiteral(", "))),
                                  10000);
        stopApp();
    }
};

QTEST_MAIN(TestE2eApp)
#include "tst_e2e_app.moc"
