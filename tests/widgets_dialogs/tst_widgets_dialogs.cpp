/*
 * Tests the dialog service with its standard dialogs, the snack bar, the picture viewer, the
 * pop-up menu and the static look data (platform choice, icons, text styles, decorations, asset
 * paths) in one Qt Test class. Setup builds a fresh 800x600 window with one page and attaches it
 * to the shared navigator, so whatever VLDialog opens lands on that window. A typical dialog test
 * starts a task, reads the content on top, presses a button or goes back, then waits for the task
 * and compares its value. Platform form, locale, armed answers, snack bar and navigator are
 * process-wide state, which is why cleanup undoes them in a fixed order before the next test.
 */
#include "controllers/vl_theme_controller.h"
#include "language/vl_translator.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "theme/vl_assets.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_images_path.h"
#include "theme/vl_lotties_path.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/dialogs/vl_dialog_view_image.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/dialogs/vl_shell_user_messages.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include "support/vl_click.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "support/vl_widget_test_env.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <rlottie.h>

#include <memory>

namespace {

// Travels through the data tables as int; the test that fetches it casts it back.
enum class DialogKind { Ok, OkCancel, NotPermission };

// Not a coroutine itself: it has no co_await and only hands on the task of the dialog service. The
// dialog is already on top when this returns, so callers read VLDialog::topContent() straight
// away. With an armed answer waiting, no dialog opens and the task comes back ready.
QCoro::Task<QVariant> openDialog(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Ok:
        return VLDialog::showDialog(new VLOkDialogWidget(QStringLiteral("Hello"), QStringLiteral("Saved")));
    case DialogKind::OkCancel:
        return VLDialog::showDialog(new VLOkCancelDialogWidget(
            QStringLiteral("Delete User"), QStringLiteral("Really?"), QStringLiteral("Delete"), QStringLiteral("Cancel")));
    case DialogKind::NotPermission:
        // Leaves the switch for the return below it, so the function gives back a task even for an
        // int cast to no listed kind.
        break;
    }
    return VLDialog::showDialogNotPermission();
}

// The default size is deliberately not square in effect: boxDecorationFromImage() expects 40x20
// back from the decoded bytes and works out its cropping from those numbers.
QImage pngImage(const QColor &color, const QSize &size = QSize(40, 20))
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill has to cover it before anyone reads or
    // saves it.
    image.fill(color);
    return image;
}

// PNG is lossless, so a picture decoded from these bytes can be compared with the exact colour
// that went in.
QByteArray pngBytes(const QColor &color)
{
    QByteArray bytes;
    // The buffer writes into `bytes` and does not own it, so `bytes` is declared first and
    // outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pngImage(color).save(&buffer, "PNG");
    return bytes;
}

// Counts pixels that are painted in any degree: alpha 1 counts as much as alpha 255, only alpha 0
// is left out. Callers use it to tell a drawing from an empty canvas, not to check solid colour.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs the private slots as tests. A slot named like a test with "_data" added fills that
// test's table, and init() and cleanup() run around each row of it, so rows do not share a window.
class TestWidgetsDialogs : public QObject {
    Q_OBJECT

private:
    // Holds the settings file of the run; the folder is deleted together with this object, after
    // cleanupTestCase().
    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;
    // Not owned here: the page built for "/home" owns it. It is set when the route's builder runs
    // inside init() and must not be used after cleanup() has dropped the window.
    QPushButton *m_pageButton = nullptr;
    VLNavigator &nav() { return VLNavigator::instance(); }
    VLThemeController *theme() { return VLRegistry::instance().find<VLThemeController>(); }

    // Finds a dialog's button by object name. The close button is reached through its
    // VLCloseDialogWidget instead, so for that name the content must hold such a widget; for other
    // names the result is null when nothing matches.
    QWidget *buttonOf(QWidget *content, const QString &name)
    {
        if (name == QLatin1String("vlCloseDialogButton"))
            return content->findChild<VLCloseDialogWidget *>()->button();
        return content->findChild<QWidget *>(name);
    }

private slots:
    void initTestCase()
    {
        // Checked first, because the settings path on the next line is built from this folder.
        QVERIFY(m_dir.isValid());
        VLWidgetTestEnv::setUp(m_dir.filePath(QStringLiteral("settings.ini")));
    }

    void cleanupTestCase()
    {
        VLWidgetTestEnv::tearDown();
    }

    // The platform is pinned to Linux before anything is built, so sizes do not depend on the
    // host; tests of other forms override it again themselves. Routes are set before the navigator
    // goes to "/home", since that call needs the entry to build the page.
    void init()
    {
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
        m_window = std::make_unique<QWidget>();
        auto *area = new QStackedWidget(m_window.get());
        m_window->resize(800, 600);
        // Placed by hand without a layout: the area fills the window because the resize comes
        // first and the window keeps that size.
        area->setGeometry(m_window->rect());
        nav().setRoutes({VLRouteEntry{QStringLiteral("/home"), QStringLiteral("Home"),
                                      [this] {
                                          auto *page = new QWidget;
                                          m_pageButton = new QPushButton(QStringLiteral("page"), page);
                                          // The button covers the whole page, so a click that
                                          // slipped past a dialog's barrier at whatever point
                                          // would reach it and be counted.
                                          m_pageButton->setGeometry(0, 0, 800, 600);
                                          return page;
                                      },
                                      nullptr, VLRouteTransition::None}});
        nav().attach(m_window.get(), area);
        nav().offAllNamed(QStringLiteral("/home"));
        m_window->show();
        // Tests send mouse events to the native window handle and read visible regions, and both
        // need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Runs after a failed test too, so a dialog, a snack bar or an armed answer may still be left
    // over at this point.
    void cleanup()
    {
        // An answer still queued here would be given to the first dialog of the next test, which
        // would then never show.
        VLDialog::resetArmedAnswers();
        VLSnackBar::close();
        // Comes before the reset, since the navigator was given raw pointers to the window and its
        // area.
        nav().detach(m_window.get());
        m_window.reset();
        // Objects released with deleteLater() wait for an event loop. Delivering those events now
        // makes them go before the next test builds its own window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without an override the form comes from the environment variable or the host again, as
        // platformOverrideFromTheEnvironment() shows.
        VLPlatformIdentify::setOverride(std::nullopt);
        VLTranslator::setLocale(std::nullopt);
    }

    // --- dialog service and standard dialogs ---

    void resultPerButton_data()
    {
        // An invalid QVariant stands for "no answer". It is a third outcome beside true and false:
        // closing a confirmation is not the same as cancelling it, and a message dialog has
        // nothing to answer with either button.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("confirm gives true") << int(DialogKind::OkCancel) << "vlDialogConfirmButton" << QVariant(true);
        QTest::newRow("cancel gives false") << int(DialogKind::OkCancel) << "vlDialogCancelButton" << QVariant(false);
        QTest::newRow("close on confirmation gives none") << int(DialogKind::OkCancel) << "vlCloseDialogButton" << QVariant();
        QTest::newRow("ok gives none") << int(DialogKind::Ok) << "vlDialogOkButton" << QVariant();
        QTest::newRow("close on message gives none") << int(DialogKind::Ok) << "vlCloseDialogButton" << QVariant();
        QTest::newRow("not allowed: ok") << int(DialogKind::NotPermission) << "vlDialogOkButton" << QVariant();
        QTest::newRow("not allowed: close") << int(DialogKind::NotPermission) << "vlCloseDialogButton" << QVariant();
    }

    void resultPerButton()
    {
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(QVariant, expected);

        auto task = openDialog(DialogKind(kind));
        // A task that is still pending proves that a real dialog is waiting, not that an answer
        // was given at once.
        QVERIFY(!task.isReady());
        QCOMPARE(VLDialog::openCount(), 1);
        QWidget *content = VLDialog::topContent();
        QVERIFY(content);
        QVERIFY(vlClick(buttonOf(content, button)));
        // Closing takes a few turns of the event loop, so the test waits here before it takes the
        // value.
        QTRY_VERIFY(task.isReady());
        // The task is moved into the wait and must not be used afterwards.
        const QVariant result = vlWaitFor(std::move(task));
        // Validity is compared first because an invalid QVariant also reads as false through
        // toBool(): a closed dialog would otherwise pass for a cancelled one.
        QCOMPARE(result.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(result.toBool(), expected.toBool());
        QCOMPARE(VLDialog::openCount(), 0);
        // An open dialog adds a "dialog" entry to the navigator's stack, so this shows that the
        // entry went away together with the dialog.
        QCOMPARE(nav().stackNames(), QStringList{"/home"});
    }

    // Title and message are none of the table's keys: they read as written in every language.
    void notAllowedMessageText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en_US";
        QTest::newRow("German") << "de_DE";
    }

    void notAllowedMessageText()
    {
        QFETCH(QString, language);
        // Set before the dialog is created, so its texts are made under this language; cleanup()
        // removes the setting again.
        VLTranslator::setLocale(VLLocale{language, QString()});
        auto task = VLDialog::showDialogNotPermission();
        auto *dialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Oops"));
        QCOMPARE(dialog->messageText()->text(),
                 QStringLiteral("You are not allowed to do this action. Talk to your superior for this action "
                                "to be released."));
        // Going back closes the dialog without a button, which is enough here because only the
        // texts matter.
        nav().back();
        QTRY_VERIFY(task.isReady());
    }

    // The shell's messages for the layers below the screens: a confirmation answers by its
    // buttons, with stored data filled into the message and never looked up as a key.
    void shellConfirmationAnswersByButton_data()
    {
        QTest::addColumn<QString>("button");
        // The column holds an optional so that closing (no value) stays apart from cancelling
        // (false).
        QTest::addColumn<std::optional<bool>>("expected");
        QTest::newRow("confirm") << "vlDialogConfirmButton" << std::optional<bool>(true);
        QTest::newRow("cancel") << "vlDialogCancelButton" << std::optional<bool>(false);
        QTest::newRow("close") << "vlCloseDialogButton" << std::optional<bool>();
    }

    void shellConfirmationAnswersByButton()
    {
        QFETCH(QString, button);
        QFETCH(std::optional<bool>, expected);
        VLShellUserMessages messages;
        // The name filled in is the same word as the cancel button's text, so a lookup of stored
        // data would have a phrase to find. The placeholder @name becomes that word unchanged,
        // which gives "Delete the role Cancel?".
        auto task = messages.confirm(QStringLiteral("Delete Role"), QStringLiteral("Delete the role @name?"),
                                     {{QStringLiteral("name"), QStringLiteral("Cancel")}}, QStringLiteral("Delete"),
                                     QStringLiteral("Cancel"));
        auto *dialog = qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Delete Role"));
        QCOMPARE(dialog->messageText()->text(), QStringLiteral("Delete the role Cancel?"));
        QCOMPARE(dialog->confirmText(), QStringLiteral("Delete"));
        QCOMPARE(dialog->cancelText(), QStringLiteral("Cancel"));
        QVERIFY(vlClick(buttonOf(dialog, button)));
        QTRY_VERIFY(task.isReady());
        // Comparing the optionals checks presence and value in one step: an empty one does not
        // equal one that holds false.
        QCOMPARE(vlWaitFor(std::move(task)), expected);
        QCOMPARE(VLDialog::openCount(), 0);
    }

    // A message started and not waited for, one that is awaited until closed, and the one
    // "not allowed" message.
    void shellMessagesShowTheOkDialog()
    {
        VLShellUserMessages shell;
        // The calls below go through the base type, so the test covers what a caller sees that
        // holds only a VLUserMessages.
        VLUserMessages &messages = shell;
        messages.showMessage(QStringLiteral("Oops"), QStringLiteral("No mail to the new @typeCreate."),
                             {{QStringLiteral("typeCreate"), QStringLiteral("Client")}});
        auto *dialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Oops"));
        QCOMPARE(dialog->messageText()->text(), QStringLiteral("No mail to the new Client."));
        QVERIFY(vlClick(buttonOf(dialog, QStringLiteral("vlDialogOkButton"))));
        // showMessage() leaves no task to wait for, so the number of open dialogs is the only sign
        // that it has closed.
        QTRY_COMPARE(VLDialog::openCount(), 0);

        auto closing = messages.message(QStringLiteral("Updated App"), QStringLiteral("your app is on the latest version"));
        // The pointer of the first message is stale by now, so the content on top is read anew for
        // each message.
        dialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QVERIFY(dialog);
        // The awaited form must stay pending while its dialog is open; it ends through the close
        // button just as through "Ok".
        QVERIFY(!closing.isReady());
        QVERIFY(vlClick(buttonOf(dialog, QStringLiteral("vlCloseDialogButton"))));
        QTRY_VERIFY(closing.isReady());

        messages.showNotPermission();
        dialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->message(),
                 QStringLiteral("You are not allowed to do this action. Talk to your superior for this action to be "
                                "released."));
        nav().back();
        QTRY_COMPARE(VLDialog::openCount(), 0);
    }

    // The dialog on top must be the only thing that reacts: the page behind gets no click, the
    // dialog does not close, and its own buttons still work afterwards.
    void barrierIgnoresClicks()
    {
        QSignalSpy pageClicks(m_pageButton, &QPushButton::clicked);
        auto task = openDialog(DialogKind::OkCancel);
        // Waits for the opening animation, so the clicks meet the overlay and the content in their
        // final place.
        QVERIFY(vlWaitForDialogsOpened());
        VLDialogOverlay *overlay = VLDialogOverlay::openOverlays().last();
        QCOMPARE(overlay->content(), VLDialog::topContent());
        QCOMPARE(overlay->geometry(), m_window->rect());
        // 97 of 255 is about 38 percent black-out strength, the share of the page's light that the
        // barrier takes when its colour is dark.
        QCOMPARE(VLDialogOverlay::barrierColor().alpha(), 97);

        // Clicks on the dimmed area, delivered as the window system would: at a point of the window.
        for (const QPoint &point : {QPoint(5, 5), QPoint(790, 590), QPoint(400, 20)}) {
            // The 250 px box centred in 800x600 covers roughly x 275 to 525 and y 175 to 425, so
            // the three points lie outside it. The third is level with the box's middle column but
            // far above it. Going through the window handle lets Qt choose the receiving widget,
            // which a click sent to a widget directly would bypass.
            QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, point);
            QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, point);
        }
        // Handles whatever the clicks have queued, so a late close or page click would show in the
        // checks that follow.
        QCoreApplication::processEvents();
        // At least one tap for each of the three points. The exact number is left open, because a
        // double click is made of several presses.
        QVERIFY(overlay->ignoredTaps() >= 3);
        QVERIFY(!task.isReady());
        QCOMPARE(VLDialog::openCount(), 1);
        QCOMPARE(pageClicks.count(), 0);

        QVERIFY(vlClick(VLDialog::topContent(), "vlDialogCancelButton"));
        QTRY_VERIFY(task.isReady());
        QCOMPARE(vlWaitFor(std::move(task)), QVariant(false));
    }

    void backClosesSnackBarFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("confirm") << "vlDialogConfirmButton" << QVariant(true);
        QTest::newRow("cancel") << "vlDialogCancelButton" << QVariant(false);
        QTest::newRow("close") << "vlCloseDialogButton" << QVariant();
    }

    // A tap on a dialog's button asks to go back, and the snack bar takes that request first
    // although the tap was inside the dialog. The answer of the first tap is lost with it, so the
    // user has to press again.
    void backClosesSnackBarFirst()
    {
        QFETCH(QString, button);
        QFETCH(QVariant, expected);
        auto task = openDialog(DialogKind::OkCancel);
        QWidget *content = VLDialog::topContent();
        // One minute is far longer than the test, so the bar can only disappear through the tap
        // and not by its own timer.
        VLSnackBar *bar = VLSnackBar::show(QStringLiteral("Customer ID copied"), QStringLiteral("#CUST1"), 60000);
        QVERIFY(bar);
        QVERIFY(VLSnackBar::isShowing());
        QVERIFY(nav().isSnackBarShowing());

        // First tap: only the snack bar goes.
        QVERIFY(vlClick(buttonOf(content, button)));
        QTRY_VERIFY(!VLSnackBar::isShowing());
        // Gives a dialog close queued by the same tap the chance to happen before the test claims
        // that the dialog stayed.
        QCoreApplication::processEvents();
        QVERIFY(!task.isReady());
        QCOMPARE(VLDialog::openCount(), 1);

        // Second tap: the dialog closes with its value.
        QTRY_VERIFY(!buttonOf(content, button)->property("isBusy").toBool());
        // Pressed only once the button has ended its first tap. A button without an "isBusy"
        // property returns an invalid QVariant, which reads as false, so the wait above ends at
        // once for it.
        QVERIFY(vlClick(buttonOf(content, button)));
        QTRY_VERIFY(task.isReady());
        const QVariant result = vlWaitFor(std::move(task));
        QCOMPARE(result.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(result, expected);
    }

    // Covers both sides of the rule about going back: the bar first leaves on its own timer, and
    // after that going back reaches the dialog.
    void snackBarShowsOverTheWindowAndTimesOut()
    {
        VLSnackBar *bar = VLSnackBar::show(QStringLiteral("Title"), QStringLiteral("Value"), 50);
        QVERIFY(bar);
        QCOMPARE(bar->title(), QStringLiteral("Title"));
        QCOMPARE(bar->message(), QStringLiteral("Value"));
        QVERIFY(bar->width() <= VLSnackBar::maxDesktopWidth);
        // QRect::bottom() is the last row inside the rectangle, so a bar that touches the window's
        // edge still passes while one that reaches below it fails.
        QVERIFY(bar->geometry().bottom() < m_window->height());
        QTRY_VERIFY(!VLSnackBar::isShowing());

        // Without a snack bar, back closes the top dialog.
        auto task = openDialog(DialogKind::Ok);
        // The value handed to back() travels to the dialog's task; a message dialog's caller has
        // no use for it, so only the closing is checked.
        nav().back(QStringLiteral("ignored by the message dialog's caller"));
        QTRY_VERIFY(task.isReady());
        QCOMPARE(VLDialog::openCount(), 0);
    }

    void snackBarWidthPerForm_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("width");
        QTest::newRow("desktop: at most 350") << int(VLPlatformIdentify::Platform::Windows) << 350;
        // 780 is the 800 px window less 20 px. The desktop row meets its limit of 350 instead,
        // since the window is much wider than that.
        QTest::newRow("phone: the window's width") << int(VLPlatformIdentify::Platform::Android) << 780;
    }

    void snackBarWidthPerForm()
    {
        QFETCH(int, platform);
        QFETCH(int, width);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        VLSnackBar *bar = VLSnackBar::show(QStringLiteral("T"), QStringLiteral("M"), 0);
        QVERIFY(bar);
        QCOMPARE(bar->width(), width);
    }

    void sizesPerForm_data()
    {
        // The strip carries the close button and is 25 px wider than the box in both forms: 250
        // and 275 on desktop, 200 and 225 on phones.
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("strip");
        QTest::newRow("linux") << int(VLPlatformIdentify::Platform::Linux) << 250 << 275;
        QTest::newRow("macos") << int(VLPlatformIdentify::Platform::MacOS) << 250 << 275;
        QTest::newRow("android") << int(VLPlatformIdentify::Platform::Android) << 200 << 225;
        QTest::newRow("ios") << int(VLPlatformIdentify::Platform::IOS) << 200 << 225;
    }

    void sizesPerForm()
    {
        QFETCH(int, platform);
        QFETCH(int, box);
        QFETCH(int, strip);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        // The loop opens the dialogs one after the other in the same window, so each one has to be
        // closed before the next turn reads the content on top.
        for (DialogKind kind : {DialogKind::Ok, DialogKind::OkCancel}) {
            auto task = openDialog(kind);
            auto *frame = qobject_cast<VLMessageDialogFrame *>(VLDialog::topContent());
            QVERIFY(frame);
            QCOMPARE(frame->box()->size(), QSize(box, box));
            QCOMPARE(VLMessageDialogFrame::stripWidth(), strip);
            // The close button sits on the box's top right corner.
            const QRect closeRect(frame->closeButton()->button()->mapTo(frame, QPoint(0, 0)),
                                  frame->closeButton()->button()->size());
            // QRect::right() is the last column inside, hence the + 1 further down to get the
            // outer edge. With a box of 250 and a strip of 275, (275 - 250) / 2 is 12 in whole
            // numbers, so the strip starts 12 px left of the box and the button must end 263 px
            // from the box's left edge, 13 px beyond its right side.
            const QRect boxRect = frame->box()->geometry();
            QVERIFY2(qAbs(closeRect.center().y() - boxRect.top()) <= 1, "centred on the top edge");
            QVERIFY2(qAbs(closeRect.center().x() - boxRect.right()) <= 5, "near the right corner");
            // It stands at the right end of a strip `strip` wide centred over the box.
            QCOMPARE(closeRect.right() + 1 - (boxRect.left() - (strip - box) / 2), strip);
            // Centred in the window.
            const QRect shown(frame->mapTo(m_window.get(), QPoint(0, 0)), frame->size());
            // One pixel of tolerance, since an odd difference in size cannot be halved evenly.
            QVERIFY(qAbs(shown.center().x() - m_window->rect().center().x()) <= 1);
            QVERIFY(qAbs(shown.center().y() - m_window->rect().center().y()) <= 1);
            nav().back();
            QTRY_VERIFY(task.isReady());
        }
    }

    void confirmationButtonsShareTheRow()
    {
        auto task = openDialog(DialogKind::OkCancel);
        auto *dialog = qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->cancelButton()->shownText(), QStringLiteral("Cancel"));
        QCOMPARE(dialog->confirmButton()->shownText(), QStringLiteral("Delete"));
        QCOMPARE(dialog->cancelButton()->fillColor(), QColor("#10B759"));
        QCOMPARE(dialog->confirmButton()->fillColor(), QColor("#FF6565"));
        // The two buttons split what the row leaves them; an odd width gives one of them a pixel
        // more.
        QVERIFY(qAbs(dialog->cancelButton()->width() - dialog->confirmButton()->width()) <= 1);
        // The gap between the buttons. With a cancel button covering columns 0 to 99, right() is
        // 99 and a confirm button at 110 gives 110 - 99 - 1 = 10.
        QCOMPARE(dialog->confirmButton()->x() - dialog->cancelButton()->geometry().right() - 1, 10);
        QVERIFY(dialog->cancelButton()->x() < dialog->confirmButton()->x());
        nav().back();
        QTRY_VERIFY(task.isReady());
    }

    void longMessageShrinksThenCuts()
    {
        // Sixty sentences of 45 characters make 2700, far more than the box can show at the
        // smallest size, so both steps are forced: the font shrinks first and the text is cut
        // after that.
        QString message;
        for (int i = 0; i < 60; ++i)
            message += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
        auto task = VLDialog::showDialog(new VLOkDialogWidget(QStringLiteral("Long"), message));
        auto *dialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QVERIFY(dialog);
        VLAutoSizeText *text = dialog->messageText();
        text->grab(); // lay it out as drawn
        // Starting from the style's 14, the text stops shrinking at 12; what still does not fit is
        // cut.
        QCOMPARE(text->effectiveFontSize(), 12.0);
        QVERIFY(text->isElided());
        QVERIFY(text->shownLines().size() <= 5);

        // A short message keeps the style's size (14).
        auto task2 = VLDialog::showDialog(new VLOkDialogWidget(QStringLiteral("Short"), QStringLiteral("Saved")));
        auto *shortDialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        // grab() makes this text lay itself out too, so the size read next is the one used for
        // drawing.
        shortDialog->messageText()->grab();
        QCOMPARE(shortDialog->messageText()->effectiveFontSize(), 14.0);
        QVERIFY(!shortDialog->messageText()->isElided());
        // The short dialog was opened on top of the long one and both are still open, so it takes
        // two steps back to end both tasks.
        nav().back();
        nav().back();
        QTRY_VERIFY(task.isReady() && task2.isReady());
    }

    // Each dialog keeps its own task: answering the inner one must neither end the outer task nor
    // pass its value on to it.
    void stackedDialogsCloseTopFirst()
    {
        auto outer = openDialog(DialogKind::OkCancel);
        QWidget *outerContent = VLDialog::topContent();
        auto inner = openDialog(DialogKind::OkCancel);
        QWidget *innerContent = VLDialog::topContent();
        QVERIFY(innerContent != outerContent);
        QCOMPARE(VLDialog::openCount(), 2);
        // The stack reads from bottom to top, with one entry for each open dialog.
        QCOMPARE(nav().stackNames(), (QStringList{"/home", "dialog", "dialog"}));

        QVERIFY(vlClick(innerContent, "vlDialogConfirmButton"));
        QTRY_VERIFY(inner.isReady());
        QVERIFY(!outer.isReady());
        QCOMPARE(vlWaitFor(std::move(inner)), QVariant(true));
        // The same widget is back on top, not a rebuilt one, so whatever was entered in the outer
        // dialog would still be there.
        QCOMPARE(VLDialog::topContent(), outerContent);

        QVERIFY(vlClick(outerContent, "vlDialogCancelButton"));
        QTRY_VERIFY(outer.isReady());
        QCOMPARE(vlWaitFor(std::move(outer)), QVariant(false));
    }

    void keyboardFocusStaysInTheDialog()
    {
        auto task = openDialog(DialogKind::OkCancel);
        QWidget *content = VLDialog::topContent();
        // Asks for focus behind the dialog on purpose; the dialog has to take it back or refuse
        // it.
        m_pageButton->setFocus();
        QCoreApplication::processEvents();
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY(focused != m_pageButton);
        // Focus may rest on the content's parent itself, when no field has it, or on something
        // below it.
        QVERIFY(content->parentWidget() == focused || content->parentWidget()->isAncestorOf(focused));
        nav().back();
        QTRY_VERIFY(task.isReady());
    }

    // The dialog grows out of its centre; content that changes its size meanwhile (a form that
    // has loaded) is whole and unclipped once the opening ends.
    void openingEndsWithTheWholeContent()
    {
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        layout->addWidget(new QLabel(QStringLiteral("first")));
        auto task = VLDialog::showDialog(content);
        VLDialogOverlay *overlay = VLDialogOverlay::openOverlays().last();
        // The test needs the opening still running, because the late label has to arrive in the
        // middle of it.
        QVERIFY(overlay->isOpening());
        QTRY_VERIFY(content->visibleRegion().boundingRect().width() > 1);
        // A visible part narrower than the content shows that the opening clips it at this moment.
        QVERIFY(content->visibleRegion().boundingRect().width() < content->width());

        auto *late = new QLabel(QStringLiteral("a much longer line that arrives while the dialog opens"));
        layout->addWidget(late);
        QVERIFY(vlWaitForDialogsOpened());
        QCoreApplication::processEvents();
        // The content must have been resized for the label that came late; keeping the size
        // measured at the start would cut it off.
        QCOMPARE(content->size(), content->sizeHint());
        // A visible region equal to the full rectangle means that no clipping from the animation
        // is left behind.
        QCOMPARE(content->visibleRegion(), QRegion(content->rect()));
        QCOMPARE(late->visibleRegion(), QRegion(late->rect()));
        const QRect place(content->mapTo(overlay, QPoint(0, 0)), content->size());
        QVERIFY(overlay->rect().contains(place));
        nav().back();
        QTRY_VERIFY(task.isReady());
    }

    // Answers are used up in the order they were armed, one for each dialog. The first gives true
    // and looks at the content, the second gives no value, and the third dialog finds none left
    // and really opens.
    void armedAnswerSkipsTheDialog()
    {
        QString seenTitle;
        // The callback receives the dialog that would have been shown, so a test can check its
        // texts although it never appears.
        VLDialog::armNextAnswer(true, [&](QWidget *content) {
            if (auto *dialog = qobject_cast<VLOkCancelDialogWidget *>(content))
                seenTitle = dialog->title();
        });
        VLDialog::armNextAnswer(QVariant());
        QCOMPARE(VLDialog::armedAnswerCount(), 2);

        auto first = openDialog(DialogKind::OkCancel);
        // Ready without a turn of the event loop: nothing opens, so there is nothing to wait for.
        QVERIFY(first.isReady());
        QCOMPARE(vlWaitFor(std::move(first)), QVariant(true));
        QCOMPARE(seenTitle, QStringLiteral("Delete User"));
        auto second = openDialog(DialogKind::OkCancel);
        QVERIFY(second.isReady());
        QVERIFY(!vlWaitFor(std::move(second)).isValid());
        QCOMPARE(VLDialog::openCount(), 0);

        // Without an armed answer the real dialog shows.
        auto real = openDialog(DialogKind::Ok);
        QVERIFY(!real.isReady());
        QCOMPARE(VLDialog::openCount(), 1);
        nav().back();
        QTRY_VERIFY(real.isReady());
    }

    // The dialog stays open while the theme changes, so this checks that its colours follow the
    // switch and are not fixed when it is built.
    void dialogFollowsTheDarkLook()
    {
        auto task = openDialog(DialogKind::Ok);
        auto *dialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QCOMPARE(dialog->box()->decoration().color, std::optional<QColor>(QColor("#FFFFFF")));
        QCOMPARE(dialog->titleLabel()->palette().color(QPalette::WindowText), QColor("#000000"));

        vlWaitFor(theme()->toggleThemeMode());
        QVERIFY(theme()->isDark());
        QCOMPARE(dialog->box()->decoration().color, std::optional<QColor>(QColor("#333333")));
        QCOMPARE(dialog->titleLabel()->palette().color(QPalette::WindowText), QColor("#FFFFFF"));
        QCOMPARE(dialog->messageText()->color(), QColor("#FFFFFF"));

        // The theme controller is shared by the tests, and neither init() nor cleanup() resets it,
        // so the light look the other tests start from is brought back here.
        vlWaitFor(theme()->toggleThemeMode());
        QVERIFY(!theme()->isDark());
        nav().back();
        QTRY_VERIFY(task.isReady());
    }

    // --- picture viewer ---

    void viewerPrefersBytes()
    {
        const QByteArray red = pngBytes(Qt::red);
        const QString blue = QString::fromLatin1(pngBytes(Qt::blue).toBase64());
        // Three sources at once: a web address, a blue picture as base64 and red bytes. Red in the
        // result shows that the bytes win over both others.
        VLDialogViewImageWidget both(QStringLiteral("http://127.0.0.1:9/never.png"), blue, red);
        QCOMPARE(both.findChild<QWidget *>("vlDialogViewImagePicture")->size(), QSize(600, 600));
        QCOMPARE(both.findChild<QWidget *>("vlDialogViewImagePanel")->size(), QSize(615, 615));
        // The 650 px frame holds the 615 px panel with the 600 px picture, and the widget adds the
        // pad for the close button's shadow on all four sides.
        QCOMPARE(both.size(), QSize(650, 650) + 2 * QSize(VLCloseDialogWidget::shadowPad, VLCloseDialogWidget::shadowPad));
        QCOMPARE(both.picture().pixelColor(1, 1), QColor(Qt::red));

        // With no bytes given, the base64 text is the next source.
        VLDialogViewImageWidget local(std::nullopt, blue);
        QCOMPARE(local.picture().pixelColor(1, 1), QColor(Qt::blue));

        VLDialogViewImageWidget none;
        QVERIFY(none.picture().isNull());

        // Bytes that are no picture and base64 that is broken leave the box plain, silently.
        VLDialogViewImageWidget garbage(std::nullopt, std::nullopt, QByteArray("not a picture"));
        QVERIFY(garbage.picture().isNull());
        VLDialogViewImageWidget broken(std::nullopt, QStringLiteral("%%%not base64%%%"));
        QVERIFY(broken.picture().isNull());

        // The close button sits in the top left corner of the 650 frame.
        both.show();
        // Positions are read only after the widget is on screen, when its children have been laid
        // out.
        QVERIFY(QTest::qWaitForWindowExposed(&both));
        auto *close = both.findChild<VLCloseDialogWidget *>()->button();
        const int pad = VLCloseDialogWidget::shadowPad;
        QCOMPARE(close->mapTo(&both, QPoint(0, 0)), QPoint(pad, pad));
    }

    void viewerLoadsAWebAddress()
    {
        VLTestBackend &backend = VLTestBackend::instance();
        // The viewer needs a server to load from, so the test is skipped and not failed where the
        // backend cannot start.
        if (!backend.ensureStarted())
            QSKIP(qPrintable(QStringLiteral("local backend unavailable: ") + backend.errorString()));
        backend.reset();
        const QString folder = backend.storageRoot() + QStringLiteral("/viewer");
        QVERIFY(QDir().mkpath(folder));
        // The file is put straight into the backend's storage folder; the folder "viewer" below
        // the storage root is served under "/files/viewer".
        QFile file(folder + QStringLiteral("/green.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(Qt::green));
        // Closing writes out what is still buffered. Left open, the server could hand out a
        // partial picture.
        file.close();

        VLDialogViewImageWidget viewer(backend.httpUrl(QStringLiteral("/files/viewer/green.png")).toString());
        // The picture arrives over the network after the constructor has returned, so the test
        // polls for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!viewer.picture().isNull(), 10000);
        QCOMPARE(viewer.picture().pixelColor(1, 1), QColor(Qt::green));

        // Only web addresses: a file address from stored data shows nothing.
        VLDialogViewImageWidget local(QUrl::fromLocalFile(file.fileName()).toString());
        // Proves that no picture arrives: the address is refused at once, a moment covers anything queued.
        QTest::qWait(50);
        QVERIFY(local.picture().isNull());
    }

    void boxDecorationFromImage()
    {
        const QByteArray bytes = pngBytes(Qt::red);
        const VLBoxDecoration none = getBoxDecorationFromImage(Qt::white, std::nullopt, std::nullopt, std::nullopt);
        // Without a picture source the whole decoration is empty: the white passed in is dropped
        // too, not painted alone.
        QVERIFY(none.isEmpty());
        const VLBoxDecoration withBytes = getBoxDecorationFromImage(Qt::white, std::nullopt, bytes, std::nullopt);
        QCOMPARE(withBytes.color, std::optional<QColor>(QColor(Qt::white)));
        // The decoration keeps the picture in its own size; cropping is worked out for the box
        // when needed. To cover 100x100, the larger of 100/40 and 100/20 sets the scale, which is
        // 5. That leaves 100/5 = 20 px of the source each way, starting at (40 - 20) / 2 = 10.
        QCOMPARE(withBytes.image.size(), QSize(40, 20));
        // Covered: a 40x20 picture in a square box shows its middle 20x20.
        QCOMPARE(VLBoxDecoration::coverSourceRect(QSizeF(40, 20), QSizeF(100, 100)), QRectF(10, 0, 20, 20));
    }

    // --- pop-up menu ---

    void popUpMenuOpensRunsAndHides()
    {
        QStringList log;
        // Declared ahead of the menu because the first action captures this variable by reference.
        // It runs only on a click, when the pointer has long been set.
        VLPopUpDialogWidget *popup = nullptr;
        auto *anchor = new QLabel(QStringLiteral("anchor"));
        anchor->setFixedSize(40, 40);
        // The first action logs whether the menu is still showing: "change:0" means it was hidden
        // before the action ran, "change:1" would mean it was still open.
        popup = new VLPopUpDialogWidget(
            anchor, 152,
            {VLPopupMenuItemModel{QStringLiteral("Change photo"), VLIconsSVG::vlPencilIcon, VLPaletteRole::blue,
                                  VLPaletteRole::blue, [&] { log << QStringLiteral("change:%1").arg(popup->isMenuShown()); }},
             VLPopupMenuItemModel{QStringLiteral("Delete Photo"), VLIconsSVG::vlTrashIcon, VLPaletteRole::red,
                                  VLPaletteRole::red, [&] { log << QStringLiteral("delete"); }}},
            nav().currentPage());
        popup->move(100, 100);
        popup->show();
        QVERIFY(!popup->isMenuShown());

        QVERIFY(vlClick(anchor));
        QVERIFY(popup->isMenuShown());
        QWidget *box = popup->menuBox();
        // The entries fit, so the width asked for is kept. The position below is in window
        // coordinates: with the menu's widget at y 100 and an anchor 40 px high, the box starts at
        // 100 + 40 + 5 + 10 = 155.
        QCOMPARE(popup->menuRect().width(), 152);
        // Below the anchor, 5 + the arrow away.
        QCOMPARE(popup->menuRect().y(), popup->mapTo(m_window.get(), QPoint(0, 0)).y() + 40 + 5 + 10);

        QWidget *first = box->findChild<QWidget *>(QStringLiteral("vlPopupMenuItem_0"));
        QVERIFY(first);
        QCOMPARE(box->findChild<QLabel *>()->text(), QStringLiteral("Change photo"));
        QVERIFY(vlClick(first));
        QCOMPARE(log, QStringList{"change:0"}); // hidden before the action ran
        QVERIFY(!popup->isMenuShown());

        // A press outside the menu hides it and runs nothing.
        QVERIFY(vlClick(anchor));
        QVERIFY(popup->isMenuShown());
        // Sent to the window and not to a widget, at a point well above the box, which starts at y
        // 155.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(700, 20));
        QTRY_VERIFY(!popup->isMenuShown());
        // The one entry is still that of the first click, so dismissing the menu has run no
        // action.
        QCOMPARE(log.size(), 1);
    }

    // An entry whose text is longer than the menu's width (a longer language) widens the menu: its
    // text shows whole inside the menu, not cut at the menu's edge.
    void popUpMenuIsAsWideAsItsWidestEntry()
    {
        auto *anchor = new QLabel(QStringLiteral("anchor"));
        anchor->setFixedSize(40, 40);
        // Chosen to need more than the 152 px asked for, so that width has to act as a minimum and
        // not as a fixed size.
        const QString text = QStringLiteral("Mitarbeiterstammdaten bearbeiten");
        auto *popup = new VLPopUpDialogWidget(anchor, 152,
                                              {VLPopupMenuItemModel{text, VLIconsSVG::vlPencilIcon, VLPaletteRole::blue,
                                                                    VLPaletteRole::blue, [] {}}},
                                              nav().currentPage());
        popup->move(100, 100);
        popup->show();
        QVERIFY(vlClick(anchor));
        QVERIFY(popup->isMenuShown());
        QWidget *box = popup->menuBox();
        auto *label = box->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCoreApplication::processEvents();
        // A label narrower than its size hint would cut its text, so this is the check that the
        // text is whole; the next one is that it lies inside the menu.
        QVERIFY2(label->width() >= label->sizeHint().width(),
                 qPrintable(QStringLiteral("the text needs %1 and has %2").arg(label->sizeHint().width()).arg(label->width())));
        const QRect shown(label->mapTo(m_window.get(), QPoint(0, 0)), label->size());
        QVERIFY2(popup->menuRect().contains(shown),
                 qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(shown), QDebug::toString(popup->menuRect()))));
        QVERIFY(popup->menuRect().width() > 152);
        popup->hideMenu();
    }

    // A menu without entries still switches between shown and hidden, so callers need no special
    // case; it merely takes up no room.
    void popUpMenuWithoutItemsIsEmpty()
    {
        auto *anchor = new QLabel(QStringLiteral("anchor"));
        auto *popup = new VLPopUpDialogWidget(anchor, 152, {}, nav().currentPage());
        popup->show();
        QVERIFY(vlClick(anchor));
        QVERIFY(popup->isMenuShown());
        QVERIFY(popup->menuRect().isEmpty());
        popup->hideMenu();
        QVERIFY(!popup->isMenuShown());
    }

    // --- platform test ---

    void platformIdentify_data()
    {
        QTest::addColumn<int>("platform");
        // Three states in one int: "none" is kept apart from "no" because an unknown platform is
        // neither desktop nor phone.
        QTest::addColumn<int>("expected"); // 1 true, 0 false, -1 none
        QTest::newRow("android") << int(VLPlatformIdentify::Platform::Android) << 0;
        QTest::newRow("ios") << int(VLPlatformIdentify::Platform::IOS) << 0;
        QTest::newRow("macos") << int(VLPlatformIdentify::Platform::MacOS) << 1;
        QTest::newRow("windows") << int(VLPlatformIdentify::Platform::Windows) << 1;
        QTest::newRow("linux") << int(VLPlatformIdentify::Platform::Linux) << 1;
        QTest::newRow("other") << int(VLPlatformIdentify::Platform::Other) << -1;
    }

    void platformIdentify()
    {
        QFETCH(int, platform);
        QFETCH(int, expected);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        const std::optional<bool> desktop = VLPlatformIdentify::getIsDesktop();
        // An expected value of -1 demands an empty optional; 0 and 1 demand one that holds a
        // value.
        QCOMPARE(desktop.has_value(), expected >= 0);
        if (desktop)
            QCOMPARE(*desktop, expected == 1);
        // The plain form has no third state: for an unknown platform it answers false, the same as
        // for a phone.
        QCOMPARE(VLPlatformIdentify::isDesktop(), expected == 1);
    }

    void platformOverrideFromTheEnvironment()
    {
        // init() has set an override, and that would win over the variable, so it has to go first.
        VLPlatformIdentify::setOverride(std::nullopt);
        qputenv("VL_PLATFORM", "iOS");
        QCOMPARE(VLPlatformIdentify::current(), VLPlatformIdentify::Platform::IOS);
        QCOMPARE(VLPlatformIdentify::getIsDesktop(), std::optional<bool>(false));
        // The setter wins over the variable.
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Windows);
        QCOMPARE(VLPlatformIdentify::getIsDesktop(), std::optional<bool>(true));
        VLPlatformIdentify::setOverride(std::nullopt);
        qputenv("VL_PLATFORM", "plan9");
        // A name that matches no platform is ignored and the host decides, as if the variable were
        // not set.
        QCOMPARE(VLPlatformIdentify::current(), VLPlatformIdentify::hostPlatform());
        // The environment belongs to the whole process, so the variable is removed before the last
        // check and before later tests read it.
        qunsetenv("VL_PLATFORM");
        // This machine is Linux: desktop.
        QCOMPARE(VLPlatformIdentify::getIsDesktop(), std::optional<bool>(true));
    }

    // --- palette, text styles, icons and asset paths ---

    void everyIconLoads()
    {
        const QStringList icons = VLIconsSVG::all();
        // The number is fixed on purpose: adding or removing an icon has to be matched here. The
        // set on the next line has the same size only when no path is listed twice.
        QCOMPARE(icons.size(), 34);
        QCOMPARE(QSet<QString>(icons.begin(), icons.end()).size(), 34);
        for (const QString &path : icons) {
            QVERIFY2(path.startsWith(QLatin1String("assets/svg/icons/vl_")) && path.endsWith(QLatin1String(".svg")),
                     qPrintable(path));
            QVERIFY2(VLAssets::exists(path), qPrintable(path));
            QSvgRenderer renderer(VLAssets::resourcePath(path));
            QVERIFY2(renderer.isValid(), qPrintable(path));
            // A common 24x24 view box lets the icons share one drawing size without looking
            // uneven.
            QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 24, 24));
            const QImage tinted = VLIconsSVG::render(path, QSize(48, 48), QColor("#FF6565")).toImage();
            // More than 40 of the 48 x 48 = 2304 pixels must be painted, enough to tell a thin
            // icon from a blank one.
            QVERIFY2(opaquePixels(tinted) > 40, qPrintable(path));
            // One colour only: every painted pixel is the tint.
            for (int y = 0; y < tinted.height(); ++y)
                for (int x = 0; x < tinted.width(); ++x) {
                    const QRgb px = tinted.pixel(x, y);
                    // Half-transparent edge pixels are left out, since rounding in premultiplied
                    // form can shift their colour slightly.
                    if (qAlpha(px) == 255)
                        QCOMPARE(QColor(px), QColor("#FF6565"));
                }
        }
        QCOMPARE(VLIconsSVG::vlShoppingCardIcon, QStringLiteral("assets/svg/icons/vl_shopping_cart_icon.svg"));
        // An unknown path gives a null picture and no failure.
        QVERIFY(VLIconsSVG::render(QStringLiteral("assets/svg/icons/missing.svg"), QSize(24, 24)).isNull());
    }

    void logosDecode_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("logo1") << VLImagesPath::logo1;
        QTest::newRow("logo2") << VLImagesPath::logo2;
    }

    void logosDecode()
    {
        QFETCH(QString, path);
        QVERIFY(path.startsWith(QLatin1String("assets/png/logo/")));
        QImage image;
        // The format is named, so data of another kind fails here and is not recognised by its
        // content.
        QVERIFY(image.loadFromData(VLAssets::read(path), "PNG"));
        QVERIFY(image.width() >= 100 && image.height() >= 100);
        // At least a tenth of the area must be painted: a 100x100 logo needs more than 1000
        // pixels.
        QVERIFY(opaquePixels(image) > image.width() * image.height() / 10);
    }

    void animationsParseAndHaveFrames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("load") << VLLottiesPath::load;
        QTest::newRow("loginDesktop") << VLLottiesPath::loginDesktop;
    }

    void animationsParseAndHaveFrames()
    {
        QFETCH(QString, path);
        QVERIFY(path.startsWith(QLatin1String("assets/lotties/")));
        const QByteArray json = VLAssets::read(path);
        QVERIFY(!json.isEmpty());
        // The path serves as the library's cache key, and the last argument turns its cache off,
        // so the data is parsed anew.
        auto animation = rlottie::Animation::loadFromData(json.toStdString(), path.toStdString(), "", false);
        QVERIFY(animation);
        // More than ten frames also makes the later frame, a third of the way in, number 3 or
        // higher and so different from frame 0.
        QVERIFY(animation->totalFrame() > 10);
        QVERIFY(animation->frameRate() > 0);
        size_t w = 0, h = 0;
        animation->size(w, h);
        QVERIFY(w > 0 && h > 0);
        // Frames differ: it moves.
        QImage first(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
        // rlottie writes premultiplied ARGB pixels, which is exactly this format, so no conversion
        // is needed.
        QImage middle(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
        for (auto [image, frame] : {std::pair{&first, size_t(0)}, std::pair{&middle, animation->totalFrame() / 3}}) {
            // Clears the uninitialised memory first; leftover pixels would spoil both the count
            // and the comparison.
            image->fill(Qt::transparent);
            // The surface only borrows the image's memory, so the image has to outlive it. The row
            // length is passed in bytes, since a QImage may pad its rows.
            rlottie::Surface surface(reinterpret_cast<uint32_t *>(image->bits()), w, h, size_t(image->bytesPerLine()));
            animation->renderSync(frame, surface);
            QVERIFY(opaquePixels(*image) > 100);
        }
        QVERIFY(first != middle);
    }

    void assetPathsAreOnlyBundledAssets_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("icon") << VLIconsSVG::vlPlusIcon << true;
        // Starts with the accepted folder and then leaves it, so a check of the beginning alone
        // would let it through.
        QTest::newRow("climbing out") << "assets/../../etc/passwd" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("file url") << "file:///etc/passwd" << false;
        QTest::newRow("qrc url") << "qrc:/assets/png/logo/logo1.png" << false;
        // Even a bundled file is refused when written as a resource or qrc address: callers pass
        // the relative form, and the prefix is added by VLAssets.
        QTest::newRow("resource") << ":/assets/png/logo/logo1.png" << false;
    }

    void assetPathsAreOnlyBundledAssets()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        // A refused path gives an empty result from both calls, so callers can test for emptiness
        // and need no error handling.
        QCOMPARE(!VLAssets::resourcePath(path).isEmpty(), accepted);
        QCOMPARE(!VLAssets::read(path).isEmpty(), accepted);
    }

    void textStyles_data()
    {
        QTest::addColumn<QFont>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("mobileH5Bold") << VLTextStyle::mobileH5Bold() << 8 << true;
        QTest::newRow("smallText") << VLTextStyle::smallText() << 12 << false;
        QTest::newRow("mobileH4Regular") << VLTextStyle::mobileH4Regular() << 12 << false;
        QTest::newRow("smallTextBold") << VLTextStyle::smallTextBold() << 12 << true;
        QTest::newRow("mobileH4Bold") << VLTextStyle::mobileH4Bold() << 12 << true;
        QTest::newRow("mobileH4Caps") << VLTextStyle::mobileH4Caps() << 12 << true;
        QTest::newRow("textRegular") << VLTextStyle::textRegular() << 14 << false;
        QTest::newRow("mobileH3Regular") << VLTextStyle::mobileH3Regular() << 14 << false;
        QTest::newRow("textRegularBold") << VLTextStyle::textRegularBold() << 14 << true;
        QTest::newRow("mobileH3Bold") << VLTextStyle::mobileH3Bold() << 14 << true;
        QTest::newRow("mobileH3Caps") << VLTextStyle::mobileH3Caps() << 14 << true;
        QTest::newRow("mobileH2Regular") << VLTextStyle::mobileH2Regular() << 16 << false;
        QTest::newRow("mobileH2Bold") << VLTextStyle::mobileH2Bold() << 16 << true;
        QTest::newRow("mobileH1Regular") << VLTextStyle::mobileH1Regular() << 18 << false;
        QTest::newRow("nunitoSansBoldH1") << VLTextStyle::nunitoSansBoldH1() << 18 << true;
        QTest::newRow("mobileH1Bold") << VLTextStyle::mobileH1Bold() << 18 << true;
    }

    void textStyles()
    {
        QFETCH(QFont, style);
        QFETCH(int, size);
        QFETCH(bool, bold);
        // Sizes are set in pixels. A font sized in points would return -1 here and would change
        // with the screen's density.
        QCOMPARE(style.pixelSize(), size);
        QCOMPARE(style.weight(), bold ? QFont::Bold : QFont::Normal);
        // This is the family asked for, which holds even where the font is not installed;
        // bundledFontIsUsedWhenInstalled() checks the one really used.
        QCOMPARE(style.families().value(0), QStringLiteral("Nunito Sans"));
        // No style changes the letter case, the Caps styles included.
        QCOMPARE(style.capitalization(), QFont::MixedCase);
    }

    void bundledFontIsUsedWhenInstalled()
    {
        const QString ttf = QStringLiteral(VELMORA_SOURCE_DIR)
                            + QStringLiteral("/assets/fonts/node_modules/@expo-google-fonts/nunito-sans/400Regular/"
                                             "NunitoSans_400Regular.ttf");
        if (!QFile::exists(ttf))
            QSKIP("the font package is not installed (scripts/setup.sh installs it)");
        QVERIFY(VLTextStyle::loadFont());
        // QFontInfo reports the font the system has matched, while QFont only repeats the request
        // and would pass with a substitute.
        QCOMPARE(QFontInfo(VLTextStyle::mobileH3Bold()).family(), QStringLiteral("Nunito Sans"));
        QVERIFY(QFontInfo(VLTextStyle::mobileH3Bold()).bold());
    }

    void shadowGridDefaults()
    {
        const VLBoxDecoration plain = VLDefaultBoxDecorations::shadowGrid();
        // No fill unless the caller gives a colour, so the shadow can be put under a widget that
        // paints its own background.
        QVERIFY(!plain.color);
        QCOMPARE(plain.shape, VLBoxShape::rectangle);
        QCOMPARE(plain.borderRadius, std::optional<qreal>(8));
        QCOMPARE(plain.boxShadow.size(), 1);
        const VLBoxShadow shadow = plain.boxShadow.first();
        // Black with alpha 0x19, which is 25 of 255 or about 10 percent.
        QCOMPARE(shadow.color.rgba(), 0x19000000u);
        QCOMPARE(shadow.offset, QPointF(-3, 4));
        QCOMPARE(shadow.blurRadius, 15.0);
        QCOMPARE(shadow.spreadRadius, 2.0);

        const VLBoxDecoration circle =
            VLDefaultBoxDecorations::shadowGrid({.borderRadius = 20, .boxShape = VLBoxShape::circle});
        QCOMPARE(circle.shape, VLBoxShape::circle);
        // A radius of 20 was passed, but a circle has no corners, so the value is dropped.
        QVERIFY(!circle.borderRadius);
        QCOMPARE(circle.boxShadow.size(), 1);

        const VLBoxDecoration filled = VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = Qt::white});
        QCOMPARE(filled.color, std::optional<QColor>(QColor(Qt::white)));
        QCOMPARE(filled.borderRadius, std::optional<qreal>(10));
    }

    void shadowFallsLeftAndDown()
    {
        VLDecoratedBox box(VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = Qt::white}));
        // Keeps the shadow inside the widget's own area; without the reserved room it would be
        // clipped and could not be found in the image.
        box.setReserveShadowSpace(true);
        const QMarginsF extent = box.decoration().shadowExtent();
        // The shadow is moved by (-3, 4), so it needs more room on the left and at the bottom than
        // on the opposite sides.
        QVERIFY(extent.left() > extent.right());
        QVERIFY(extent.bottom() > extent.top());
        box.resize(200, 150);
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Only children are drawn along, not the window's background, so pixels outside the box
        // hold nothing but the shadow.
        box.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRectF inner = box.boxRect();
        // Inside: the white fill. Just left of and below the box: soft, faint shadow.
        QCOMPARE(image.pixelColor(inner.center().toPoint()), QColor(Qt::white));
        // Both samples lie 3 px outside a corner, on opposite sides of the box. The shift to the
        // left and down must make this one the stronger of the two.
        const int belowLeft = qAlpha(image.pixel(int(inner.left()) - 3, int(inner.bottom()) + 3));
        const int aboveRight = qAlpha(image.pixel(int(inner.right()) + 3, int(inner.top()) - 3));
        // The shadow's colour has alpha 25 at full strength, so a value of 40 or more would mean
        // that the sample hit the box itself.
        QVERIFY(belowLeft > 0 && belowLeft < 40);
        QVERIFY(belowLeft > aboveRight);
    }

    // A tall box's shadow is drawn in bands, and an opaque box's without the part it hides: the
    // picture is the same as one shadow drawn whole under the box, with no seam where bands meet.
    void aTallShadowDrawnInPartsLooksWhole_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("circle");
        QTest::newRow("card") << 1.0 << QRectF(20, 20, 160, 330) << false;
        // Edges between pixels are the hard case: bands and cut-outs that are rounded differently
        // would show as lines.
        QTest::newRow("off the pixel grid") << 1.0 << QRectF(20.5, 19.25, 161, 301) << false;
        QTest::newRow("high density") << 2.0 << QRectF(20, 20, 160, 330) << false;
        QTest::newRow("circle") << 1.0 << QRectF(20, 20, 200, 200) << true;
    }
    void aTallShadowDrawnInPartsLooksWhole()
    {
        QFETCH(qreal, dpr);
        QFETCH(QRectF, rect);
        QFETCH(bool, circle);
        const VLBoxShape shape = circle ? VLBoxShape::circle : VLBoxShape::rectangle;
        const VLBoxDecoration opaque =
            VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .boxShape = shape, .color = QColor(Qt::white)});
        VLBoxDecoration shadowOnly = opaque;
        // With no fill there is nothing to hide the shadow, so this decoration paints the part
        // under the box as well.
        shadowOnly.color.reset();
        const auto canvas = [dpr] {
            // The image has dpr times as many pixels each way, while the painter goes on working
            // in the same 240x400 units.
            QImage image(QSize(240, 400) * dpr, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::transparent);
            return image;
        };
        QImage parts = canvas();
        {
            // The painter lives in a block of its own, so it has finished before the image is
            // compared.
            QPainter painter(&parts);
            opaque.paint(&painter, rect);
        }
        QImage whole = canvas();
        {
            QPainter painter(&whole);
            // Builds the reference by hand: the full shadow first, then the box on top of it, with
            // smoothed edges like those of the decoration's own fill.
            shadowOnly.paint(&painter, rect);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(opaque.shapePath(rect), Qt::white);
        }
        // An exact comparison, pixel by pixel, so even a faint seam fails.
        QCOMPARE(parts, whole);
        // A circle has no straight edge along which the lines of its shadow would be equal.
        if (circle)
            return;
        // Along the straight left edge every line of the shadow is the same.
        QImage alone = canvas();
        {
            QPainter painter(&alone);
            shadowOnly.paint(&painter, rect);
        }
        // A column 4 units left of the box, inside the shadow, turned into image pixels: for the
        // card (20 - 4) x 1 = 16, at double density 32.
        const int x = int((rect.left() - 4) * dpr);
        const int middle = int(rect.center().y() * dpr);
        // Stays 70 units away from the top and bottom, where the rounded corners and the blur
        // change the shadow. For the card that leaves rows 90 to 279, compared with the middle row
        // 185.
        for (int y = int((rect.top() + 70) * dpr); y < int((rect.bottom() - 70) * dpr); ++y)
            QCOMPARE(alone.pixel(x, y), alone.pixel(x, middle));
    }
};

// Creates the QApplication that the widgets need and runs the class. The moc include below has to
// stay, because a Q_OBJECT class declared in a .cpp file gets its meta-object code that way.
QTEST_MAIN(TestWidgetsDialogs)
#include "tst_widgets_dialogs.moc"
