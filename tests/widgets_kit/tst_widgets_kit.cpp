// The widget kit's inputs, buttons, cards, tables, grid, chart and pictures, driven through their
// real widgets (found by objectName) in the offscreen platform. The screenshots of every widget
// in both looks and both forms land in the screenshot folder (kit_*.png).
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "platform/vl_sliced_delete.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "screens/shared/vl_page_column.h"
#include "theme/vl_assets.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_images_path.h"
#include "theme/vl_lotties_path.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "screens/shared/vl_details_card_widget.h"
#include "widgets/avatar/vl_circle_avatar_profile.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/buttons/vl_radio_select_widget.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/buttons/vl_theme_mode_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_background_card_widget.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/cards/vl_card_title_arrow_widget.h"
#include "widgets/cards/vl_card_title_value_widget.h"
#include "widgets/cards/vl_card_with_buttons_widget.h"
#include "widgets/cards/vl_cards_wrap_widget.h"
#include "widgets/charts/vl_bar_chart_widget.h"
#include "models/vl_client_model.h"
#include "models/vl_customer_model.h"
#include "models/vl_user_model.h"
#include "widgets/cards/clients/vl_client_grid_card_widget.h"
#include "widgets/cards/clients/vl_client_horizontal_card_widget.h"
#include "widgets/cards/customers/vl_customer_grid_card_widget.h"
#include "widgets/cards/customers/vl_customer_horizontal_card_widget.h"
#include "widgets/cards/employees/vl_set_salary_grid_card_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/users/vl_user_grid_card_widget.h"
#include "widgets/cards/users/vl_user_horizontal_card_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/charts/table_cards/vl_card_invoice_table.h"
#include "widgets/charts/table_cards/vl_table_client_card_widget.h"
#include "widgets/charts/table_cards/vl_table_customer_card_widget.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"
#include "widgets/charts/vl_option_filter_table.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/dialogs/vl_date_picker_dialog.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/dialogs/vl_dialog_panel.h"
#include "widgets/dialogs/vl_dialog_view_image.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/images/vl_image.h"
#include "widgets/images/vl_lotties_widget.h"
#include "widgets/images/vl_network_image_cache.h"
#include "widgets/input_fields/vl_color_input.h"
#include "widgets/input_fields/vl_color_picker.h"
#include "widgets/text/vl_elided_label.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/input_fields/vl_form_field.h"
#include "widgets/input_fields/vl_text_editing_controller.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/layout/vl_wrap_layout.h"
#include "widgets/progress/vl_circular_progress_indicator.h"
#include "widgets/vl_divider_widget.h"

#include "support/vl_click.h"
#include "support/vl_first_frame.h"
#include "support/vl_layout_checks.h"
#include "support/vl_log_capture.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "support/vl_widget_test_env.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QChart>
#include <QClipboard>
#include <QCoroSignal>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include <memory>
#include <stdexcept>

namespace {

// A model of many records without a widget per record.
class CountingModel : public QAbstractListModel {
public:
    // The row count is fixed here for the model's whole life, so no insert, remove or reset signal
    // is needed. A hundred thousand records cost one int, which lets the tests tell the cost of a
    // view's widgets from the cost of its data.
    explicit CountingModel(int rows)
        : m_rows(rows)
    {
    }
    // A valid parent asks for the children of a row. The list is flat, so the answer is 0; giving
    // m_rows there would make each record look like the head of another list.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The text is made from the row number at each call, so any row can be checked without
        // storing it: row 99999 reads "Customer 99999". Other roles and invalid indexes fall
        // through to an empty QVariant, which views take as "nothing given".
        if (role == Qt::DisplayRole && index.isValid())
            return QStringLiteral("Customer %1").arg(index.row());
        return {};
    }

private:
    // Set once by the constructor and read by rowCount() alone; data() does not compare a row
    // against it.
    int m_rows;
};

// Something a test completes by hand: the action of a busy button waits for it.
class Gate : public QObject {
    Q_OBJECT
signals:
    // Emitting resumes the coroutine that awaits the signal at that moment. An emission with
    // nobody waiting is lost, so a test must first let the action run up to its co_await and only
    // then emit.
    void opened();
};

// Encodes a picture of one colour in memory. PNG loses nothing, so after a widget has decoded the
// bytes a test can compare pixels for equality; the default of 40 x 30 holds the points (1,1) and
// (5,5) that the picture tests look at.
QByteArray pngBytes(const QColor &color, const QSize &size = QSize(40, 30))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A missing label gives a text that names it instead of a null pointer. The comparison in the test
// then fails with "<no label vlTextFieldError>" in its message, and the run goes on rather than
// crashing.
QString labelText(QWidget *root, const QString &name)
{
    auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

} // namespace

// Each test, and each data row of a test, gets its own window: init() builds it with a navigator
// whose home page becomes m_page, place() puts the views under test on that page, and cleanup()
// takes it all down. The theme controller lives longer than one test, so look and language are put
// back at the start of the next. Tests drive views by clicks and keys, and wait with QTRY macros
// wherever a result arrives through the event loop.
class TestWidgetsKit : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, because the settings file opened in initTestCase() is used
    // until cleanupTestCase(). Picture files written by tests go here as well, and the folder is
    // removed together with the object.
    QTemporaryDir m_dir;
    // Owned here and rebuilt for each test. Destroying it destroys the stacked area inside it.
    std::unique_ptr<QWidget> m_window;
    // A borrowed pointer, filled by the builder of the "/home" route when the navigator opens that
    // route. It is valid between init() and cleanup(), which clears it once the window is gone.
    QWidget *m_page = nullptr;

    VLNavigator &nav() { return VLNavigator::instance(); }
    // Looked up at each call rather than kept. The callers use the result without a null check, so
    // the controller has to be registered before the first test runs.
    VLThemeController *theme() { return VLRegistry::instance().find<VLThemeController>(); }

    // Puts a view on the page of the test window and shows it.
    template<typename T>
    T *place(T *view, int width = 600)
    {
        // The page becomes the owner, so a test need not delete what it places. setParent() also
        // hides a widget, which is why show() has to follow further down.
        view->setParent(m_page);
        // Equal limits mean that the view has fixed its own width. Without the check an avatar 100
        // wide would be forced to 600, and the tests that compare its size with 100 x 100 would
        // fail.
        if (view->minimumWidth() != view->maximumWidth()) // views of a fixed size keep it
            view->setFixedWidth(width);
        // The same spot for each view, so one placed later lies over an earlier one. A test that
        // needs two side by side moves them itself or builds a holder with a layout.
        view->move(10, 10);
        view->adjustSize();
        view->show();
        // Lets the show, resize and layout events run before the view is handed back, so sizes and
        // child positions can be read at once.
        QCoreApplication::processEvents();
        return view;
    }

    // The controller offers a toggle rather than a setter, so it is asked only when the look
    // differs; toggling without the check would turn a wanted light look dark. The task is
    // awaited, and the comparison then confirms the outcome.
    void setDark(bool dark)
    {
        if (theme()->isDark() != dark)
            vlWaitFor(theme()->toggleThemeMode());
        // On failure QCOMPARE returns from this helper alone. The failure is recorded against the
        // running test, while the code that called setDark() carries on.
        QCOMPARE(theme()->isDark(), dark);
    }

    // Waits until the new language is in force, so the next line of a test may compare texts. The
    // translations seen by the tests put "_DE_" before a text, which tells a translated text from
    // one shown as written.
    void setLanguage(const QString &code)
    {
        vlWaitFor(theme()->setLocale(code));
    }

private slots:
    // Runs once, ahead of all tests. The folder is checked first because the environment puts its
    // settings file in it, away from the settings of the person who runs the tests.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VLWidgetTestEnv::setUp(m_dir.filePath(QStringLiteral("settings.ini")));
    }

    void cleanupTestCase()
    {
        VLWidgetTestEnv::tearDown();
    }

    // Qt calls this before each test function and again for each data row. Platform, look and
    // language are set before the window is built, so the page starts from Linux, light and en_US
    // whatever the previous test left behind.
    void init()
    {
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
        setDark(false);
        setLanguage(QStringLiteral("en_US"));
        m_window = std::make_unique<QWidget>();
        auto *area = new QStackedWidget(m_window.get());
        m_window->resize(1000, 760);
        // The area gets its size once and no layout ties it to the window. A test that resizes the
        // window later, as the drop-down test with the low window does, leaves the area and its
        // page at 1000 x 760.
        area->setGeometry(m_window->rect());
        // Two routes are enough: the home page that carries the views, and the page a tap on a
        // profile picture opens on a phone. Neither has a transition, so no movement between pages
        // gets in the way of clicks and grabs.
        nav().setRoutes({VLRouteEntry{QStringLiteral("/home"), QStringLiteral("Home"),
                                      [this] {
                                          // Keeps the pointer while the page is handed to the
                                          // navigator. This is the one place where m_page gets a
                                          // value, so place() can work only after the route has
                                          // been opened.
                                          m_page = new QWidget;
                                          return m_page;
                                      },
                                      nullptr, VLRouteTransition::None},
                         VLRouteEntry{QStringLiteral("/image_view"), QStringLiteral("Image"),
                                      [] { return new QWidget; }, nullptr, VLRouteTransition::None}});
        nav().attach(m_window.get(), area);
        // Opens the home route and with it runs the builder above; the check at the end of init()
        // relies on that having happened.
        nav().offAllNamed(QStringLiteral("/home"));
        m_window->show();
        // Grabs, focus and mouse events need a window that is really on the (offscreen) screen, so
        // the test body does not start before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(m_page);
    }

    // Runs after each test, also after a failed one. Dialog answers and the snack bar are held
    // outside the window and are cleared first; the navigator lets go of the window while it still
    // exists. Views placed by a test are destroyed here, after the test's own local variables have
    // gone, so callbacks that captured those locals must not run any more.
    void cleanup()
    {
        VLDialog::resetArmedAnswers();
        VLSnackBar::close();
        nav().detach(m_window.get());
        m_window.reset();
        m_page = nullptr;
        // Delivers the deletions queued with deleteLater() now. Left in the queue they would run
        // in the middle of the next test, against its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Takes the override away entirely, which is different from setting Linux as init() does:
        // between tests the real platform counts.
        VLPlatformIdentify::setOverride(std::nullopt);
    }

    // --- input widgets ---

    void textFieldTakesInitialTextOnceAndMasksPasswords()
    {
        // Collects each text the field reports, so the test can look at the last one after typing.
        QStringList changes;
        auto *field = place(new VLTextFieldWidget({.hintText = QStringLiteral("Password"),
                                                   .initialValue = QStringLiteral("abc"),
                                                   .onChanged = [&](const QString &text) { changes << text; },
                                                   .obscureText = true}));
        QLineEdit *edit = field->findChild<QLineEdit *>(QStringLiteral("vlTextFieldInput"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        QCOMPARE(edit->placeholderText(), QStringLiteral("Password"));
        // Empties the field so that the typed text stands alone. Typing goes key by key and leaves
        // shorter texts in the list, which is why the last entry is compared and not the whole
        // list.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("s3cr"));
        QCOMPARE(changes.last(), QStringLiteral("s3cr")); // the plain text reaches the page
        // In password mode the line edit keeps the real text and draws mask characters: text()
        // stays "s3cr" while displayText() holds four masks. The two checks after this one look at
        // the drawn side.
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->displayText().size(), 4);          // one mask character per typed one
        QVERIFY(!edit->displayText().contains(QLatin1Char('s')));

        // A controller wins over the initial value, and both stay in step.
        VLTextEditingController controller(QStringLiteral("from controller"));
        // Both a controller and an initial value are given on purpose, to show which one counts:
        // "from controller" has to appear and "ignored" must not.
        auto *bound = place(new VLTextFieldWidget({.controller = &controller,
                                                   .hintText = QStringLiteral("Name"),
                                                   .initialValue = QStringLiteral("ignored")}));
        QLineEdit *boundEdit = bound->findChild<QLineEdit *>(QStringLiteral("vlTextFieldInput"));
        QCOMPARE(boundEdit->text(), QStringLiteral("from controller"));
        // An unfocused field keeps its cursor at 0, as the next test expects, so without the End
        // key the "!" would land in front of the text instead of behind it.
        QTest::keyClick(boundEdit, Qt::Key_End);
        QTest::keyClicks(boundEdit, QStringLiteral("!"));
        QCOMPARE(controller.text(), QStringLiteral("from controller!"));
        // The opposite direction: the page writes to the controller and the line edit has to
        // follow. Together with the typing above it shows that neither side keeps a stale copy.
        controller.setText(QStringLiteral("set by page"));
        QCOMPARE(boundEdit->text(), QStringLiteral("set by page"));
    }

    // A value longer than the field is shown from its start while nobody edits it: when the page
    // sets it, and again once the person leaves the field.
    void longValueShowsItsStartOutOfFocus()
    {
        // Nine groups of four characters with eight spaces between them, 44 characters in all, for
        // a field only 160 wide.
        const QString iban = QStringLiteral("DE89 3704 0044 0532 0130 0012 3456 7890 1234");
        VLTextEditingController controller(iban);
        auto *field = place(new VLTextFieldWidget({.controller = &controller, .hintText = QStringLiteral("IBAN")}), 160);
        auto *other = place(new VLTextFieldWidget({.hintText = QStringLiteral("BIC")}), 160);
        QLineEdit *edit = field->lineEdit();
        // Guards the test itself. If the text fitted the field, a cursor at 0 would say nothing
        // about which part of a long value is shown.
        QVERIFY(edit->fontMetrics().horizontalAdvance(iban) > edit->width());
        QCOMPARE(edit->cursorPosition(), 0);
        controller.setText(iban + QStringLiteral(" 99"));
        // A line edit scrolls to keep its cursor in sight, so position 0 stands for "the start is
        // visible". Setting a text on a QLineEdit puts the cursor at the end, so the field has to
        // move it back after the page's change.
        QCOMPARE(edit->cursorPosition(), 0);

        // A widget reports focus only while its window is the active one, so the window is
        // activated before the focus is given.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // With the mouse as the reason a line edit takes the focus without selecting its whole
        // text, as it would after Tab. The typed "0" is meant to be added, not to replace
        // anything.
        edit->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("0"));
        // The text is now 44 + 3 + 1 = 48 characters long and the cursor stands at 48. The rule of
        // showing the start must not apply while somebody types, or the cursor would jump away
        // after each key.
        QCOMPARE(edit->cursorPosition(), edit->text().size()); // while editing, the cursor is followed
        other->lineEdit()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(edit->cursorPosition(), 0);
        // Moving the cursor back to the start must leave the value alone: the controller still
        // holds the text with the typed "0" at its end.
        QCOMPARE(controller.text(), iban + QStringLiteral(" 990"));

        // A field that has the focus when its form goes loses it while it is destroyed: nothing of
        // the line edit being destroyed is touched then.
        edit->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        // The pointer turns null when its object is destroyed, so the check after the deletion
        // proves that the line edit went together with its field.
        const QPointer<QLineEdit> gone(edit);
        delete field;
        QVERIFY(!gone);
        // Losing the focus during destruction must not write back through the controller, which
        // outlives the field: its text is the same as before.
        QCOMPARE(controller.text(), iban + QStringLiteral(" 990"));
    }

    void textFieldShowsValidatorErrorOnFormValidation()
    {
        auto *form = place(new QWidget());
        auto *layout = new QVBoxLayout(form);
        // Returns the message as a key for translation, or nothing when the text is fine. The same
        // function serves both fields, so each one must ask it about its own text.
        auto required = [](const QString &text) -> std::optional<QString> {
            if (text.isEmpty())
                return QStringLiteral("Required field");
            return std::nullopt;
        };
        auto *first = new VLTextFieldWidget({.hintText = QStringLiteral("Name"), .validator = required});
        auto *second = new VLTextFieldWidget({.hintText = QStringLiteral("E-Mail"), .validator = required});
        layout->addWidget(first);
        layout->addWidget(second);
        form->adjustSize();
        QVERIFY(first->errorText().isEmpty()); // nothing runs before the form is validated
        // The language changes before the first validation, so the field has to translate the
        // message when it shows it: the validator returns "Required field" and the label reads
        // "_DE_Required field".
        setLanguage(QStringLiteral("de_DE"));
        // Both labels are compared afterwards. A validation that stopped at the first failing
        // field would leave the second without its message.
        QVERIFY(!VLTextFieldWidget::validateForm(form));
        QCOMPARE(labelText(first, QStringLiteral("vlTextFieldError")), QStringLiteral("_DE_Required field"));
        QCOMPARE(labelText(second, QStringLiteral("vlTextFieldError")), QStringLiteral("_DE_Required field"));
        QTest::keyClicks(first->lineEdit(), QStringLiteral("Ann"));
        QTest::keyClicks(second->lineEdit(), QStringLiteral("ann@example.com"));
        QVERIFY(VLTextFieldWidget::validateForm(form));
        // isHidden() asks for the label's own flag and not whether its parents are on screen. The
        // message has to go as soon as a later validation passes.
        QVERIFY(first->findChild<QLabel *>(QStringLiteral("vlTextFieldError"))->isHidden());
    }

    // A form field: its label above the field, translated or as written, and its validator's
    // error under it once the form is validated; both follow the language and the look.
    void formFieldShowsLabelAndError()
    {
        auto *form = place(new QWidget());
        auto *column = new QVBoxLayout(form);
        // Takes a QVariant because one form holds texts, choices and dates. toString() of an
        // invalid QVariant is empty, so a drop-down without a choice fails the same check as an
        // untouched text field.
        const VLFieldValidator required = [](const QVariant &value) -> std::optional<QString> {
            if (value.toString().isEmpty())
                return QStringLiteral("Required field");
            return std::nullopt;
        };
        // add() puts the input into the column together with its label and error line and returns
        // the form field around it. The input itself is reached later through fieldAs().
        auto *name = VLFormField::add(column, QStringLiteral("Name"),
                                      new VLTextFieldWidget({.hintText = QStringLiteral("Name")}), {.validator = required});
        const QList<VLDropDownItem> units = {{QStringLiteral("1"), QStringLiteral("1")}, {QStringLiteral("2"), QStringLiteral("2")}};
        auto *unit = VLFormField::add(column, QStringLiteral("E-Mail"),
                                      new VLDropDownWidget(units, QStringLiteral("Choose"), QVariant()),
                                      {.validator = required, .translateLabel = false});
        // No options are given, so this field has no validator. It stays without a date to the
        // end, which shows that a missing value alone is not an error.
        auto *date = VLFormField::add(column, QStringLiteral("Date"), new VLDatePickerFieldWidget(std::nullopt, {}));
        form->adjustSize();
        QCOMPARE(labelText(name, QStringLiteral("vlFormFieldLabel")), QStringLiteral("Name"));
        QVERIFY(name->findChild<QLabel *>(QStringLiteral("vlFormFieldError"))->isHidden());
        // A date field without a date answers with an invalid QVariant, which is also what a
        // validator would be handed.
        QVERIFY(!date->value().isValid());

        setLanguage(QStringLiteral("de_DE"));
        QCOMPARE(labelText(name, QStringLiteral("vlFormFieldLabel")), QStringLiteral("_DE_Name"));
        QCOMPARE(labelText(unit, QStringLiteral("vlFormFieldLabel")), QStringLiteral("E-Mail")); // as written
        // Two of the three fields fail, and each has to show its own message. The drop-down's
        // message is translated although its label is not: translateLabel touches the label only.
        QVERIFY(!VLFormField::validateForm(form));
        QCOMPARE(labelText(name, QStringLiteral("vlFormFieldError")), QStringLiteral("_DE_Required field"));
        QCOMPARE(labelText(unit, QStringLiteral("vlFormFieldError")), QStringLiteral("_DE_Required field"));
        QVERIFY(date->validate()); // no validator: always fine

        setDark(true);
        // The palette's "black" is the text colour of the current look and is white in the dark
        // one. The label must take the new colour when the look changes, not the one it had when
        // it was made.
        QCOMPARE(name->findChild<QLabel *>(QStringLiteral("vlFormFieldLabel"))->palette().color(QPalette::WindowText),
                 VLKitTheme::palette().black);
        // Each input is filled through its own type, the text field by keys and the drop-down by
        // value. The form field then reads the new value from the input when it is asked or
        // validated.
        QTest::keyClicks(name->fieldAs<VLTextFieldWidget>()->lineEdit(), QStringLiteral("Ann"));
        unit->fieldAs<VLDropDownWidget>()->setValue(QStringLiteral("2"));
        QCOMPARE(unit->value(), QVariant(QStringLiteral("2")));
        QVERIFY(VLFormField::validateForm(form));
        QVERIFY(name->findChild<QLabel *>(QStringLiteral("vlFormFieldError"))->isHidden());
        QVERIFY(unit->errorText().isEmpty());
    }

    void dropDownShowsHintUntilValueMatchesAndReportsChoice()
    {
        QList<QVariant> chosen;
        const QList<VLDropDownItem> items = {{QStringLiteral("private"), QStringLiteral("Private")},
                                             {QStringLiteral("business"), QStringLiteral("Business")}};
        // The value "other" matches neither item. The field must not fall back to the first entry
        // in that case; it shows its hint.
        auto *dropDown = place(new VLDropDownWidget(items, QStringLiteral("Address Type"), QStringLiteral("other"),
                                                    [&](const QVariant &value) { chosen << value; }));
        QVERIFY(dropDown->showsHint());
        QCOMPARE(dropDown->shownText(), QStringLiteral("Address Type"));
        dropDown->setValue(QStringLiteral("business"));
        QCOMPARE(dropDown->shownText(), QStringLiteral("Business"));
        QVERIFY(chosen.isEmpty()); // the page's own value is not a choice
        // Stands for a person's choice: QComboBox sends activated() for choices made by hand and
        // not for changes made by code. Row 0 carries "private", so the value is reported and not
        // the text "Private".
        emit dropDown->activated(0);
        QCOMPARE(chosen, QList<QVariant>{QStringLiteral("private")});
        setLanguage(QStringLiteral("de_DE"));
        // "none" matches no item, so the hint returns after a real value had been shown, and it
        // comes in the language set one line earlier.
        dropDown->setValue(QStringLiteral("none"));
        QCOMPARE(dropDown->shownText(), QStringLiteral("_DE_Address Type"));
    }

    // A choice of a whole company's records opens reading only the entries its open list shows, not
    // every entry's text (each opening of the customer search's list used to measure all of them).
    void aLongDropDownOpensWithTheEntriesInSightOnly()
    {
        class Counted : public QAbstractListModel {
        public:
            // Flat like the model at the top, but with its rows hard-wired, because the point here
            // is which of them get read.
            int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 100000; }
            QVariant data(const QModelIndex &index, int role) const override
            {
                // Only reads of the text and of the value are counted. Questions about fonts,
                // colours or sizes return before the row is noted, so they cannot push the count
                // up.
                if (role != Qt::DisplayRole && role != Qt::UserRole)
                    return {};
                // A set, so a row read several times counts once; the test measures how many
                // different entries are touched.
                read.insert(index.row());
                return role == Qt::UserRole ? QVariant(index.row()) : QVariant(QStringLiteral("Customer %1").arg(index.row()));
            }
            // Mutable because data() is const by its base class and still has to note what was
            // read. The test reads and clears it directly.
            mutable QSet<int> read;
        } rows;
        auto *dropDown = place(new VLDropDownWidget({}, QStringLiteral("Anna Berg"), QVariant()));
        dropDown->setSourceModel(&rows, Qt::UserRole);
        QCoreApplication::processEvents();
        // Attaching the model may read rows too. Clearing the set afterwards leaves only what the
        // opening itself reads.
        rows.read.clear();
        QTest::mouseClick(dropDown, Qt::LeftButton);
        QTRY_VERIFY(dropDown->view()->isVisible());
        // A limit of 200 out of 100000 leaves room for rows read a little beyond the visible part,
        // while measuring each entry would miss it by far. On failure the message gives the real
        // number.
        QVERIFY2(rows.read.size() < 200, qPrintable(QString::number(rows.read.size())));
        dropDown->hidePopup();
    }

    // Scrolling a long form over a closed list moves the form and leaves the value alone.
    void closedDropDownPassesTheWheelToTheForm()
    {
        QList<QVariant> chosen;
        const QList<VLDropDownItem> items = {{QStringLiteral("customer"), QStringLiteral("Customer")},
                                             {QStringLiteral("deliverer"), QStringLiteral("Deliverer")},
                                             {QStringLiteral("both"), QStringLiteral("Both")}};
        auto *area = place(new QScrollArea, 400);
        // A view 200 high over a form with 100 of space, the field and 600 more: the field is in
        // sight at the start and there is plenty to scroll.
        area->setFixedHeight(200);
        auto *form = new QWidget;
        auto *column = new QVBoxLayout(form);
        column->addSpacing(100);
        auto *dropDown = new VLDropDownWidget(items, QStringLiteral("Relationship"), QStringLiteral("customer"),
                                              [&](const QVariant &value) { chosen << value; });
        column->addWidget(dropDown);
        column->addSpacing(600);
        area->setWidget(form);
        area->setWidgetResizable(true);
        QCoreApplication::processEvents();
        // Without a range to scroll, the later check that the form has moved could not hold, so
        // the starting position is pinned down first.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);

        // The wheel as the window system hands it over (as QTest hands over mouse events): to the
        // widget under the pointer, and on to its parents while nobody takes it.
        const QPoint inside = dropDown->rect().center();
        // Two notches down and one up. A combo box that took them would go from "customer" to
        // "deliverer" to "both" and back to "deliverer", so the net result would show up in the
        // value. The form ends one notch below its start.
        for (const int step : {-120, -120, 120}) {
            QWheelEvent wheel(QPointF(inside), QPointF(dropDown->mapToGlobal(inside)), QPoint(), QPoint(0, step),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // An event made by a program is not marked as coming from the window system. With the
            // mark Qt treats it like a real wheel turn, which is what lets it travel on to the
            // scroll area when the field does not take it.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(dropDown, &wheel);
        }
        QCOMPARE(dropDown->value(), QVariant(QStringLiteral("customer")));
        QCOMPARE(dropDown->shownText(), QStringLiteral("Customer"));
        QVERIFY(chosen.isEmpty());
        QVERIFY(area->verticalScrollBar()->value() > 0);
        // The wheel must not pull the focus to the field either; a focused combo box would then
        // react to keys meant for something else.
        QVERIFY(!dropDown->hasFocus());
    }

    void dateFieldShowsPatternThenPickedDate()
    {
        QList<QDateTime> picked;
        // Declared before the field is made because the callback needs it: the lambda holds a
        // reference to the variable, which gets its value when place() returns, long before a date
        // can be picked.
        VLDatePickerFieldWidget *field = nullptr;
        field = place(new VLDatePickerFieldWidget(std::nullopt, [&](const QDateTime &date) {
            picked << date;
            field->setDate(date); // the page keeps the date and passes it back in
        }));
        QCOMPARE(field->shownText(), QStringLiteral("DD.MM.YYYY"));

        // Closing the picker without a choice changes nothing.
        QVERIFY(vlClick(field));
        // The dialog opens through the event loop, so its content is waited for. The cast that
        // follows makes sure that the picker is on top and no other dialog.
        QTRY_VERIFY(VLDialog::topContent() != nullptr);
        auto *dialog = qobject_cast<VLDatePickerDialog *>(VLDialog::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->calendar()->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(dialog->calendar()->maximumDate(), QDate(2100, 1, 1));
        QCOMPARE(dialog->calendar()->selectedDate(), QDate::currentDate());
        // The calendar is German although init() has set en_US: its locale does not follow the
        // language of the app.
        QCOMPARE(dialog->calendar()->locale().language(), QLocale::German);
        // Cancel and the later Save both close the dialog; the difference is whether the callback
        // runs. The dialog count is awaited because closing takes turns of the event loop.
        QVERIFY(vlClick(dialog, QStringLiteral("vlDatePickerCancel")));
        QTRY_COMPARE(VLDialog::openCount(), 0);
        // Proves that no date arrives late: a moment for anything queued by the closing.
        QTest::qWait(20);
        QVERIFY(picked.isEmpty());
        QCOMPARE(field->shownText(), QStringLiteral("DD.MM.YYYY"));

        // Picking 5 March 2024 and saving.
        QVERIFY(vlClick(field));
        QTRY_VERIFY(qobject_cast<VLDatePickerDialog *>(VLDialog::topContent()) != nullptr);
        dialog = qobject_cast<VLDatePickerDialog *>(VLDialog::topContent());
        // Sets the day on the calendar directly, which spares finding its cell. Whether the date
        // is handed over depends on Save alone.
        dialog->calendar()->setSelectedDate(QDate(2024, 3, 5));
        QVERIFY(vlClick(dialog, QStringLiteral("vlDatePickerSave")));
        QTRY_VERIFY(!picked.isEmpty());
        QCOMPARE(picked.first().date(), QDate(2024, 3, 5));
        // The shown text changes because the callback passes the date back with setDate(), with
        // day and month padded to two digits.
        QCOMPARE(field->shownText(), QStringLiteral("05.03.2024"));
    }

    // The picker closes without a date on a tap outside it and on Escape (also right after a day
    // was tapped in the calendar), in either language; a tap on its own panel keeps it open. The
    // date saved at the next opening is the only one that arrives, so the closing delivered none.
    void datePickerClosedOutsideGivesNoDate_data()
    {
        // Each row names a language and a way of closing: "tap" beside the panel, "escape" at
        // once, or "day escape" after a click in the calendar, when the focus lies deep inside the
        // picker.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("how");
        QTest::newRow("tap outside") << "en_US" << "tap";
        QTest::newRow("tap outside, German") << "de_DE" << "tap";
        QTest::newRow("Escape") << "en_US" << "escape";
        QTest::newRow("Escape after a day, German") << "de_DE" << "day escape";
    }

    void datePickerClosedOutsideGivesNoDate()
    {
        QFETCH(QString, language);
        QFETCH(QString, how);
        setLanguage(language);
        QList<QDateTime> picked;
        VLDatePickerFieldWidget *field = nullptr;
        field = place(new VLDatePickerFieldWidget(std::nullopt, [&](const QDateTime &date) {
            picked << date;
            field->setDate(date);
        }));
        // Clicks and keys go to the native window in this test. Qt then decides which widget gets
        // them, as with a real tap, so the overlay has to tell inside from outside by itself.
        QWindow *window = m_window->windowHandle();
        QVERIFY(vlClick(field));
        QTRY_VERIFY(qobject_cast<VLDatePickerDialog *>(VLDialog::topContent()));
        auto *dialog = qobject_cast<VLDatePickerDialog *>(VLDialog::topContent());
        // The overlays are listed in the order of opening, so the last one carries the picker. Its
        // opening must be over before the panel's position is read, or the taps below could aim at
        // a place the panel has since left.
        VLDialogOverlay *layer = VLDialogOverlay::openOverlays().constLast();
        QTRY_VERIFY(!layer->isOpening());
        const QRect panel(dialog->mapTo(m_window.get(), QPoint(0, 0)), dialog->size());
        // Makes sure that there is room above and to the left of the panel. The tap outside goes
        // to half of both distances: with the panel at 200,100 it would land at 100,50.
        QVERIFY(panel.top() > 10 && panel.left() > 10);

        if (how == QLatin1String("tap")) {
            // Inside the picker, beside the calendar: it stays.
            QTest::mouseClick(window, Qt::LeftButton, {}, panel.topLeft() + QPoint(4, 4));
            QCOMPARE(VLDialog::openCount(), 1);
            // The point lies in the window but beside the panel in both directions, so the layer
            // behind the picker receives the tap.
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(panel.left() / 2, panel.top() / 2));
        } else {
            // The keyboard reaches the window that has the focus, and in it the picker.
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            if (how == QLatin1String("day escape")) {
                // The day grid is a private part of QCalendarWidget with no accessor, so it is
                // found by its type. The middle of its viewport lies on some day; which one does
                // not matter, as it must not be delivered.
                auto *days = dialog->calendar()->findChild<QAbstractItemView *>();
                QVERIFY(days);
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  days->viewport()->mapTo(m_window.get(), days->viewport()->rect().center()));
                // The click has to move the focus into the day grid first. Escape pressed there is
                // the hard case, because the grid sees the key before the dialog does.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(days));
                QCOMPARE(VLDialog::openCount(), 1);
            }
            // Escape goes to whatever has the focus, so the test waits until that is the dialog's
            // layer or something inside it. Pressed earlier, the key could end up at the page.
            QTRY_VERIFY(QApplication::focusWidget() == layer
                        || (QApplication::focusWidget() && layer->isAncestorOf(QApplication::focusWidget())));
            QTest::keyClick(window, Qt::Key_Escape);
        }
        QTRY_COMPARE(VLDialog::openCount(), 0);
        QCOMPARE(field->shownText(), QStringLiteral("DD.MM.YYYY"));

        // Opens the picker a second time and saves a known date. Had the first closing handed over
        // a date, even a late one, the list would now hold two entries.
        QVERIFY(vlClick(field));
        QTRY_VERIFY(qobject_cast<VLDatePickerDialog *>(VLDialog::topContent()));
        dialog = qobject_cast<VLDatePickerDialog *>(VLDialog::topContent());
        dialog->calendar()->setSelectedDate(QDate(2024, 3, 5));
        QVERIFY(vlClick(dialog, QStringLiteral("vlDatePickerSave")));
        QTRY_VERIFY(!picked.isEmpty());
        // Exactly one date, the saved one; this is the actual proof for the closing tested above.
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().date(), QDate(2024, 3, 5));
        QCOMPARE(field->shownText(), QStringLiteral("05.03.2024"));
    }

    void colorInputReadsColorTexts_data()
    {
        // The expected colour is packed as alpha, red, green, blue with two hexadecimal digits
        // each, the order of QRgb: 0x8010B759 is a half see-through 10B759.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("argb");
        QTest::newRow("hash six digits") << "#10B759" << true << 0xFF10B759u;
        QTest::newRow("lower case") << "10b759" << true << 0xFF10B759u;
        // With eight digits the first two are the alpha, so "#8010B759" keeps 80 and does not
        // become opaque. The six-digit rows above get FF put in front.
        QTest::newRow("alpha first") << "#8010B759" << true << 0x8010B759u;
        QTest::newRow("black") << "#000000" << true << 0xFF000000u;
        QTest::newRow("short zero is opaque black") << "0" << true << 0xFF000000u;
        QTest::newRow("eight zeros are transparent") << "00000000" << true << 0x00000000u;
        // The signs between the digits go as well as the one in front, which leaves 10B759, six
        // digits and therefore opaque.
        QTest::newRow("every hash removed") << "#10#B7#59" << true << 0xFF10B759u;
        // The three digits are read as a plain number, 0x00000FFF, which leaves the alpha at 0. It
        // is not the short form known from web pages, where FFF means opaque white.
        QTest::newRow("short text is a number") << "#FFF" << true << 0x00000FFFu;
        QTest::newRow("not hexadecimal") << "#GGHHII" << false << 0u;
        // Nine digits are one more than alpha and colour can fill, so the text is refused rather
        // than shortened.
        QTest::newRow("too long") << "#123456789" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
    }

    void colorInputReadsColorTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, argb);
        const std::optional<QColor> color = VLColorInput::parseColor(text);
        QCOMPARE(color.has_value(), valid);
        // In the rows without a valid colour the number is only a filler, and there is no colour
        // to compare it with.
        if (valid)
            QCOMPARE(color->rgba(), QRgb(argb));
        QVERIFY(!VLColorInput::parseColor(std::nullopt));
    }

    void colorInputPickerReportsMovesAndSaveOnlyCloses_data()
    {
        QTest::addColumn<int>("platform");
        // A default QSize is invalid (-1 x -1), which the test uses as the sign to compare with
        // the panel's own size hint instead of a fixed size.
        QTest::addColumn<QSize>("panelSize"); // empty: the panel's own size
        QTest::newRow("desktop") << int(VLPlatformIdentify::Platform::Linux) << QSize(700, 400);
        QTest::newRow("phone") << int(VLPlatformIdentify::Platform::Android) << QSize();
    }

    void colorInputPickerReportsMovesAndSaveOnlyCloses()
    {
        QFETCH(int, platform);
        QFETCH(QSize, panelSize);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        // Collects each colour the callback receives. The size of the list is checked after each
        // step, so an extra report is noticed as much as a missing one.
        QList<QColor> reported;
        auto *input = place(new VLColorInput(std::nullopt, [&](const QColor &color) { reported << color; }));
        QVERIFY(!input->color());
        QVERIFY(vlClick(input));
        QTRY_VERIFY(VLDialog::topContent() != nullptr);
        QWidget *panel = VLDialog::topContent();
        QTRY_VERIFY(panel->isVisible());
        // On the desktop the panel has a set size of 700 x 400; on the phone it takes what its
        // content asks for.
        if (panelSize.isValid())
            QCOMPARE(panel->size(), panelSize);
        else
            QCOMPARE(panel->size(), panel->sizeHint());

        // The picker's own parts, 300 wide, inside the panel with the button under it.
        auto *picker = panel->findChild<VLColorPicker *>(QStringLiteral("vlColorPicker"));
        QVERIFY(picker);
        QCOMPARE(picker->width(), VLColorPicker::pickerWidth);
        auto *save = panel->findChild<QWidget *>(QStringLiteral("vlColorPickerSave"));
        QVERIFY(save);
        for (QWidget *part : {static_cast<QWidget *>(picker), save})
            QVERIFY2(panel->rect().contains(QRect(part->mapTo(panel, QPoint()), part->size())),
                     qPrintable(part->objectName()));
        // The button starts at or below the picker's lower edge, so it cannot cover the three
        // value lines at the bottom of the picker.
        QVERIFY(save->mapTo(panel, QPoint()).y() >= picker->mapTo(panel, QPoint()).y() + picker->height());
        QVERIFY(picker->rgbLabel()->geometry().top() > VLColorPicker::alphaRect().bottom());

        // Opaque black without a colour; its values in the three models.
        QCOMPARE(picker->currentColor().rgba(), QColor(Qt::black).rgba());
        QCOMPARE(picker->rgbLabel()->text(), QStringLiteral("RGB  0, 0, 0"));
        QCOMPARE(picker->hsvLabel()->text(), QStringLiteral("HSV  0°, 0%, 0%"));
        QCOMPARE(picker->hslLabel()->text(), QStringLiteral("HSL  0°, 0%, 0%"));

        // The hue slider's middle, then the area's bright, saturated corner: cyan, reported at once.
        const QRect hue = VLColorPicker::hueRect();
        // QRect::center() rounds down. With a left edge of 0 and a width of 300 it gives 149, and
        // the added 1 brings the click to 150, half the width and so half of 360 degrees.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(hue.center().x() + 1, hue.center().y()));
        QCOMPARE(reported.size(), 0); // black stays black whatever the hue
        QCOMPARE(picker->hsvLabel()->text(), QStringLiteral("HSV  180°, 0%, 0%"));
        // The right edge means full saturation and the top full brightness; with the hue at 180°
        // that is cyan. topRight() is the last pixel inside the rectangle, so the click still
        // belongs to the area.
        QTest::mouseClick(picker, Qt::LeftButton, {}, VLColorPicker::areaRect().topRight());
        QCOMPARE(reported.size(), 1);
        // Red is 0 in pure cyan; a small rest is allowed because the click falls on whole pixels.
        // Green and blue are at full brightness and have to be exact.
        QVERIFY(reported.last().red() <= 2);
        QCOMPARE(reported.last().green(), 255);
        QCOMPARE(reported.last().blue(), 255);
        QCOMPARE(picker->hsvLabel()->text(), QStringLiteral("HSV  180°, 100%, 100%"));
        // The same colour in the other model: lightness is the middle of the largest and the
        // smallest channel, (255 + 0) / 2, which gives 50% where HSV says 100%.
        QCOMPARE(picker->hslLabel()->text(), QStringLiteral("HSL  180°, 100%, 50%"));

        // The alpha slider's start: see-through.
        const QRect alpha = VLColorPicker::alphaRect();
        // The left edge stands for an alpha of 0. The report is one more entry in the list, so the
        // slider reports on its own without touching hue or brightness first.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(alpha.left(), alpha.center().y()));
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported.last().alpha(), 0);

        // Setting a colour from code is reported like a move by hand, and it brings its own alpha
        // with it: the colour is opaque again after the slider had made it see-through. In decimal
        // the channels are 16, 183 and 89.
        picker->setCurrentColor(QColor(0x10, 0xB7, 0x59));
        QCOMPARE(reported.size(), 3);
        QCOMPARE(reported.last(), QColor(0x10, 0xB7, 0x59));
        QCOMPARE(picker->rgbLabel()->text(), QStringLiteral("RGB  16, 183, 89"));
        QVERIFY(vlClick(panel, QStringLiteral("vlColorPickerSave")));
        QTRY_COMPARE(VLDialog::openCount(), 0);
        QCOMPARE(reported.size(), 3); // "Save color" applies nothing further
    }

    void radioPairReportsUntranslatedOption()
    {
        setLanguage(QStringLiteral("de_DE"));
        QStringList selected;
        // The second of the two options is the chosen one, so ring 1 is filled. The names go in
        // untranslated and are translated for display only.
        auto *pair = place(new VLRadioSelectWidget({QStringLiteral("Company"), QStringLiteral("Person")},
                                                   QStringLiteral("Person"),
                                                   [&](const QString &option) { selected << option; }));
        QCOMPARE(labelText(pair, QStringLiteral("vlRadioSelectLabel0")), QStringLiteral("_DE_Company"));
        QVERIFY(!pair->ring(0)->isChosen());
        QVERIFY(pair->ring(1)->isChosen());
        // A tap on the option that is already chosen is reported as well, which is why "Person"
        // comes first in the expected list.
        QVERIFY(vlClick(pair, QStringLiteral("vlRadioSelectOption1")));
        QVERIFY(vlClick(pair, QStringLiteral("vlRadioSelectOption0")));
        QVERIFY(vlClick(pair, QStringLiteral("vlRadioSelectLabel1"))); // the text does not react
        // The labels were German while the taps were made, yet the reports carry the original
        // words. The page can compare and store them without regard to the language.
        QCOMPARE(selected, (QStringList{QStringLiteral("Person"), QStringLiteral("Company")}));
    }

    void tapWidgetReactsOnlyWithAnAction()
    {
        int taps = 0;
        auto *inert = place(new VLTapWidget(new QLabel(QStringLiteral("inert"))));
        // Watches the signal and not only an action: without an action the widget must stay quiet
        // altogether. It refuses the focus as well, so the Tab key passes over it.
        QSignalSpy inertSpy(inert, &VLTapWidget::tapped);
        QVERIFY(vlClick(inert));
        QCOMPARE(inertSpy.count(), 0);
        QCOMPARE(inert->focusPolicy(), Qt::NoFocus);
        auto *tappable = place(new VLTapWidget(new QLabel(QStringLiteral("tap me")), [&] { ++taps; }));
        QVERIFY(vlClick(tappable));
        QCOMPARE(taps, 1);
    }

    void checkBoxReactsOnlyOnItsBox()
    {
        int taps = 0;
        // Made with the value already set, so the last check of the test can tell whether a tap
        // changes it.
        auto *box = place(new VLRadioButton(QStringLiteral("Privacy"), [&] { ++taps; }, true, true));
        QVERIFY(vlClick(box, QStringLiteral("vlRadioButtonLabel")));
        QCOMPARE(taps, 0);
        QVERIFY(vlClick(box, QStringLiteral("vlRadioButtonBox")));
        QCOMPARE(taps, 1);
        // The tap has run the action and the value is still what the page gave it. The box does
        // not flip itself; the page decides and passes the new value in.
        QVERIFY(box->value());
    }

    void themeSwitchNamesTheLookAndFlipsThePalette()
    {
        auto *toggle = place(new VLThemeModeWidget());
        QCOMPARE(toggle->shownText(), QStringLiteral("Light Mode"));
        QCOMPARE(VLKitTheme::palette().backgroud, QColor(0xFF, 0xFF, 0xFF));
        // The switch works through the theme controller and the change comes asynchronously, hence
        // the wait for isDark() before texts and colours are read.
        QVERIFY(vlClick(toggle));
        QTRY_VERIFY(theme()->isDark());
        QCOMPARE(toggle->shownText(), QStringLiteral("Dark Mode"));
        QCOMPARE(VLKitTheme::palette().backgroud, QColor(0x33, 0x33, 0x33));
        // The roles are named after the light look. In the dark one "black" becomes white and the
        // ground becomes 0x333333, so code that asks for a role follows the look without a case of
        // its own.
        QCOMPARE(VLKitTheme::palette().black, QColor(0xFF, 0xFF, 0xFF));
    }

    // --- buttons and cards ---

    void busyButtonIgnoresSecondTapAndRecovers_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("action completes") << false;
        QTest::newRow("action fails") << true;
    }

    void busyButtonIgnoresSecondTapAndRecovers()
    {
        QFETCH(bool, fails);
        // Declared before the button's action because the action refers to it. The test opens the
        // gate for each started run, so none is left hanging when the test ends.
        Gate gate;
        int runs = 0;
        auto *button = place(new VLSimpleSquareButton(
            QStringLiteral("Save"),
            [&, fails]() -> QCoro::Task<> {
                // Counted before the wait, so a started run shows at once, even though it is not
                // finished.
                ++runs;
                // The action stops here and gives control back to the event loop. Until the gate
                // opens the button has to show itself as busy.
                co_await qCoro(&gate, &Gate::opened);
                if (fails)
                    throw std::runtime_error("server refused");
            }),
            200);
        // One full run gives two signals, busy and no longer busy. The ignored second tap must add
        // none, which the count of 2 further down confirms.
        QSignalSpy busy(button, &VLSimpleSquareButton::busyChanged);
        QVERIFY(vlClick(button));
        QVERIFY(button->isBusy());
        QCOMPARE(runs, 1);
        QVERIFY(vlClick(button)); // a second tap while busy starts nothing
        QCOMPARE(runs, 1);
        // Resumes the action. In the failing row it throws from here on, and the button has to
        // catch that as the end of the run.
        emit gate.opened();
        QTRY_VERIFY(!button->isBusy()); // a failing action still ends the busy state
        QCOMPARE(busy.count(), 2);
        QCOMPARE(button->shownText(), QStringLiteral("Save"));
        QVERIFY(vlClick(button)); // and the button works again
        // The second run proves that the button has left its busy state for good, also after the
        // exception.
        QCOMPARE(runs, 2);
        // Lets the second run finish while the gate and the counters still exist; the action
        // refers to them.
        emit gate.opened();
        QTRY_VERIFY(!button->isBusy());
    }

    void buttonWithoutActionIsInvertedAndInert()
    {
        // An empty function means "no action". The button shows this by swapping its colours,
        // black as the fill and light green for the text, and a tap does not make it busy.
        auto *button = place(new VLSimpleSquareButton(QStringLiteral("Save"), {}), 200);
        QCOMPARE(button->fillColor(), VLKitTheme::palette().black);
        QCOMPARE(button->labelColor(), VLKitTheme::palette().lightGreen);
        QVERIFY(vlClick(button));
        QVERIFY(!button->isBusy());
    }

    void expandedButtonWidthPerForm_data()
    {
        QTest::addColumn<int>("platform");
        // Negative stands for "as wide as its holder", because the phone's width is not a constant
        // of the button.
        QTest::addColumn<int>("expected"); // -1: the window's width
        QTest::newRow("desktop") << int(VLPlatformIdentify::Platform::Windows) << 315;
        QTest::newRow("phone") << int(VLPlatformIdentify::Platform::Android) << -1;
    }

    void expandedButtonWidthPerForm()
    {
        QFETCH(int, platform);
        QFETCH(int, expected);
        // The platform has to be set before the button is made, since the expected width differs
        // with the form.
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        auto *holder = new QWidget(m_page);
        // 390 is the width of a phone and less than the window, so a button that measured the
        // window instead of its place would be noticed.
        holder->setGeometry(0, 0, 390, 100);
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *button = new VLSimpleSquareButton(QStringLiteral("Login"), []() -> QCoro::Task<> { co_return; }, true);
        // With an alignment a layout gives a widget its own size instead of the whole cell. The
        // desktop button can thus keep its 315 in the middle, while the phone button without
        // alignment fills the 390.
        layout->addWidget(button, 0, expected > 0 ? Qt::AlignHCenter : Qt::Alignment());
        holder->show();
        QCoreApplication::processEvents();
        QCOMPARE(button->width(), expected > 0 ? expected : holder->width());
        QCOMPARE(button->height(), 36);
    }

    void clipboardCardCopiesAndShowsSnackBar()
    {
        setLanguage(QStringLiteral("de_DE"));
        auto *card = place(new VLCardClipboardWidget(QStringLiteral("Customer ID"), QStringLiteral("cus_42")));
        // The tap does two things that are checked apart: the value goes to the clipboard as it
        // is, and the snack bar names the card's title, translated together with the word
        // "copied".
        QVERIFY(vlClick(card, QStringLiteral("vlCardClipboardBox")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("cus_42"));
        QVERIFY(VLSnackBar::isShowing());
        QCOMPARE(VLSnackBar::current()->title(), QStringLiteral("_DE_Customer ID copied"));
        QCOMPARE(VLSnackBar::current()->message(), QStringLiteral("cus_42"));
        // Nobody closes the snack bar; it has to go by itself within the time QTRY allows.
        QTRY_VERIFY(!VLSnackBar::isShowing()); // after one second

        // A known text in the clipboard makes it visible whether the tap on the second card writes
        // anything at all.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        auto *empty = place(new VLCardClipboardWidget(QStringLiteral("Customer ID"), QStringLiteral("")));
        QVERIFY(vlClick(empty, QStringLiteral("vlCardClipboardBox")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(!VLSnackBar::isShowing());
    }

    void cardTexts()
    {
        // The title is shown in capitals, though it was handed over in mixed case.
        auto *arrow = place(new VLCardTitleArrowWidget(QStringLiteral("Personal Detail"), [] {}));
        QCOMPARE(arrow->shownText(), QStringLiteral("PERSONAL DETAIL"));

        setLanguage(QStringLiteral("de_DE"));
        // Two cards with the same title and different arguments. The one with a width of 160 and a
        // last argument of 0 translates its title; the one without a width and with a 1 shows it
        // as written and takes the 1 as its horizontal stretch.
        auto *plain = place(new VLCardTitleValueWidget(80, 160, VLBoxFit::contain, QStringLiteral("Balance"),
                                                       QStringLiteral("10"), 0));
        auto *flexed = place(new VLCardTitleValueWidget(80, std::nullopt, VLBoxFit::contain,
                                                        QStringLiteral("Balance"), QStringLiteral("10"), 1));
        QCOMPARE(plain->shownTitle(), QStringLiteral("_DE_Balance"));
        QCOMPARE(flexed->shownTitle(), QStringLiteral("Balance"));
        QCOMPARE(flexed->sizePolicy().horizontalStretch(), 1);

        // The first entry has no value and the second has one, to show both cases: "-" stands in
        // for what is missing, and a value that is there is translated like a title.
        auto *list = place(new VLCardWithButtonsWidget(QStringLiteral("Bank Account"), {},
                                                       {{QStringLiteral("IBAN"), std::nullopt},
                                                        {QStringLiteral("BIC"), QStringLiteral("Save")}}));
        QCOMPARE(list->shownItemValue(0), QStringLiteral("-"));
        QCOMPARE(list->shownItemValue(1), QStringLiteral("_DE_Save"));
        QCOMPARE(labelText(list, QStringLiteral("vlCardWithButtonsItemTitle0")), QStringLiteral("_DE_IBAN"));
    }

    void headerBackChevronOnDesktopOnly_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("chevron");
        QTest::newRow("desktop") << int(VLPlatformIdentify::Platform::Linux) << true;
        QTest::newRow("phone") << int(VLPlatformIdentify::Platform::IOS) << false;
    }

    void headerBackChevronOnDesktopOnly()
    {
        QFETCH(int, platform);
        QFETCH(bool, chevron);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        // The platform is chosen before the header is made, because the header decides in its
        // constructor whether it gets a chevron.
        auto *header = new VLHeaderOptions(QStringLiteral("Edit User"),
                                           {new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25)},
                                           25, true);
        QCOMPARE(header->backButton() != nullptr, chevron);
        // On the phone the header was never placed in a window or dialog, so nothing owns it and
        // the test deletes it. There is no chevron to try, and the test ends here.
        if (!chevron) {
            delete header;
            return;
        }
        // In a dialog the chevron closes it without a value.
        auto result = VLDialog::showDialog(header);
        // The dialog has to be open before its content is clicked. The task is kept in the
        // meantime; it ends only when the dialog closes.
        QTRY_COMPARE(VLDialog::openCount(), 1);
        QVERIFY(vlClick(VLDialog::topContent(), QStringLiteral("vlHeaderBack")));
        const QVariant value = vlWaitFor(std::move(result), "the dialog's value");
        // An invalid QVariant is how a dialog says that it was closed without an answer.
        QVERIFY(!value.isValid());
    }

    // A title longer than its room (a record's long name) is cut with "…": the header does not
    // make its page or dialog wider; with room enough it shows whole.
    void headerCutsALongTitle()
    {
        const QString name = QStringLiteral("Maximiliane Theodora Wilhelmina von Hohenberg-Ulms");
        auto *header = new VLHeaderOptions(QStringLiteral("Edit @user"), {}, 25, false);
        // The name is passed as a parameter and replaces "@user" in the title, so "Edit" can be
        // translated while the name stays as it is.
        header->setTitleParams({{QStringLiteral("user"), name}});
        auto *holder = new QWidget(m_page);
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(header);
        // The least width has to stay small even though the whole title is much wider. Otherwise
        // the layout would pass the demand on and stretch the page.
        QVERIFY(holder->minimumSizeHint().width() < 300);
        holder->setGeometry(0, 0, 300, 60);
        holder->show();
        QCoreApplication::processEvents();
        auto *title = qobject_cast<VLElidedLabel *>(header->titleLabel());
        QVERIFY(title);
        // text() keeps the full title and shownText() gives what is drawn. The cut concerns the
        // drawing alone, so the title can come back when there is more room.
        QCOMPARE(title->text(), QStringLiteral("Edit ") + name);
        QVERIFY(title->width() <= 300);
        QVERIFY2(title->shownText().endsWith(QChar(0x2026)), qPrintable(title->shownText()));
        // At 900 wide the whole name fits, and the cut has to be worked out again on the resize.
        holder->resize(900, 60);
        QTRY_COMPARE(title->shownText(), QStringLiteral("Edit ") + name);
    }

    // --- tables, grid, chart, pictures ---

    void tableOfHundredThousandRowsBuildsOnlyVisibleRows_data()
    {
        QTest::addColumn<bool>("insideScrollingPage");
        QTest::newRow("scrolls with its page") << true;
        QTest::newRow("scrolls by itself") << false;
    }

    void tableOfHundredThousandRowsBuildsOnlyVisibleRows()
    {
        QFETCH(bool, insideScrollingPage);
        // One model behind a hundred thousand rows; the number is large enough that building a
        // widget per row would be noticed at once in the counts below.
        CountingModel model(100000);
        auto *table = new VLTableInvoicesWidget(std::nullopt,
                                                {new VLOptionFilterTable(QStringLiteral("Name")),
                                                 new VLOptionFilterTable(QStringLiteral("Action"), {},
                                                                         VLOptionFilterTable::Alignment::end)});
        QCOMPARE(table->rowSpacing(), 15.0);
        table->setRowHeight(40);
        table->setModel(&model);
        int built = 0;
        // Counts how often the table asks for a row widget. The labels get a name of their own so
        // they can be told from the labels in the table's head.
        table->setRowBuilder([&](int row) {
            ++built;
            auto *label = new QLabel(model.index(row, 0).data().toString());
            label->setObjectName(QStringLiteral("row"));
            return label;
        });
        QScrollBar *bar = nullptr;
        auto *holder = new QWidget(m_page);
        holder->setGeometry(0, 0, 800, 600);
        auto *layout = new QVBoxLayout(holder);
        // Two ways to scroll with different owners of the scroll bar. Inside a page the table is
        // as tall as all its rows and the page moves it; the later steps use whichever bar
        // applies.
        if (insideScrollingPage) {
            auto *scroll = new QScrollArea(holder);
            scroll->setWidgetResizable(true);
            scroll->setWidget(table);
            layout->addWidget(scroll);
            bar = scroll->verticalScrollBar();
        } else {
            // Without this the table would grow to the height of its content and never have to
            // scroll by itself.
            table->setFitContentHeight(false);
            layout->addWidget(table);
            bar = table->rowsView()->verticalScrollBar();
        }
        holder->show();
        QCoreApplication::processEvents();

        VLVirtualItemView *rows = table->rowsView();
        QCOMPARE(table->model()->rowCount(), 100000);
        QCOMPARE(rows->rowCount(), 100000);
        QVERIFY(!table->titleLabel()); // without a title the header row comes first
        // Only what is in sight is a widget: at most one screenful of 55-pixel rows.
        QVERIFY2(rows->builtItemCount() > 0 && rows->builtItemCount() <= 20,
                 qPrintable(QString::number(rows->builtItemCount())));
        // The top row is there and the first in the list, so building starts at the visible top.
        // The next two checks look at the real widgets and at the distance between two rows.
        QCOMPARE(rows->builtIndexes().first(), 0);
        QVERIFY(table->findChildren<QLabel *>(QStringLiteral("row")).size() <= 20);
        // A row takes 40 and the gap after it 15, so one follows the other at 55. A holder 600
        // high shows about eleven of them, well below the limit of 20.
        QCOMPARE(rows->itemRect(1).top() - rows->itemRect(0).top(), 40 + 15);

        // Jumps over nearly all rows in one step. The rows in between must not be built on the
        // way.
        bar->setValue(bar->maximum());
        // The rows coming into sight may be built a slice of a turn at a time, top down: none may
        // be there yet.
        QTRY_VERIFY(rows->itemWidget(99999));
        // After the jump the last index is among the built ones and the number of built rows is
        // still that of one screenful.
        QCOMPARE(rows->builtIndexes().last(), 99999);
        QVERIFY(rows->builtItemCount() <= 20);
        QCOMPARE(qobject_cast<QLabel *>(rows->itemWidget(99999))->text(), QStringLiteral("Customer 99999"));
        // The rows scrolled away go a slice at a time from the event loop.
        QTRY_VERIFY(table->findChildren<QLabel *>(QStringLiteral("row")).size() <= 20);
        // Room for two screenfuls, one at the top and one at the end, and some reserve. A table
        // that built the rows it passed over would be in the thousands.
        QVERIFY(built < 60);
    }

    // The scroll bar's handle dragged to the end brings a screenful of rows into sight, each
    // longer to make than a slice of a turn. The first frame that paints the rows after the jump
    // shows every row in sight, none blank: a list that scrolls by itself keeps its old pixels
    // until they are all built (and takes no click on them meanwhile, as they are not the rows
    // now there); one inside a scrolling page, moved by the page before it hears of the jump,
    // builds them in the turn of the jump.
    void aFrameAfterAScrollJumpShowsEveryRowInSight_data()
    {
        QTest::addColumn<bool>("insideScrollingPage");
        QTest::newRow("scrolls with its page") << true;
        QTest::newRow("scrolls by itself") << false;
    }

    void aFrameAfterAScrollJumpShowsEveryRowInSight()
    {
        QFETCH(bool, insideScrollingPage);
        // The list is used without a table around it here, as the question is when it paints.
        auto *rows = new VLVirtualItemView;
        rows->setItemHeight(40);
        rows->setSpacing(0, 15);
        rows->setItemCount(100000);
        int taps = 0;
        rows->setItemBuilder([&taps](int index) {
            QElapsedTimer making;
            making.start();
            // Keeps the thread busy for 6 ms per row without running the event loop. About eleven
            // rows in sight take some 66 ms together, which forces the list to spread them over
            // several turns if it builds in slices.
            while (making.elapsed() < 6) {
            }
            auto *row = new QPushButton(QStringLiteral("Customer %1").arg(index));
            QObject::connect(row, &QPushButton::clicked, [&taps] { ++taps; });
            return row;
        });
        auto *holder = new QWidget(m_page);
        holder->setGeometry(0, 0, 800, 600);
        auto *layout = new QVBoxLayout(holder);
        QScrollBar *bar = nullptr;
        if (insideScrollingPage) {
            // Makes the list as tall as its content, so that the page around it does the
            // scrolling.
            rows->setFitContentHeight(true);
            auto *scroll = new QScrollArea(holder);
            scroll->setWidgetResizable(true);
            scroll->setWidget(rows);
            layout->addWidget(scroll);
            bar = scroll->verticalScrollBar();
        } else {
            layout->addWidget(rows);
            bar = rows->verticalScrollBar();
        }
        holder->show();
        // Starts from a quiet state: rows are there and none is waiting to be built. What is
        // pending after the jump then comes from the jump.
        QTRY_VERIFY(rows->builtItemCount() > 0 && !rows->hasViewsToBuild());

        VLFirstFrames frames;
        // Armed before the bar moves, so the first painting after the jump cannot be missed. From
        // here on the helper looks at what each frame of the viewport shows.
        frames.arm(rows->viewport());
        bar->setValue(bar->maximum());
        const int last = rows->itemCount() - 1;
        // Only the list that scrolls by itself has this time in between; inside a page the rows
        // are built at once.
        if (!insideScrollingPage) {
            // The first row of the new place is built while others still wait. What is on the
            // screen are the old pixels, so a click there must not reach the new row.
            QWidget *first = rows->itemWidget(vlCellsInSight(rows).first());
            QVERIFY2(first && rows->hasViewsToBuild(), "the rows were built in the turn of the jump");
            // Where a person sees an old row.
            QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
            QCOMPARE(taps, 0);
        }
        QTRY_COMPARE(frames.seen(), 1);
        // The holder of 600 less the layout's margins shows at least ten rows at 55 each. This
        // keeps the next check from passing because no row was in sight.
        QVERIFY2(frames.lastInSight() >= 10, qPrintable(QString::number(frames.lastInSight())));
        QVERIFY2(frames.lastBlank() == 0, qPrintable(QStringLiteral("%1 of %2 rows in sight blank")
                                                         .arg(frames.lastBlank())
                                                         .arg(frames.lastInSight())));
        QVERIFY(rows->itemWidget(last));
        // Once they show, they take clicks.
        QVERIFY(vlClick(rows->itemWidget(last)));
        // Counts the one click after the frame, and shows once more that the earlier one was not
        // kept and delivered late.
        QCOMPARE(taps, 1);
    }

    void gridRowsPerForm_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // Seven items on six columns need a second row for the last one, and on two columns four
        // rows. With six items the row is just full and no empty one may follow.
        QTest::newRow("desktop, 7 items") << int(VLPlatformIdentify::Platform::Linux) << 7 << 6 << 2;
        QTest::newRow("phone, 7 items") << int(VLPlatformIdentify::Platform::Android) << 7 << 2 << 4;
        QTest::newRow("desktop, 6 items") << int(VLPlatformIdentify::Platform::Windows) << 6 << 6 << 1;
        QTest::newRow("no items") << int(VLPlatformIdentify::Platform::Linux) << 0 << 6 << 0;
        // A count below zero is taken as none; the expected number of rows is 0 and not negative.
        QTest::newRow("negative count") << int(VLPlatformIdentify::Platform::Linux) << -3 << 6 << 0;
    }

    void gridRowsPerForm()
    {
        QFETCH(int, platform);
        QFETCH(int, items);
        QFETCH(int, columns);
        QFETCH(int, rows);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        // Both forms' settings are handed over together, and the grid picks by platform: six
        // columns with a ratio of 2.0 on the desktop, two columns with 1.0 on the phone.
        auto *grid = place(new VLGridWidget({.itemBuilder = [](int index) { return new QLabel(QString::number(index)); },
                                             .desktopAspectRatio = 2.0,
                                             .mobileAspectRatio = 1.0,
                                             .desktopCrossAxisCount = 6,
                                             .mobileCrossAxisCount = 2,
                                             .crossAxisSpacing = 10,
                                             .mainAxisSpacing = 15,
                                             .itemCount = items}),
                           640);
        QCOMPARE(grid->columnCount(), columns);
        QCOMPARE(grid->rowCount(), rows);
        // An empty grid has no first tile to measure, so its height and its count are all there is
        // to check.
        if (rows == 0) {
            QCOMPARE(grid->heightForWidth(640), 0); // an empty box
            QCOMPARE(grid->builtItemCount(), 0);
            return;
        }
        // 10 at the sides, 20 above and below; tiles of the form's aspect ratio.
        const QRect first = grid->itemRect(0);
        QCOMPARE(first.topLeft(), QPoint(10, 20));
        // Tells the form by its number of columns. At 640 wide the desktop leaves 640 - 2 x 10 - 5
        // x 10 = 570, or 95 per tile, and half of that, 47.5, is no whole pixel. The ratio is
        // therefore compared with a margin: 95 / 48 gives 1.98.
        const double ratio = columns == 6 ? 2.0 : 1.0;
        QVERIFY(qAbs(first.width() / double(first.height()) - ratio) < 0.05);
        // Space above, the rows, one gap fewer than there are rows, and space below. The phone
        // with four rows of 305 comes to 20 + 1220 + 45 + 20 = 1305.
        QCOMPARE(grid->heightForWidth(640), 20 + rows * first.height() + (rows - 1) * 15 + 20);
        // The last item stands in the last row: for seven items on six columns that is row 1, one
        // tile and one gap below the first.
        QCOMPARE(grid->itemRect(items - 1).top(), 20 + (rows - 1) * (first.height() + 15));
    }

    // A tree let go of from one of its own buttons (a card's menu deleting its record, a page's
    // menu opening another page) outlives the tap that let go of it, and is then deleted whole
    // from the event loop, every widget of it.
    void aTreeLetGoOfGoesWholeAfterTheTap()
    {
        auto *root = new QWidget;
        // Weak pointers to each widget of the tree: the root, 40 cards, 1000 labels and the
        // button, 1042 in all. They turn null one by one as the widgets go, so the test can ask
        // whether all or none are left.
        QList<QPointer<QWidget>> parts{root};
        for (int i = 0; i < 40; ++i) {
            auto *card = new QWidget(root);
            parts << card;
            for (int j = 0; j < 25; ++j)
                parts << new QLabel(QString::number(j), card);
        }
        // Sits in the first card, deep in the tree that its own click gives up. Deleting the tree
        // at once would destroy the button while its signal is still being sent.
        auto *button = new QPushButton(QStringLiteral("Delete"), parts.at(1));
        parts << button;
        bool aliveAfter = false;
        QObject::connect(button, &QPushButton::clicked, button, [&] {
            // Hidden first, so the person sees the tree go right away while its deletion takes its
            // time.
            root->hide();
            VLSlicedDelete::later(root);
            // Still whole while the tap runs.
            aliveAfter = std::all_of(parts.cbegin(), parts.cend(), [](const QPointer<QWidget> &part) { return !part.isNull(); })
                         && button->text() == QStringLiteral("Delete");
        });
        root->show();
        // click() runs the connected function before it returns, so aliveAfter has its value on
        // the next line.
        button->click();
        QVERIFY(aliveAfter);
        QVERIFY(VLSlicedDelete::pending());
        // The deletion needs turns of the event loop, which the waiting macro provides. Each part
        // has to go, not only the root.
        QTRY_VERIFY(std::all_of(parts.cbegin(), parts.cend(), [](const QPointer<QWidget> &part) { return part.isNull(); }));
        // Nothing may stay queued once the tree is gone, or the helper would keep working for no
        // reason.
        QVERIFY(!VLSlicedDelete::pending());
    }

    // A phone grid inside a page column, at a height where it fits beside the scroll bar but not
    // without it: the cells get lower as the column gets narrower.
    void gridInAPageColumnSettles_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("items");
        QTest::newRow("narrow phone, few rows") << 320 << 6;
        QTest::newRow("phone, many rows") << 390 << 20;
        QTest::newRow("tablet, many rows") << 700 << 40;
    }

    void gridInAPageColumnSettles()
    {
        QFETCH(int, width);
        QFETCH(int, items);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Android);
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(10, 10, 10, 10);
        // A ratio of 170 to 205 makes the cell height depend on the width: a narrower column has
        // lower cells and so a lower grid.
        auto *grid = new VLGridWidget({.itemBuilder = [](int index) { return new QLabel(QString::number(index)); },
                                       .mobileAspectRatio = 170.0 / 205.0,
                                       .mobileCrossAxisCount = 2,
                                       .crossAxisSpacing = 15,
                                       .mainAxisSpacing = 15,
                                       .itemCount = items});
        layout->addWidget(grid);
        layout->addStretch(1);
        auto *column = new VLPageColumn(content, m_page);
        QScrollBar *bar = column->verticalScrollBar();
        // The width the bar will take from the content when it appears, asked before it is shown.
        const int barWidth = bar->sizeHint().width();
        // The height the content needs without the bar. 20 goes off the width for the margins left
        // and right, and 20 is added for those above and below.
        const int wide = grid->heightForWidth(width - 20) + 20;
        // The same with the bar beside the content. It is the smaller of the two heights, because
        // the cells shrink along with the width.
        const int narrow = grid->heightForWidth(width - barWidth - 20) + 20;
        // There must be a real gap between the two heights, or no column height would fall between
        // them and the test would not reach the case it is about.
        QVERIFY2(narrow + 2 < wide, qPrintable(QStringLiteral("%1 / %2").arg(narrow).arg(wide)));

        // Every time the bar comes or goes, the column lays its content out again. The count lives
        // in the filter: the column outlives this function and still shows and hides its bar.
        struct Counter : QObject {
            int flips = 0;
            bool shown = false;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Only a change counts: repeated show or hide events of the same kind are skipped
                // by comparing with the last known state. Returning false lets the bar handle its
                // events as usual.
                const bool show = event->type() == QEvent::Show;
                if ((show || event->type() == QEvent::Hide) && show != shown) {
                    shown = show;
                    ++flips;
                }
                return false;
            }
        };
        auto *filter = new Counter;
        // The column owns the filter, so the two live equally long and the filter is still there
        // when the column hides its bar at the end.
        filter->setParent(column);
        bar->installEventFilter(filter);
        const int &flips = filter->flips;

        // The height halfway between the two. Without the bar the content is too tall and asks for
        // it; with the bar the content fits and does not need it. A column that simply followed
        // both answers would switch for ever.
        column->setGeometry(0, 0, width, (wide + narrow) / 2);
        column->show();
        // A fixed number of rounds instead of a wait for quiet, since a column that keeps
        // switching would never become quiet. Posted events are sent first because layout requests
        // travel that way.
        const auto settle = [] {
            for (int round = 0; round < 40; ++round) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        settle();
        // The bar may come once; then nothing moves any more.
        QVERIFY2(flips <= 1, qPrintable(QString::number(flips)));
        // Remembers the state after the first 40 rounds. Another 40 must change neither the count
        // nor whether the bar is shown.
        const int settled = flips;
        const bool shown = bar->isVisible();
        settle();
        QCOMPARE(flips, settled);
        QCOMPARE(bar->isVisible(), shown);
        // Every row can be reached: the content is as tall as it needs at the width it has.
        QVERIFY(content->height() >= content->heightForWidth(content->width()));
        // Content and bar share the column's width; the content may not run on beneath the bar.
        QVERIFY(content->width() + (shown ? barWidth : 0) <= width);
    }

    // An invoice row as wide as the customer profile shows it on the desktop, and wider: the status
    // badge shows its whole text and keeps clear of the buttons that reach into its cell.
    void invoiceRowBadgeStandsClearOfTheButtons_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("profile") << 716;
        QTest::newRow("wider") << 900;
    }

    void invoiceRowBadgeStandsClearOfTheButtons()
    {
        QFETCH(int, width);
        QList<QWidget *> buttons;
        // Five buttons make a wide group that reaches from the right into the badge's cell, which
        // is the tight case the row has to cope with.
        for (int i = 0; i < 5; ++i)
            buttons << new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25);
        auto *row = place(new VLCardInvoiceTable(buttons), width);
        QLabel *status = row->findChild<QLabel *>(QStringLiteral("vlInvoiceStatus"));
        QVERIFY(status);
        // The size of the text on a single line in the label's own font. A label smaller than this
        // would cut the text.
        const QSize needed = status->fontMetrics().size(0, status->text());
        QVERIFY2(status->height() >= needed.height() && status->width() >= needed.width(),
                 qPrintable(QStringLiteral("%1x%2 < %3x%4")
                                .arg(status->width())
                                .arg(status->height())
                                .arg(needed.width())
                                .arg(needed.height())));
        // The label sits inside the coloured shape of the badge, so the shape and not the text
        // gives the right-hand edge to compare.
        const QWidget *pill = status->parentWidget();
        const int pillRight = pill->mapTo(row, QPoint(pill->width(), 0)).x();
        const int buttonsLeft = buttons.first()->mapTo(row, QPoint(0, 0)).x();
        // Both edges are in the row's coordinates. Touching is allowed, overlapping is not.
        QVERIFY2(pillRight <= buttonsLeft, qPrintable(QStringLiteral("%1 > %2").arg(pillRight).arg(buttonsLeft)));
    }

    // --- painting of rows, cards, menus and pictures ---

    void tableRowCellsStandUnderTheirHeaders_data()
    {
        // The kind picks the row widget and the number says how many titles its table has; the
        // last title is the one for the buttons and stands at the end.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("headers");
        QTest::newRow("users") << QStringLiteral("users") << 5;
        QTest::newRow("clients") << QStringLiteral("clients") << 6;
        QTest::newRow("customers") << QStringLiteral("customers") << 7;
        QTest::newRow("invoices") << QStringLiteral("invoices") << 6;
    }

    // Each value starts where its title starts, its cell is as wide as the title's, and a text that
    // fits its cell is shown whole.
    void tableRowCellsStandUnderTheirHeaders()
    {
        QFETCH(QString, kind);
        QFETCH(int, headers);
        QList<VLOptionFilterTable *> titles;
        for (int i = 0; i < headers; ++i) {
            titles << new VLOptionFilterTable(QStringLiteral("Title %1").arg(i), {},
                                              i == headers - 1 ? VLOptionFilterTable::Alignment::end
                                                               : VLOptionFilterTable::Alignment::start);
        }
        auto *table = new VLTableInvoicesWidget(std::nullopt, titles);
        // Builds the row for the kind under test. Only the fields given here are filled and the
        // rest keep their defaults, so each value is short enough for its cell.
        table->setRowBuilder([kind](int) -> QWidget * {
            const QList<QWidget *> buttons{new VLIconButton(VLIconsSVG::vlEyeIcon, VLPaletteRole::yellow, 25)};
            if (kind == QLatin1String("users")) {
                VLUserModel user;
                user.name = QStringLiteral("Anna Berger");
                user.email = QStringLiteral("anna@example.test");
                return new VLTabletUserCardWidget(user, buttons);
            }
            if (kind == QLatin1String("clients")) {
                VLClientModel client;
                client.name = QStringLiteral("Northwind Traders");
                return new VLTableClientCardWidget(client, buttons);
            }
            if (kind == QLatin1String("customers")) {
                VLCustomerModel customer;
                customer.uuid = QStringLiteral("cus_1");
                return new VLTabletCustomerCardWidget(customer, buttons);
            }
            return new VLCardInvoiceTable(buttons);
        });
        // A plain count without a model is enough, because the builder does not ask for any data.
        table->setRowCount(1);
        place(table, 960);
        QTRY_VERIFY(table->rowsView()->itemWidget(0) && table->rowsView()->itemWidget(0)->isVisible());
        QWidget *row = table->rowsView()->itemWidget(0);

        // The text cells, left to right, as they are shown.
        QList<QWidget *> cells;
        // Looks for the two kinds of widget that show text in a row. The invoice's status is left
        // out: it lives in a badge of its own and does not fill a cell.
        for (QWidget *child : row->findChildren<QWidget *>()) {
            if ((qobject_cast<QLabel *>(child) || qobject_cast<VLAutoSizeText *>(child)) && child->isVisible()
                && child->objectName() != QLatin1String("vlInvoiceStatus"))
                cells << child;
        }
        // findChildren() follows the tree of widgets and not their place on the screen. Sorting by
        // the left edge lets cell i be compared with title i.
        std::sort(cells.begin(), cells.end(), [row](QWidget *a, QWidget *b) {
            return a->mapTo(row, QPoint(0, 0)).x() < b->mapTo(row, QPoint(0, 0)).x();
        });
        // Makes sure that cells were found at all; the loop over an empty list would pass without
        // checking anything. The column for the buttons has no text, so there are fewer cells than
        // titles.
        QVERIFY(cells.size() >= 3);
        for (int i = 0; i < cells.size(); ++i) {
            QWidget *cell = cells.at(i);
            QLabel *title = titles.at(i)->findChild<QLabel *>();
            QVERIFY(title);
            const int valueLeft = cell->mapTo(table, QPoint(0, 0)).x();
            const int titleLeft = title->mapTo(table, QPoint(0, 0)).x();
            // Head and row share out their width separately, so rounding may move an edge by one
            // pixel. Anything beyond that is a column out of line.
            QVERIFY2(std::abs(valueLeft - titleLeft) <= 1,
                     qPrintable(QStringLiteral("cell %1: value at %2, title at %3").arg(i).arg(valueLeft).arg(titleLeft)));
            QVERIFY2(std::abs(cell->width() - titles.at(i)->width()) <= 1,
                     qPrintable(QStringLiteral("cell %1: %2 wide under a title %3 wide")
                                    .arg(i)
                                    .arg(cell->width())
                                    .arg(titles.at(i)->width())));
            // Every text of these rows fits its cell: none is cut.
            const auto *label = qobject_cast<QLabel *>(cell);
            // The two kinds tell their shown text differently. The one that sizes itself may use
            // several lines, which are joined so that a cut in any of them is found.
            const QString shown = label ? label->text()
                                        : qobject_cast<VLAutoSizeText *>(cell)->shownLines().join(QLatin1Char(' '));
            QVERIFY2(!shown.contains(QChar(0x2026)),
                     qPrintable(QStringLiteral("cell %1 cut to \"%2\" in %3 pixels").arg(i).arg(shown).arg(cell->width())));
        }
    }

    // The titles of one table's head share one size: where one must be drawn smaller to fit its
    // column, all are drawn at that size; with room for all, all are at the full size.
    void tableHeadTitlesShareOneSize_data()
    {
        // The table's width with six titles: at 900 a column has about 150 on average, too little
        // for the longest word at full size; at 1600 there is room for it.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("narrow") << 900 << true;
        QTest::newRow("wide") << 1600 << false;
    }
    void tableHeadTitlesShareOneSize()
    {
        QFETCH(int, width);
        QFETCH(bool, shrunk);
        QList<VLOptionFilterTable *> titles;
        for (const char *title : {"Name", "E-Mail-Adresse", "Mitarbeiterverwaltung", "Telefon", "Zuletzt"})
            titles << new VLOptionFilterTable(QString::fromUtf8(title));
        titles << new VLOptionFilterTable(QStringLiteral("Aktion"), {}, VLOptionFilterTable::Alignment::end);
        auto *table = place(new VLTableInvoicesWidget(std::nullopt, titles), width);
        QTRY_VERIFY(titles.first()->width() > 0);
        QCoreApplication::processEvents();
        // Collects the font sizes in use. One entry at the end means that all titles share a size,
        // whatever it is.
        QSet<int> sizes;
        QStringList shown;
        for (VLOptionFilterTable *title : std::as_const(titles)) {
            sizes << title->titleLabel()->font().pixelSize();
            shown << QStringLiteral("%1 at %2 in %3").arg(title->titleLabel()->text()).arg(title->titleLabel()->font().pixelSize()).arg(title->width());
            // Each word of each title fits its column: none is cut.
            QVERIFY2(!title->titleLabel()->text().contains(QChar(0x2026)), qPrintable(shown.join(QStringLiteral("; "))));
        }
        QVERIFY2(sizes.size() == 1, qPrintable(shown.join(QStringLiteral("; "))));
        // Whether the shared size is smaller than the full one must match the row: the narrow
        // table shrinks and the wide one must not.
        QCOMPARE(*sizes.begin() < VLOptionFilterTable::kFullSize, shrunk);
        QVERIFY(table->isVisible());
    }

    // A head whose titles take one, two or three lines draws each pair of sort chevrons the same:
    // the down one kChevronStep under the up one, the pair centred on its title.
    void sortChevronsKeepOneHeight_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("width");
        // Whether the titles take different numbers of lines.
        QTest::addColumn<bool>("mixed");
        // The widths are chosen so that the titles break as the row says: short words at 1200 stay
        // on one line, a longer title at 360 or 300 needs more.
        QTest::newRow("one line each") << QStringList{"Name", "E-Mail", "Role"} << 1200 << false;
        QTest::newRow("one and two lines") << QStringList{"Name", "This Month Total", "Role"} << 360 << true;
        QTest::newRow("one to more lines") << QStringList{"ID", "This Month Total Estimate", "Last Login Date"} << 300 << true;
    }
    void sortChevronsKeepOneHeight()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, width);
        QFETCH(bool, mixed);
        QList<VLOptionFilterTable *> heads;
        for (const QString &title : std::as_const(titles))
            heads << new VLOptionFilterTable(title);
        auto *table = place(new VLTableInvoicesWidget(std::nullopt, heads), width);
        QTRY_VERIFY(heads.first()->width() > 0);
        QCoreApplication::processEvents();
        QSet<int> lines;
        for (VLOptionFilterTable *head : std::as_const(heads)) {
            const QLabel *title = head->titleLabel();
            // Whole line spacings that fit into the label's height, so a label 40 high with a
            // spacing of 18 counts as two lines.
            lines << title->height() / QFontMetrics(title->font()).lineSpacing();
            const QRect up = head->upButton()->geometry();
            const QRect down = head->downButton()->geometry();
            const QString shown = QStringLiteral("\"%1\" %2 high: up at %3, down at %4")
                                      .arg(title->text()).arg(title->height()).arg(up.y()).arg(down.y());
            QVERIFY2(down.y() - up.y() == VLOptionFilterTable::kChevronStep, qPrintable(shown));
            // QRect::bottom() is the last pixel inside, hence the added 1. With the upper chevron
            // starting at 10 and the lower one ending at 39, the middle is (10 + 39 + 1) / 2 = 25.
            const int pairCentre = (up.top() + down.bottom() + 1) / 2;
            const int titleCentre = title->geometry().center().y();
            // One pixel of difference is allowed, because both middles are rounded to whole
            // numbers.
            QVERIFY2(std::abs(pairCentre - titleCentre) <= 1, qPrintable(shown));
        }
        // The row tests what it says.
        QVERIFY2((lines.size() > 1) == mixed, qPrintable(QDebug::toString(lines)));
        QVERIFY(table->isVisible());
    }

    void cardShadowFallsOutsideTheCardNotIntoItsCorners_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        // Five kinds in two looks, ten rows in all. The look is part of the row's name, so a
        // failure says which one is meant.
        for (bool dark : {false, true}) {
            const char *look = dark ? "dark" : "light";
            QTest::addRow("card frame, %s", look) << QStringLiteral("frame") << dark;
            QTest::addRow("decorated box, %s", look) << QStringLiteral("box") << dark;
            QTest::addRow("tile around a card, %s", look) << QStringLiteral("tile") << dark;
            QTest::addRow("table row, %s", look) << QStringLiteral("row") << dark;
            // Near the edge of a dialog's panel (of the card's colour), nothing between that
            // scrolls: the shadow falls on the panel.
            QTest::addRow("card in a dialog panel, %s", look) << QStringLiteral("panel") << dark;
        }
    }

    void cardShadowFallsOutsideTheCardNotIntoItsCorners()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        setDark(dark);
        // A ground of its own with a fixed size around the card. The shadow falls on it and is
        // grabbed with it, and place() leaves the size alone.
        auto *ground = new QWidget;
        // Without the fill the ground would not paint its palette's colour, and the shades below
        // are measured as the distance from exactly that colour.
        ground->setAutoFillBackground(true);
        QPalette palette = ground->palette();
        const QColor background = VLKitTheme::palette().backgroud;
        palette.setColor(QPalette::Window, background);
        ground->setPalette(palette);
        ground->setFixedSize(320, 200);
        QWidget *card = nullptr;
        QWidget *outer = nullptr;
        if (kind == QLatin1String("frame")) {
            card = outer = new VLCardFrame(ground);
        } else if (kind == QLatin1String("box")) {
            card = outer = new VLDecoratedBox(
                VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = background}), ground);
        } else if (kind == QLatin1String("tile")) {
            // Here the card sits inside a tap widget of the same size. Its shadow lies outside the
            // wrapper too, so the wrapper must not cut it off.
            card = new VLDecoratedBox(VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = background}));
            outer = new VLTapWidget(card, [] {}, ground);
        } else if (kind == QLatin1String("panel")) {
            outer = new VLDialogPanel(ground);
            card = new VLCardTitleArrowWidget(QStringLiteral("Personal Detail"), [] {}, outer);
        } else {
            card = outer = new VLTableRowCard(ground);
        }
        place(ground);
        if (kind == QLatin1String("panel")) {
            // The panel leaves 10 on each side of a card of 200 x 44, so that the shadow has to
            // fall within this narrow strip of the panel.
            outer->setGeometry(50, 50, 220, 64);
            card->setGeometry(10, 10, 200, 44);
        } else {
            outer->setGeometry(60, 60, 200, 44);
        }
        QCoreApplication::processEvents();
        // The points measured below follow from the card's box, so each kind must have ended up at
        // the same size.
        QCOMPARE(card->size(), QSize(200, 44));
        const QImage shot = ground->grab().toImage();
        const QRect box(card->mapTo(ground, QPoint(0, 0)), card->size());
        // How far a pixel is from the page's own colour.
        const auto shade = [&](int x, int y) {
            // Adds up the differences of the three channels; 0 is the ground itself. On a white
            // ground a pixel of 250, 250, 250 gives 15, so the limit of 6 asks for only a faint
            // but real shadow.
            const QColor c = shot.pixelColor(x, y);
            return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                   + std::abs(c.blue() - background.blue());
        };
        // The soft shadow lies outside the card, strongest below it and to its left.
        QVERIFY2(shade(box.center().x(), box.bottom() + 4) >= 6,
                 qPrintable(QString::number(shade(box.center().x(), box.bottom() + 4))));
        QVERIFY2(shade(box.left() - 3, box.center().y()) >= 6, qPrintable(QString::number(shade(box.left() - 3, box.center().y()))));
        // The corner outside the rounded shape is no darker than the shadow beside it outside the
        // card: no square wedge.
        const QList<QPair<QPoint, QPoint>> corners{{box.topLeft(), box.topLeft() + QPoint(0, -1)},
                                                   {box.topRight(), box.topRight() + QPoint(0, -1)},
                                                   {box.bottomLeft(), box.bottomLeft() + QPoint(-1, 0)},
                                                   {box.bottomRight(), box.bottomRight() + QPoint(1, 0)}};
        // Each pair holds the corner pixel of the box, which the rounding leaves free, and its
        // neighbour just outside. The corner may be darker by at most 6, which a filled square
        // behind the round card would exceed.
        for (const auto &[corner, beside] : corners) {
            QVERIFY2(shade(corner.x(), corner.y()) <= shade(beside.x(), beside.y()) + 6,
                     qPrintable(QStringLiteral("corner %1,%2: %3 against %4 beside it")
                                    .arg(corner.x())
                                    .arg(corner.y())
                                    .arg(shade(corner.x(), corner.y()))
                                    .arg(shade(beside.x(), beside.y()))));
        }
        VLScreenshot::save(ground, QStringLiteral("kit_card_shadow_%1_%2").arg(kind, dark ? "dark" : "light"));
    }

    // The opened list is a card like the pop-up menus: it drops right under the field, as wide as
    // it, and the card shadow around it sets it off from a form of its own colour; its entries are
    // cut to the card's rounded corners, with no frame.
    // Opening a drop-down, in either look, the first time and again, gives Qt nothing to warn
    // about: the list's window never gets margins, or a least size, below nothing. Only warnings
    // count: with Qt's debug lines switched on (they name the list's classes) it passes alike.
    void openingADropDownGivesQtNothingToWarnAbout_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("loggingRules");
        QTest::newRow("light") << false << QString();
        QTest::newRow("dark") << true << QString();
        QTest::newRow("light, Qt's debug lines on") << false << QStringLiteral("qt.*.debug=true");
    }

    void openingADropDownGivesQtNothingToWarnAbout()
    {
        QFETCH(bool, dark);
        QFETCH(QString, loggingRules);
        setDark(dark);
        // The rules hold for the whole process, so the guard below puts them back, also when a
        // check ends the test early.
        QLoggingCategory::setFilterRules(loggingRules);
        const auto restoreRules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        // Starts to listen before the drop-down is made, since a warning may already come from its
        // construction.
        VLLogCapture log;
        auto *dropDown = place(new VLDropDownWidget({{QStringLiteral("a"), QStringLiteral("Private")},
                                                     {QStringLiteral("b"), QStringLiteral("Work")}},
                                                    QStringLiteral("Phone Type"), QVariant(), {}),
                               300);
        // A combo box shows its list in a window of its own, and the list's view leads to it. The
        // pointer can be fetched before the first opening.
        QWidget *menu = dropDown->view()->window();
        // The second time meets a window that already exists and has been laid out, which is a
        // different path from the first opening.
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY(vlClick(dropDown));
            QTRY_VERIFY(menu->isVisible());
            const QMargins margins = menu->contentsMargins();
            QVERIFY(margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0);
            // Closes the list from the keyboard as a person would. The loop waits for it to be
            // gone, or the next click would hit an open list.
            QTest::keyClick(dropDown->view(), Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
        }
        QStringList warned;
        // Looks only at lines that name QWidget or QComboBox. Warnings about other matters do not
        // concern this test and must not make it fail.
        for (const QString &line : log.warnings()) {
            if (line.contains(QLatin1String("QWidget::")) || line.contains(QLatin1String("QComboBox")))
                warned << line;
        }
        QVERIFY2(warned.isEmpty(), qPrintable(warned.join(QLatin1Char('\n'))));
    }

    void openedDropDownListIsACardWithItsShadow_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void openedDropDownListIsACardWithItsShadow()
    {
        QFETCH(bool, dark);
        setDark(dark);
        const QColor background = VLKitTheme::palette().backgroud;
        // The page gets the very colour of the card, so nothing but the shadow can set the open
        // list off from it.
        m_page->setAutoFillBackground(true);
        QPalette form = m_page->palette();
        form.setColor(QPalette::Window, background);
        m_page->setPalette(form);
        auto *dropDown = place(new VLDropDownWidget({{QStringLiteral("a"), QStringLiteral("Private")},
                                                     {QStringLiteral("b"), QStringLiteral("Work")},
                                                     {QStringLiteral("c"), QStringLiteral("Other")}},
                                                    QStringLiteral("Phone Type"), QVariant(), {}),
                               300);
        dropDown->showPopup();
        QWidget *menu = dropDown->view()->window();
        // The list has to be a window of its own; measured inside the page the positions below
        // would mean something else.
        QVERIFY(menu != dropDown->window());
        QTRY_VERIFY(menu->isVisible());
        // Checked only when the window is a QFrame; the view's own frame on the next line is
        // always checked, as an item view is one.
        if (auto *frame = qobject_cast<QFrame *>(menu))
            QCOMPARE(frame->frameWidth(), 0);
        QCOMPARE(qobject_cast<QFrame *>(dropDown->view())->frameWidth(), 0);

        // The card: where the entries are.
        QWidget *view = dropDown->view();
        // The card's place inside the list's window. The window is larger than the card, because
        // the shadow needs room in it.
        const QRect card(view->mapTo(menu, QPoint(0, 0)), view->size());
        const QRect field(dropDown->mapToGlobal(QPoint(0, 0)), dropDown->size());
        // Moves the card from the window's coordinates to those of the screen, where the field was
        // measured as well.
        QCOMPARE(card.translated(menu->geometry().topLeft()).left(), field.left());
        QCOMPARE(card.width(), field.width());
        // bottom() is the field's last row of pixels, so the card is expected on the one after it,
        // with a pixel to spare.
        QVERIFY(std::abs(card.translated(menu->geometry().topLeft()).top() - (field.bottom() + 1)) <= 1);

        // The list as it shows over the form.
        const QImage shot = menu->grab().toImage();
        const auto shade = [&](int x, int y) {
            const QColor c = shot.pixelColor(x, y);
            return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                   + std::abs(c.blue() - background.blue());
        };
        // Its edge stands out: the shadow lies right outside the card, below it and to its left,
        // in room the list's window keeps around the card.
        QVERIFY2(QRect(QPoint(0, 0), menu->size()).adjusted(3, 0, 0, -3).contains(card),
                 qPrintable(QStringLiteral("card %1,%2 %3x%4 in a window of %5x%6")
                                .arg(card.x()).arg(card.y()).arg(card.width()).arg(card.height())
                                .arg(menu->width()).arg(menu->height())));
        for (const QPoint &outside : {QPoint(card.center().x(), card.bottom() + 3), QPoint(card.left() - 3, card.center().y())})
            QVERIFY2(shade(outside.x(), outside.y()) >= 6,
                     qPrintable(QStringLiteral("%1,%2: %3").arg(outside.x()).arg(outside.y()).arg(shade(outside.x(), outside.y()))));
        // The entries keep off the rounded corners.
        const QRegion entries = view->mask();
        QVERIFY(!entries.isEmpty());
        const int w = view->width();
        const int h = view->height();
        for (const QPoint &corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            QVERIFY2(!entries.contains(corner), qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        for (const QPoint &inside : {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w / 2, h / 2)})
            QVERIFY2(entries.contains(inside), qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
        shot.save(QDir(VLScreenshot::directory()).filePath(QStringLiteral("kit_dropdown_open_%1.png").arg(dark ? "dark" : "light")));
        dropDown->hidePopup();
    }

    // A narrow choice of long names opens as wide as its widest name, so names alike at their
    // start are told apart; never wider than the window, which holds the whole list, also from a
    // field at the window's right edge or near its bottom (a dialog's last line in a low window).
    void dropDownListIsAsWideAsItsLongestName_data()
    {
        // Each row gives the names and the place of the field. 1000 - 140 leaves a field of 130
        // only 10 from the right edge, and 500 - 60 puts it 60 above the bottom of the low window.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("fieldLeft");
        QTest::addColumn<int>("fieldTop");
        const QStringList roles{"LAGERVERWALTUNG UND LOGISTIK", "UEBERDURCHSCHNITTLICHE LEISTUNG", "VERTRIEB UND MARKETING",
                                "ADMINISTRATOR"};
        QTest::newRow("role names") << roles << 10 << 10;
        QTest::newRow("role names, field at the right edge") << roles << 1000 - 140 << 10;
        QTest::newRow("role names, field near the bottom")
            << roles + QStringList{"Lagerverwaltung und Logistikkoordination", "Lagerverwaltung und Logistikplanung"}
            << 500 << 500 - 60;
        // Ninety wide letters in one name are meant to be wider than the window of 1000, for the
        // one case in which cutting is allowed.
        QTest::newRow("a name longer than the window") << QStringList{QString(90, QLatin1Char('W')), "ADMINISTRATOR"} << 400 << 10;
    }
    void dropDownListIsAsWideAsItsLongestName()
    {
        QFETCH(QStringList, names);
        QFETCH(int, fieldLeft);
        QFETCH(int, fieldTop);
        // As low as the desktop's smallest window.
        m_window->resize(1000, 500);
        QList<VLDropDownItem> items;
        for (const QString &name : std::as_const(names))
            items << VLDropDownItem{name, name, true};
        // The field is only 130 wide, so the list cannot take its width from the field if the
        // names are to be readable.
        auto *dropDown = place(new VLDropDownWidget(items, QStringLiteral("Role"), QVariant(), {}), 130);
        dropDown->move(fieldLeft, fieldTop);
        dropDown->showPopup();
        QWidget *menu = dropDown->view()->window();
        QTRY_VERIFY(menu->isVisible());
        QAbstractItemView *view = dropDown->view();
        // Compared in screen coordinates, as the list is a window of its own and not a child of
        // the page.
        const QRect window(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
        const QRect card(view->mapToGlobal(QPoint(0, 0)), view->size());
        QVERIFY2(window.contains(menu->geometry()),
                 qPrintable(QStringLiteral("list at %1,%2 %3x%4").arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
        QVERIFY(card.width() >= dropDown->width());
        const QFontMetrics metrics(view->font());
        for (int row = 0; row < names.size(); ++row) {
            // An entry needs its text and 12 on either side. A text 200 wide would need 224.
            const int needs = metrics.horizontalAdvance(names.at(row)) + 2 * 12;
            const int has = view->visualRect(view->model()->index(row, 0)).width();
            // Whole as the entry draws it: cut with "…" where its exact width exceeds the room.
            const bool whole = metrics.elidedText(names.at(row), Qt::ElideRight, has - 2 * 12) == names.at(row);
            // A name wider than the window is cut in a list as wide as the window allows.
            const bool fitsTheWindow = needs + (menu->width() - view->viewport()->width()) <= window.width();
            // Two rules in one: a name that can fit has to be shown whole, and where it cannot,
            // the list must at least use the window's width up to a remainder of 40.
            QVERIFY2(fitsTheWindow ? has >= needs && whole : menu->width() >= window.width() - 40,
                     qPrintable(QStringLiteral("\"%1\" needs %2 and has %3 in a list %4 wide")
                                    .arg(names.at(row)).arg(needs).arg(has).arg(menu->width())));
        }
        menu->grab().save(QDir(VLScreenshot::directory())
                              .filePath(QStringLiteral("kit_dropdown_long_names_%1.png").arg(fieldLeft)));
        dropDown->hidePopup();
    }

    // The open list's entries stand in line with the field: an entry's text begins as far in from
    // the list's left edge as the chosen entry's text from the field's, and an entry is higher than
    // its line of text, so no text lies against the card's edge.
    void dropDownEntriesLineUpWithTheField()
    {
        const QColor background = VLKitTheme::palette().backgroud;
        auto *dropDown = place(new VLDropDownWidget({{QStringLiteral("a"), QStringLiteral("Private")},
                                                     {QStringLiteral("b"), QStringLiteral("Work")},
                                                     {QStringLiteral("c"), QStringLiteral("Other")}},
                                                    QStringLiteral("Phone Type"), QStringLiteral("a"), {}),
                               300);
        // The first column, from `from` on, where a band of rows holds a pixel far from the ground.
        const auto firstInk = [&](const QImage &image, const QRect &band, int from) {
            // Goes column by column from the left and returns the first one with a strong pixel,
            // counted from the band's left edge. A difference above 200 skips the soft edges of
            // letters and faint shades, and the alpha check skips the see-through part around the
            // card.
            for (int x = band.left() + from; x <= band.right(); ++x) {
                for (int y = band.top(); y <= band.bottom(); ++y) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() > 200
                        && std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                                   + std::abs(c.blue() - background.blue())
                               > 200)
                        return x - band.left();
                }
            }
            // Nothing found. The callers compare the result with a position, so an empty band
            // fails the test and does not pass by chance.
            return -1;
        };
        const QImage field = dropDown->grab().toImage();
        // Past the outline, across the text's middle.
        const int fieldText = firstInk(field, QRect(0, dropDown->height() / 2 - 4, dropDown->width() / 2, 8), 3);
        // The offset skips the field's outline, which would otherwise be taken for the first
        // letter. The band covers the left half only and so keeps clear of whatever stands at the
        // right.
        QVERIFY(fieldText > 0);

        dropDown->showPopup();
        QWidget *menu = dropDown->view()->window();
        QTRY_VERIFY(menu->isVisible());
        QAbstractItemView *view = dropDown->view();
        const QImage shot = menu->grab().toImage();
        // Entry 0 is the one the field itself shows; the other two are held against it.
        for (int row = 1; row < 3; ++row) {
            const QRect entry = view->visualRect(view->model()->index(row, 0));
            // At least 4 above and 4 below the line of text, taken together as 8.
            QVERIFY2(entry.height() >= view->fontMetrics().height() + 8,
                     qPrintable(QStringLiteral("entry %1 is %2 high").arg(row).arg(entry.height())));
            // A band 8 high through the middle of the entry, in the coordinates of the list's
            // window, because that is what was grabbed.
            const QRect band(view->viewport()->mapTo(menu, entry.topLeft()) + QPoint(0, entry.height() / 2 - 4),
                             QSize(entry.width() / 2, 8));
            const int entryText = firstInk(shot, band, 0);
            // Letters start at slightly different distances from their origin, the "P" of the
            // field unlike the "W" or the "O" of the entries, so 2 pixels are allowed.
            QVERIFY2(std::abs(entryText - fieldText) <= 2,
                     qPrintable(QStringLiteral("entry %1's text %2 in, the field's %3").arg(row).arg(entryText).arg(fieldText)));
        }
        dropDown->hidePopup();
    }

    // Each item row of a card stands level: the value's text sits on the line of its title's text,
    // the selectable value as much as the plain title.
    void cardItemValuesStandLevelWithTheirTitles()
    {
        // None of these texts has a letter that reaches below the line, as "g" or "p" would. The
        // lowest inked row is therefore the line the text stands on, for letters and digits alike.
        auto *card = place(new VLCardWithButtonsWidget(QStringLiteral("Allowance"), {},
                                                       {{QStringLiteral("Amount"), QStringLiteral("250")},
                                                        {QStringLiteral("Title"), QStringLiteral("Meal")}}),
                           400);
        QTRY_VERIFY(card->isVisible() && card->width() > 0);
        QCoreApplication::processEvents();
        const QColor ground = VLKitTheme::palette().backgroud;
        const QImage shot = card->grab().toImage();
        // The lowest line of a label's box that holds a pixel of its text.
        const auto baseline = [&](const QLabel *label) {
            // Searches from the bottom row upwards and stops at the first strong pixel, so empty
            // space below the text does not count. The box is mapped into the card, whose picture
            // is used for both labels.
            const QRect box(label->mapTo(card, QPoint(0, 0)), label->size());
            for (int y = box.bottom(); y >= box.top(); --y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                            + std::abs(c.blue() - ground.blue())
                        > 200)
                        return y;
                }
            }
            return -1;
        };
        for (int i = 0; i < 2; ++i) {
            auto *title = card->findChild<QLabel *>(QStringLiteral("vlCardWithButtonsItemTitle%1").arg(i));
            auto *value = card->findChild<QLabel *>(QStringLiteral("vlCardWithButtonsItemValue%1").arg(i));
            QVERIFY(title && value);
            const int titleLine = baseline(title);
            // Guards against the -1 for "nothing found": two labels without visible text would
            // otherwise agree with each other.
            QVERIFY(titleLine > 0);
            QVERIFY2(baseline(value) == titleLine,
                     qPrintable(QStringLiteral("row %1: title on %2, value on %3").arg(i).arg(titleLine).arg(baseline(value))));
        }
    }

    void assetPictureIsSizeHighWithinItsBox_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("box"); // empty: room enough
        QTest::addColumn<QSize>("drawn");
        // The logo is 850 x 240.
        QTest::newRow("login page, phone") << 130 << QSize() << QSize(460, 130);
        QTest::newRow("login header bar 80 high") << 130 << QSize(900, 80) << QSize(283, 80);
        // Here the width is the limit: 240 wide gives 240 x 240 / 850 = 67.8, so 68 high, although
        // 136 would be there.
        QTest::newRow("page frame column 240 wide") << 120 << QSize(240, 136) << QSize(240, 68);
        QTest::newRow("phone app bar 56 high") << 100 << QSize(300, 56) << QSize(198, 56);
    }

    void assetPictureIsSizeHighWithinItsBox()
    {
        QFETCH(int, size);
        QFETCH(QSize, box);
        QFETCH(QSize, drawn);
        auto *holder = new QWidget;
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *image = new VLImage(VLImagesPath::logo1, size, holder);
        layout->addWidget(image, 0, Qt::AlignCenter);
        if (box.isValid())
            holder->setFixedSize(box);
        else
            holder->setFixedSize(1000, 400);
        place(holder);
        // Decoding follows the wanted height and not the box: in the header bar the picture is
        // decoded 130 high and drawn 80 high.
        QCOMPARE(image->image().height(), size); // decoded at its display height
        const QRect shown = image->drawnRect();
        // One pixel of tolerance, as the scaled sides are seldom whole numbers.
        QVERIFY2(std::abs(shown.width() - drawn.width()) <= 1 && std::abs(shown.height() - drawn.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        // Its pixels are there: the picture is drawn in that rectangle, not beside it.
        const QImage shot = image->grab().toImage();
        // Goes along the middle line of the rectangle until it meets a pixel that is not fully
        // see-through. One is enough to show that the picture has been drawn there.
        bool inked = false;
        for (int x = shown.left(); x <= shown.right() && !inked; ++x)
            inked = qAlpha(shot.pixel(x, shown.center().y())) > 0;
        QVERIFY(inked);
    }

    void uploadCircleDashesAreFifteenLongWithGapsOfTen()
    {
        // No picture of any kind is given, so the avatar shows the dashed circle for uploading.
        // The radius of 50 makes it 100 x 100.
        auto *avatar = place(new VLCircleAvatarProfile(std::nullopt, std::nullopt, std::nullopt, 50));
        QCOMPARE(avatar->size(), QSize(100, 100));
        // Drawn four times larger, with the device pixel ratio set to match. The avatar still
        // draws in its own units, while the dashes can be measured to a quarter of a pixel.
        QImage shot(avatar->size() * 4, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(4);
        shot.fill(Qt::white);
        avatar->render(&shot);
        // Walk the circle 2 inside the edge and measure the inked and empty stretches along it.
        const QPointF centre(50, 50);
        const qreal radius = 48;
        // The circle is 2 x pi x 48 = 301.6 long, so one step is about 0.042 and a dash of 15
        // covers some 358 steps.
        const int steps = 7200;
        QList<bool> inked;
        for (int i = 0; i < steps; ++i) {
            const qreal angle = 2 * M_PI * i / steps;
            // The thin stroke is looked for across a band as wide as itself.
            int darkest = 255;
            for (qreal r = radius - 0.5; r <= radius + 0.5; r += 0.25) {
                const QPointF at = (centre + r * QPointF(std::cos(angle), std::sin(angle))) * 4;
                // Keeps the darkest value across the band, so a stroke that is slightly off the
                // exact radius is still found.
                darkest = std::min(darkest, qGray(shot.pixel(at.toPoint())));
            }
            inked << (darkest < 160);
        }
        // Looks for the first sample without ink. The walk begins there and goes once round, with
        // the index wrapped at the end.
        int start = 0;
        while (start < steps && inked.at(start))
            ++start; // begin at an empty stretch so no dash is split in two
        QList<qreal> dashes;
        QList<qreal> gaps;
        int run = 0;
        // Compares each sample with the one before it and counts the steps in between. At a change
        // the finished stretch goes to the dashes or the gaps, by what it was before the change,
        // and its steps are turned back into a length. The last step closes the stretch that is
        // still open.
        for (int i = 1; i <= steps; ++i) {
            const bool now = inked.at((start + i) % steps);
            const bool before = inked.at((start + i - 1) % steps);
            ++run;
            if (now != before || i == steps) {
                (before ? dashes : gaps) << 2 * M_PI * radius * run / steps;
                run = 0;
            }
        }
        // The median ignores odd pieces: 301.6 is no multiple of 25, so a remainder is left where
        // the circle closes, and the gap the walk starts in may be split in two. An average would
        // be pulled by both.
        const auto median = [](QList<qreal> values) {
            std::sort(values.begin(), values.end());
            return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
        };
        QStringList runs;
        for (qreal dash : dashes)
            runs << QString::number(dash, 'f', 1);
        // One dash and one gap make 25, which goes about twelve times into 301.6; one more or less
        // is accepted for the place where the circle closes.
        QVERIFY2(dashes.size() >= 11 && dashes.size() <= 13, qPrintable(runs.join(QLatin1Char(' '))));
        QVERIFY2(std::abs(median(dashes) - 15) <= 1.5, qPrintable(QString::number(median(dashes))));
        QVERIFY2(std::abs(median(gaps) - 10) <= 1.5, qPrintable(QString::number(median(gaps))));
    }

    void titleOfTwoLinesGetsRoomForBoth()
    {
        // A tile's title, centred between the space above and below, as a role tile has it.
        auto *tile = new QWidget;
        // The tile fixes the space, so that the title must manage with 130 less the layout's
        // margins.
        tile->setFixedSize(130, 110);
        auto *column = new QVBoxLayout(tile);
        auto *title = new VLAutoSizeText(QStringLiteral("OFFICE MANAGER"));
        title->setTextFont(VLTextStyle::withSize(VLTextStyle::nunitoSansBoldH1(), 18));
        // The least size equals the wanted size, so the text may not shrink to fit one line. It
        // has to use the second line it is allowed.
        title->setMinFontSize(18);
        title->setMaxLines(2);
        column->addStretch(1);
        column->addWidget(title);
        column->addWidget(new QLabel(QStringLiteral("3")));
        column->addStretch(1);
        place(tile);
        QTRY_VERIFY2(title->shownLines() == (QStringList{QStringLiteral("OFFICE"), QStringLiteral("MANAGER")}),
                     qPrintable(QStringLiteral("%1 in %2x%3")
                                    .arg(title->shownLines().join(QLatin1Char('|')))
                                    .arg(title->width())
                                    .arg(title->height())));
        // Both words are whole, and the size is still 18; either of the two ways out, cutting or
        // shrinking, would show in these checks.
        QVERIFY(!title->isElided());
        QCOMPARE(title->effectiveFontSize(), 18.0);
    }

    // A role name in a tile 130 wide: wrapped only between its words on at most two lines; a word
    // wider than a line cut with "…" on its own line, never broken onto the next; "…" at the end of
    // the second line where the name does not fit two.
    void twoLineNameBreaksOnlyBetweenWords_data()
    {
        QTest::addColumn<QString>("name");
        // "whole" holds the full words expected on each line, to compare cut lines with. It is
        // left empty where the exact break is not laid down, and "cut" alone then gives the number
        // of lines and which of them end in "…".
        QTest::addColumn<QStringList>("whole");
        QTest::addColumn<QList<bool>>("cut");
        QTest::newRow("two words") << "OFFICE MANAGER" << QStringList{"OFFICE", "MANAGER"} << QList<bool>{false, false};
        QTest::newRow("a word wider than a line") << "LAGERVERWALTUNG NORD" << QStringList{"LAGERVERWALTUNG", "NORD"}
                                                  << QList<bool>{true, false};
        QTest::newRow("a short word before a long one") << "HR LAGERVERWALTUNG" << QStringList{"HR", "LAGERVERWALTUNG"}
                                                        << QList<bool>{false, true};
        QTest::newRow("more than two lines") << "HEAD OF PAYROLL AND ACCOUNTING SERVICES" << QStringList{}
                                             << QList<bool>{false, true};
        QTest::newRow("one word wider than a line") << "QUALITAETSSICHERUNGSBEAUFTRAGTE"
                                                    << QStringList{"QUALITAETSSICHERUNGSBEAUFTRAGTE"} << QList<bool>{true};
    }
    void twoLineNameBreaksOnlyBetweenWords()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, whole);
        QFETCH(QList<bool>, cut);
        auto *tile = new QWidget;
        tile->setFixedSize(130, 110);
        auto *column = new QVBoxLayout(tile);
        column->setContentsMargins(0, 0, 0, 0);
        auto *title = new VLAutoSizeText(name);
        title->setTextFont(VLTextStyle::withSize(VLTextStyle::nunitoSansBoldH1(), 18));
        title->setMinFontSize(18);
        title->setMaxLines(2);
        // Lets a word that is wider than the line be cut on its own line. The size is fixed at 18
        // above, so shrinking cannot help.
        title->setCutLongWords(true);
        column->addStretch(1);
        column->addWidget(title);
        column->addStretch(1);
        place(tile);
        QTRY_VERIFY(title->width() == 130 && title->height() > 0);
        // The general rules for wrapped names are checked by a shared helper first; what follows
        // is about this row's exact lines.
        const QStringList faults = VLLayoutChecks::wrappedNameFaults(title, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        const QStringList lines = title->shownLines();
        QCOMPARE(lines.size(), cut.size());
        // The title must report itself as cut exactly when at least one of its lines is.
        QCOMPARE(title->isElided(), cut.contains(true));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].endsWith(QChar(0x2026)) == cut[i], qPrintable(lines.join(QLatin1Char('|'))));
            // A cut word keeps its start, and as much of it as the line holds.
            if (!whole.isEmpty()) {
                // For a cut line the "…" is taken off and the rest has to be the beginning of the
                // word. A size above 4 including the sign means that at least four letters are
                // left, so a cut after the first letter or two would fail.
                QVERIFY2(cut[i] ? whole[i].startsWith(lines[i].chopped(1)) && lines[i].size() > 4 : lines[i] == whole[i],
                         qPrintable(lines.join(QLatin1Char('|'))));
            }
        }
        QCOMPARE(title->effectiveFontSize(), 18.0);
    }

    void barChartExampleOfTwoMonths()
    {
        // Two months far apart in size and with others missing between them: only months with a
        // value given get a bar and a label.
        auto *chart = place(new VLBarChartWidget({{3400, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
                                                  {60, QDateTime(QDate(2024, 10, 1), QTime(0, 0))}},
                                                 QStringLiteral("CH")),
                            900);
        QCOMPARE(chart->height(), 620);
        // The largest value is 3400. The axis ends 1000 above it at 4400, and the ticks stand a
        // quarter of it apart, 3400 / 4 = 850.
        QCOMPARE(chart->axisMaximum(), 4400.0);
        QCOMPARE(chart->tickInterval(), 850.0);
        // Six labels, from 0 to 5 x 850 = 4250. The next would be 5100, beyond the axis end of
        // 4400. Amounts are written with two decimals behind the currency.
        QCOMPARE(chart->valueLabels(),
                 (QStringList{QStringLiteral("CH 0.00"), QStringLiteral("CH 850.00"), QStringLiteral("CH 1700.00"),
                              QStringLiteral("CH 2550.00"), QStringLiteral("CH 3400.00"), QStringLiteral("CH 4250.00")}));
        QCOMPARE(chart->monthLabels(), (QStringList{QStringLiteral("Mar"), QStringLiteral("Oct")}));
        QVERIFY(!VLBarChartWidget::barTouchData().enabled);
        QCOMPARE(VLBarChartWidget::axisLabel(QStringLiteral("€"), 1234.5), QStringLiteral("€ 1234.50"));
        // There is no thirteenth month, and the answer is an empty text instead of a read beyond
        // the list of names.
        QCOMPARE(VLBarChartWidget::monthAbbreviation(13), QString());
    }

    void barChartWithoutPositiveValuesIsEmpty_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("twelve zero months") << 12;
        QTest::newRow("no values") << 0;
    }

    void barChartWithoutPositiveValuesIsEmpty()
    {
        QFETCH(int, count);
        QList<VLBarChartValuesModel> values;
        // The number of the month serves as the loop counter, so each value gets a valid date;
        // with a count of 0 the list stays empty.
        for (int month = 1; month <= count; ++month)
            values << VLBarChartValuesModel{0, QDateTime(QDate(2024, month, 1), QTime(0, 0))};
        auto *chart = place(new VLBarChartWidget(values, QStringLiteral("CH")), 900);
        // With nothing above zero there is no quarter to take, so the interval is 0 and no labels
        // are made. Stepping along the axis by 0 would never reach its end.
        QCOMPARE(chart->tickInterval(), 0.0);
        QVERIFY(chart->valueLabels().isEmpty());
        // The same rule as above with a largest value of 0: 0 + 1000. The axis keeps a range, so
        // nothing is divided by an empty one.
        QCOMPARE(chart->axisMaximum(), 1000.0);
        QCOMPARE(chart->monthLabels().size(), count);
        QVERIFY(!chart->grab().isNull()); // drawing it does not hang or divide by zero
    }

    void pictureAddressesMustBeWebAddresses_data()
    {
        // Each row is one way to write an address. Only http and https with a host pass; the
        // scheme is compared without regard to upper and lower case.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << "http://127.0.0.1:8080/files/a.jpg" << true;
        QTest::newRow("https") << "https://pictures.example.com/a.jpg" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://pictures.example.com/a.jpg" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("qrc") << "qrc:/assets/png/logo/logo1.png" << false;
        QTest::newRow("resource path") << ":/assets/png/logo/logo1.png" << false;
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
        QTest::newRow("ftp") << "ftp://example.com/a.jpg" << false;
        QTest::newRow("relative") << "files/a.jpg" << false;
        QTest::newRow("absolute path") << "/tmp/a.png" << false;
        QTest::newRow("no host") << "http:///a.jpg" << false;
    }

    void pictureAddressesMustBeWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(VLNetworkImageCache::isAllowedAddress(address), allowed);
        // An allowed address is not loaded here, since that would ask the network for a picture.
        // The refused ones are loaded, because they must come back empty without any request.
        if (allowed)
            return;
        // Asking for a refused address is not an error to be caught: the task ends normally with a
        // null picture, so callers need only look at the result.
        QVERIFY(vlWaitFor(VLNetworkImageCache::instance().load(address)).isNull());
    }

    void pictureWidgetsRefuseLocalAddresses()
    {
        // A real picture on disk and in the resources: neither may be shown from stored data.
        const QString file = m_dir.filePath(QStringLiteral("red.png"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pngBytes(Qt::red));
        out.close();
        // Both addresses lead to pictures that do exist, so a widget that followed them would have
        // something to show.
        for (const QString &address : {QUrl::fromLocalFile(file).toString(), QStringLiteral("qrc:/assets/png/logo/logo1.png")}) {
            auto *profile = place(new VLProfileImageWidget(std::nullopt, address, 30, true));
            // The address counts as missing, and the widget falls back to its stand-by picture,
            // which takes no taps although openOnTap is set.
            QCOMPARE(profile->source(), VLProfileImageWidget::Source::standBy);
            QVERIFY(!profile->reactsToTaps());
            auto *avatar = place(new VLCircleAvatarProfile(std::nullopt, address, std::nullopt, 50));
            // The avatar treats the address the same way. Without a picture there is nothing to
            // change or delete, hence no badge either.
            QVERIFY(!avatar->hasPicture());
            QVERIFY(!avatar->hasBadge());
        }
        // Proves that nothing loads and no dialog opens: a moment for anything queued.
        QTest::qWait(50);
        QCOMPARE(VLDialog::openCount(), 0);
    }

    void profilePictureLoadsFromWebAddress()
    {
        // The test needs the local server. Where it cannot be started the test is skipped with the
        // reason and not counted as failed.
        auto &backend = VLTestBackend::instance();
        if (!backend.ensureStarted())
            QSKIP(qPrintable(backend.errorString()));
        backend.reset();
        // Written straight into the folder the server hands out under "/files/", so no upload is
        // needed first.
        QFile out(QDir(backend.storageRoot()).filePath(QStringLiteral("kit_green.png")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pngBytes(QColor(0x10, 0xB7, 0x59)));
        out.close();
        const QString address = backend.httpUrl(QStringLiteral("/files/kit_green.png")).toString();
        auto *profile = place(new VLProfileImageWidget(std::nullopt, address, 30, true));
        // The source is known at once from the address alone; the picture itself arrives later and
        // is waited for.
        QCOMPARE(profile->source(), VLProfileImageWidget::Source::url);
        QTRY_VERIFY(!profile->picture().isNull());
        QCOMPARE(profile->picture().pixelColor(5, 5), QColor(0x10, 0xB7, 0x59));

        // A missing picture leaves the circle plain, silently.
        auto *missing = place(new VLProfileImageWidget(
            std::nullopt, backend.httpUrl(QStringLiteral("/files/none.png")).toString(), 30, true));
        // Goes through the requests the server has noted and looks for the path of the missing
        // picture. The default for "path" keeps entries without one from causing an error.
        const auto asked = [&backend] {
            for (const auto &request : backend.otherRequests())
                if (request.value("path", "") == "/files/none.png")
                    return true;
            return false;
        };
        // Waits until the question has really reached the server. An empty picture before that
        // would only mean that nothing had been tried yet.
        QTRY_VERIFY(asked());
        // Proves that no picture arrives: the server's 404 is on its way back.
        QTest::qWait(100);
        QVERIFY(missing->picture().isNull());
    }

    void profilePicturePrefersBase64AndOpensViewer_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("desktop") << int(VLPlatformIdentify::Platform::Linux);
        QTest::newRow("phone") << int(VLPlatformIdentify::Platform::Android);
    }

    void profilePicturePrefersBase64AndOpensViewer()
    {
        QFETCH(int, platform);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        // Both a stored picture and an address are given. Blue against a foreign address makes it
        // plain that the stored one is shown, with no need to load anything.
        const QString base64 = QString::fromLatin1(pngBytes(Qt::blue).toBase64());
        auto *profile = place(new VLProfileImageWidget(base64, QStringLiteral("https://pictures.example.com/x.jpg"), 30));
        QCOMPARE(profile->source(), VLProfileImageWidget::Source::image64);
        QCOMPARE(profile->picture().pixelColor(1, 1), QColor(Qt::blue));
        // The parameters are texts, so a missing one is the word "null". The address counts as
        // missing here, since the viewer is to open what the widget shows.
        const VLRouteParams params = profile->imageViewParams();
        QCOMPARE(params.value(QStringLiteral("url")), QStringLiteral("null"));
        QCOMPARE(params.value(QStringLiteral("local")), base64);
        QCOMPARE(params.value(QStringLiteral("bytes")), QStringLiteral("null"));
        QVERIFY(vlClick(profile));
        // The same tap leads to two places: a dialog on the desktop, a page of its own on the
        // phone. The route carries the parameters behind a question mark, which is why only its
        // beginning is compared.
        if (platform == int(VLPlatformIdentify::Platform::Linux)) {
            QTRY_VERIFY(qobject_cast<VLDialogViewImageWidget *>(VLDialog::topContent()));
        } else {
            QTRY_VERIFY(nav().currentRoute().startsWith(QStringLiteral("/image_view?")));
            QCOMPARE(nav().parameters().value(QStringLiteral("url")), QStringLiteral("null"));
        }

        // The stand-by logo ignores taps, even with openOnTap.
        auto *standBy = place(new VLProfileImageWidget(std::nullopt, std::nullopt, 30, true));
        QCOMPARE(standBy->source(), VLProfileImageWidget::Source::standBy);
        QVERIFY(!standBy->picture().isNull());
        QVERIFY(!standBy->reactsToTaps());
    }

    // The open card menu dims the page around it, in the light and in the dark look.
    void popUpMenuDimsThePage_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void popUpMenuDimsThePage()
    {
        QFETCH(bool, dark);
        setDark(dark);
        // The page is painted in the colour of the look, so the corner pixel has a known ground to
        // be dimmed from.
        m_page->setAutoFillBackground(true);
        QPalette background = m_page->palette();
        background.setColor(QPalette::Window, VLKitTheme::palette().backgroud);
        m_page->setPalette(background);
        auto *anchor = place(new VLIconSVGWidget(VLIconsSVG::vlPencilIcon, 24, VLKitTheme::palette().black));
        anchor->move(400, 40);
        // The menu belongs to the page and is opened by showMenu() below, not by a tap on the
        // anchor. Its one entry has no action, as nothing is chosen.
        auto *popup = new VLPopUpDialogWidget(
            anchor, 152,
            {VLPopupMenuItemModel{QStringLiteral("Edit"), VLIconsSVG::vlPencilIcon, VLPaletteRole::blue,
                                  VLPaletteRole::blue, {}}},
            m_page);
        // A point 5 in from the lower right corner, far from the anchor near the top, so that the
        // menu itself does not cover it.
        const QPoint corner(m_window->width() - 5, m_window->height() - 5);
        const QColor before = m_window->grab().toImage().pixelColor(corner);
        popup->showMenu();
        QCoreApplication::processEvents();
        const QColor after = m_window->grab().toImage().pixelColor(corner);
        // Closed before the comparison, so that a failure does not leave the menu open for the
        // cleanup.
        popup->hideMenu();
        QVERIFY2(after.lightness() < before.lightness(),
                 qPrintable(QStringLiteral("%1 became %2").arg(before.name(), after.name())));
    }

    // A record card opens its record from a tap anywhere on it but its menu trigger, in the cells
    // the tablet gives it: a list row much taller than the card's own row, a grid cell larger than
    // the card's own size.
    void aTapAnywhereOnACardButItsMenuOpensTheRecord_data()
    {
        // The cell sizes are much larger than the sizes the cards are built with below, for
        // example 983 x 139 for a row made with a width of 355. The space gained has to react to
        // taps as well.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("cell");
        const QSize listRow(983, 139);
        const QSize gridCell(483, 589);
        QTest::newRow("client list card") << QStringLiteral("client list") << listRow;
        QTest::newRow("client grid card") << QStringLiteral("client grid") << gridCell;
        QTest::newRow("employee grid card") << QStringLiteral("employee grid") << gridCell;
        QTest::newRow("set salary grid card") << QStringLiteral("set salary grid") << gridCell;
        QTest::newRow("customer list card") << QStringLiteral("customer list") << listRow;
        QTest::newRow("customer grid card") << QStringLiteral("customer grid") << gridCell;
        QTest::newRow("user list card") << QStringLiteral("user list") << listRow;
        QTest::newRow("user grid card") << QStringLiteral("user grid") << gridCell;
    }

    void aTapAnywhereOnACardButItsMenuOpensTheRecord()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, cell);
        QStringList opened;
        // Each card reports the record it opens by its id. The list shows both whether a tap
        // opened something and how often.
        const auto open = [&opened](const QString &uuid) { opened << uuid; };
        const QString uuid = QStringLiteral("rec_1");
        // The widget under test and its menu trigger, filled by the branch that fits the row.
        QWidget *card = nullptr;
        QWidget *menu = nullptr;
        if (kind.startsWith(QLatin1String("client"))) {
            VLClientModel client;
            client.uuid = uuid;
            client.name = QStringLiteral("Northwind Traders");
            client.email = QStringLiteral("info@northwind.test");
            if (kind.endsWith(QLatin1String("list"))) {
                auto *row = new VLClientHorizontalCardWidget(client, 355, {open, {}, {}});
                card = row;
                menu = row->menu();
            } else {
                auto *grid = new VLClientGridCardWidget(client, 275, 284, 45, {open, {}, {}});
                card = grid;
                menu = grid->menu();
            }
        } else if (kind.startsWith(QLatin1String("customer"))) {
            VLCustomerModel customer;
            customer.uuid = uuid;
            if (kind.endsWith(QLatin1String("list"))) {
                // This card gives no menu trigger, so the pointer stays null and the steps about
                // the menu are passed over further down.
                card = new VLCustomerHorizontalCardWidget(customer, open);
            } else {
                auto *grid = new VLCustomerGridCardWidget(customer, 275, 267, 45, {open, {}, {}});
                card = grid;
                menu = grid->findChild<QWidget *>(QStringLiteral("vlCustomerCardMenu"));
            }
        } else {
            // The user's rows and those for employees and salaries share the same record; only the
            // widget around it differs.
            VLUserModel user;
            user.uuid = uuid;
            user.name = QStringLiteral("Anna Berger");
            user.email = QStringLiteral("anna@example.test");
            if (kind == QLatin1String("user list")) {
                auto *row = new VLUserHorizontalCardWidget(user, 355, 60, 20, false, {open, {}, {}});
                card = row;
                menu = row->menu();
            } else if (kind == QLatin1String("user grid")) {
                auto *grid = new VLUserGridCardWidget(user, 275, 267, 45, {open, {}, {}});
                card = grid;
                menu = grid->menu();
            } else {
                auto *grid = kind == QLatin1String("employee grid")
                                 ? new VLEmployeeGridCardWidget(user, 275, 267, 45, open, {})
                                 : new VLSetSalaryGridCardWidget(user, 275, 267, 45, open, {});
                card = grid;
                menu = grid->menu();
            }
        }
        card->setParent(m_page);
        // Forces the card into the cell, as the tablet's list and grid do, whatever size it was
        // made for.
        card->setGeometry(QRect(QPoint(8, 8), cell));
        card->show();
        QTRY_COMPARE(card->size(), cell);

        // Near each corner and each edge, and the middle; the menu trigger is left out.
        const int w = cell.width();
        const int h = cell.height();
        // Eight points, close to the edges and in the middle. In a grid cell of 483 x 589 they
        // include 241,4 at the top, 475,581 near the lower right corner and 120,147 within the
        // upper left quarter.
        const QList<QPoint> spots{{8, 8},         {w / 2, 4}, {w - 8, h - 8}, {w / 2, h - 4},
                                  {4, h / 2},     {8, h - 8}, {w / 2, h / 2}, {w / 4, h / 4}};
        QWindow *window = m_window->windowHandle();
        for (const QPoint &spot : spots) {
            // A spot that happens to lie on the trigger is left out, because a tap there is for
            // the menu. That case is checked on its own at the end.
            if (menu && QRect(menu->mapTo(card, QPoint(0, 0)), menu->size()).contains(spot))
                continue;
            opened.clear();
            // As the window system hands a tap over: to whatever lies under it in the window.
            QTest::mouseClick(window, Qt::LeftButton, {}, card->mapTo(m_window.get(), spot));
            // Exactly one report is expected. None would mean a dead spot, and two would mean that
            // both the card and a part of it had handled the tap.
            QVERIFY2(opened == QStringList{uuid}, qPrintable(QStringLiteral("a tap at %1,%2 opened %3 time(s)")
                                                                  .arg(spot.x())
                                                                  .arg(spot.y())
                                                                  .arg(opened.size())));
        }
        if (menu) {
            // The list is emptied again, so what counts is only the tap on the trigger. It must
            // not open the record behind the menu.
            opened.clear();
            QTest::mouseClick(window, Qt::LeftButton, {}, menu->mapTo(m_window.get(), menu->rect().center()));
            QVERIFY(opened.isEmpty());
        }
    }

    // Detail cards of one row (the four permission cards of a role) start at the same height,
    // however many chips each holds.
    void detailCardsOfARowStartAtTheSameHeight()
    {
        auto *area = place(new VLDetailsCardsArea, 900);
        const QStringList all = {QStringLiteral("Create User"), QStringLiteral("Edit User"), QStringLiteral("Manage User"),
                                 QStringLiteral("Delete User"), QStringLiteral("View User")};
        // Different numbers of chips give the cards different heights; the first one is the
        // tallest, the second the lowest.
        for (int chips : {5, 1, 3, 2}) {
            auto *card = new VLDetailsCardWidget(QStringLiteral("User"));
            card->setChips(all.mid(0, chips));
            area->addCard(card);
        }
        // The area's height depends on its width because the cards wrap, and nothing around it
        // gives it the right height here.
        area->setFixedHeight(area->heightForWidth(area->width()));
        QCoreApplication::processEvents();
        const QList<VLDetailsCardWidget *> cards = area->cards();
        // If the first two cards were equally high, equal upper edges would follow even from cards
        // centred in their row.
        QVERIFY(cards.at(0)->height() != cards.at(1)->height());
        for (VLDetailsCardWidget *card : cards) {
            if (card->x() > cards.first()->x()) // the same row
                QCOMPARE(card->y(), cards.first()->y());
        }
        // Shows that at least two cards stand side by side; otherwise the loop above might not
        // have compared anything.
        QVERIFY(cards.at(1)->x() > cards.first()->x());
    }

    void avatarWithoutPictureAlwaysPicks_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("desktop") << int(VLPlatformIdentify::Platform::Windows);
        QTest::newRow("phone") << int(VLPlatformIdentify::Platform::Android);
    }

    void avatarWithoutPictureAlwaysPicks()
    {
        QFETCH(int, platform);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        int picks = 0;
        // No picture, no address and no new bytes: in this state a tap can mean only "choose one",
        // on both forms, so no viewer may open.
        auto *avatar = place(new VLCircleAvatarProfile(std::nullopt, std::nullopt, std::nullopt, 50, [&] { ++picks; }));
        QCOMPARE(avatar->size(), QSize(100, 100));
        QVERIFY(!avatar->hasBadge());
        QVERIFY(vlClick(avatar));
        QCOMPARE(picks, 1);
        QCOMPARE(VLDialog::openCount(), 0);
    }

    void avatarWithNewBytesShowsThemWithoutBadge()
    {
        const QByteArray bytes = pngBytes(Qt::red);
        // The avatar knows both a stored address and freshly chosen bytes. It shows the bytes, and
        // nothing has to be loaded for that.
        auto *avatar = place(new VLCircleAvatarProfile(std::nullopt, QStringLiteral("https://pictures.example.com/a.jpg"),
                                                       bytes, 50));
        QVERIFY(!avatar->picture().isNull()); // the bytes win over the address
        QCOMPARE(avatar->picture().pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(avatar->hasBadge()); // an address is stored: the badge offers change and delete

        auto *fresh = place(new VLCircleAvatarProfile(std::nullopt, std::nullopt, bytes, 50));
        QVERIFY(!fresh->hasBadge());
        // Fresh bytes travel to the viewer as Base64 text under their own name, apart from "local"
        // and "url".
        QCOMPARE(fresh->imageViewParams().value(QStringLiteral("bytes")), QString::fromLatin1(bytes.toBase64()));
        // With a picture there a tap opens the viewer instead of the choice of a file, and the
        // viewer shows the same red picture.
        QVERIFY(vlClick(fresh));
        QTRY_VERIFY(qobject_cast<VLDialogViewImageWidget *>(VLDialog::topContent()));
        QCOMPARE(qobject_cast<VLDialogViewImageWidget *>(VLDialog::topContent())->picture().pixelColor(1, 1),
                 QColor(Qt::red));
    }

    void avatarBadgeMenuRunsItsActions()
    {
        int changes = 0;
        int deletes = 0;
        const QString base64 = QString::fromLatin1(pngBytes(Qt::blue).toBase64());
        // The two actions are given separately, first the one for changing and then the one for
        // deleting, and each counts for itself.
        auto *avatar = place(new VLCircleAvatarProfile(base64, std::nullopt, std::nullopt, 50, [&] { ++changes; },
                                                       [&] { ++deletes; }));
        QVERIFY(avatar->hasBadge());
        QCOMPARE(avatar->badge()->items().size(), 2);
        QCOMPARE(avatar->badge()->items().at(0).text, QStringLiteral("Change photo"));
        QCOMPARE(avatar->badge()->items().at(1).text, QStringLiteral("Delete Photo"));
        // The entries are run directly, without opening the menu. Deleting comes first here, the
        // reverse of their order in the menu; each counter has to end at 1.
        avatar->badge()->items().at(1).action();
        avatar->badge()->items().at(0).action();
        QCOMPARE(deletes, 1);
        QCOMPARE(changes, 1);
    }

    // A picture still being decoded is drawn once it is there: its paint neither waits for the
    // workers nor decodes it on the window's thread.
    void aPictureNeverHoldsUpAPaint()
    {
        QThreadPool &pool = *QThreadPool::globalInstance();
        QSemaphore held;
        // As many tasks as the pool has threads, each of them waiting. Nothing else handed to the
        // pool can start, which includes the decoding of a picture.
        const int busy = pool.maxThreadCount();
        for (int i = 0; i < busy; ++i)
            pool.start([&held] { held.acquire(); });
        // Placing and painting happen while no worker is free. If either of them waited for the
        // decoding, the test would hang here.
        auto *image = place(new VLImage(VLImagesPath::logo1, 37)); // a height no other test decodes
        QCOMPARE(image->drawnRect().height(), 37); // laid out from the header alone
        const QPoint centre = image->drawnRect().center();
        // The colour at the middle while no picture can have been decoded. It is the reference for
        // the change that follows.
        const QColor blank = image->grab().toImage().pixelColor(centre);
        // Lets the blocked tasks end, and the decoding gets its turn. The picture must then appear
        // without being asked for again.
        held.release(busy);
        QTRY_VERIFY(image->grab().toImage().pixelColor(centre) != blank);
        // The tasks refer to the semaphore, a local variable here, so they have to be finished
        // before the function returns.
        QVERIFY(pool.waitForDone(10000));
    }

    void assetViewsDrawTheirAssets()
    {
        auto *image = place(new VLImage(VLImagesPath::logo1, 40));
        QVERIFY(!image->image().isNull());
        QCOMPARE(image->image().height(), 40); // decoded at its display height
        QCOMPARE(image->height(), 40);

        auto *lottie = place(new VLLottiesWidget(VLLottiesPath::load, 80));
        QVERIFY(lottie->isLoaded());
        // More than one frame, or there would be nothing to play.
        QVERIFY(lottie->frameCount() > 1);
        QVERIFY(lottie->isPlaying());
        // A frame from the middle, because an animation may begin with an empty one. The loops
        // stop at the first pixel that is not see-through.
        const QImage frame = lottie->renderFrame(lottie->frameCount() / 2);
        bool drawn = false;
        for (int y = 0; y < frame.height() && !drawn; ++y)
            for (int x = 0; x < frame.width() && !drawn; ++x)
                drawn = qAlpha(frame.pixel(x, y)) > 0;
        QVERIFY(drawn);

        auto *icon = place(new VLIconSVGWidget(VLIconsSVG::vlTrashIcon, 20, QColor(0xFF, 0x65, 0x65)));
        QVERIFY(!icon->pixmap().isNull());
        QCOMPARE(icon->size(), QSize(20, 20));

        auto *divider = place(new VLDividerWidget(QMargins(0, 5, 0, 5)));
        QCOMPARE(divider->thickness(), 1.5);
        // The margins of 5 above and below and the line of 1.5 make 11.5, and the height in whole
        // pixels is the next one up.
        QCOMPARE(divider->height(), 12);
    }

    // A shown animation keeps drawing new frames: each frame is drawn on a worker and taken when
    // it is done, and the next is drawn only then, over the frame shown before it: two blocks of
    // pixels for as long as it plays, not a new one for every frame.
    void aShownAnimationKeepsPlaying()
    {
        auto *lottie = place(new VLLottiesWidget(VLLottiesPath::load, 80));
        lottie->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(lottie->window()));
        // Starts with what the widget shows now; later pictures are added only when they differ
        // from the last.
        QList<QImage> frames{lottie->grab().toImage()};
        // Addresses of the pixels behind the shown frames. The widget may take turns between two
        // blocks, and a set keeps each of them once.
        QSet<quintptr> blocks;
        int lastShown = lottie->shownFrame();
        const auto anotherFrame = [&] {
            // Noted only when the number of the shown frame has changed. constBits() reads the
            // address without making a copy of the picture, which would have an address of its
            // own.
            if (lottie->shownFrame() != lastShown) {
                lastShown = lottie->shownFrame();
                blocks.insert(quintptr(lottie->shownImage().constBits()));
            }
            const QImage now = lottie->grab().toImage();
            if (now != frames.constLast())
                frames.append(now);
            // Six different pictures, that is five changes after the first, so the animation is
            // known to go on and not to stop after one new frame.
            return frames.size() >= 6;
        };
        // Asks again and again until enough frames have come. Ten seconds leave room for slow
        // machines, as each frame is first drawn by a worker.
        QTRY_VERIFY_WITH_TIMEOUT(anotherFrame(), 10000);
        QVERIFY(!blocks.isEmpty());
        QVERIFY2(blocks.size() <= 2, qPrintable(QStringLiteral("%1 blocks for %2 frames").arg(blocks.size()).arg(frames.size())));
    }

    // --- screenshots: every widget in both looks and both forms ---

    void screenshots_data()
    {
        // The name of each row becomes the end of the picture's file name, so it must stay free of
        // spaces and be different for each row.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("width");
        QTest::newRow("light_desktop") << false << int(VLPlatformIdentify::Platform::Linux) << 1000;
        QTest::newRow("dark_desktop") << true << int(VLPlatformIdentify::Platform::Linux) << 1000;
        QTest::newRow("light_phone") << false << int(VLPlatformIdentify::Platform::Android) << 390;
        QTest::newRow("dark_phone") << true << int(VLPlatformIdentify::Platform::Android) << 390;
    }

    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, platform);
        QFETCH(int, width);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        setDark(dark);
        const QString suffix = QString::fromLatin1(QTest::currentDataTag());

        // Builds one sheet, lets the caller fill its layout, saves it as a picture and hides it.
        // The order counts: the width is fixed only after the filling, and the height is worked
        // out from it.
        auto makeSheet = [&](const QString &name, const std::function<void(QVBoxLayout *)> &fill) {
            auto *sheet = new QWidget(m_page);
            sheet->setObjectName(name);
            sheet->setAutoFillBackground(true);
            QPalette palette = sheet->palette();
            // The sheet's ground differs a little from the ground of the cards, 0x242424 against
            // 0x333333 in the dark look and 0xF4F5F7 against white in the light one, so cards
            // stand out in the picture.
            palette.setColor(QPalette::Window, dark ? QColor(0x24, 0x24, 0x24) : QColor(0xF4, 0xF5, 0xF7));
            sheet->setPalette(palette);
            auto *layout = new QVBoxLayout(sheet);
            layout->setContentsMargins(24, 24, 24, 24);
            layout->setSpacing(16);
            fill(layout);
            sheet->setFixedWidth(width);
            sheet->adjustSize();
            sheet->show();
            QCoreApplication::processEvents();
            // A child widget's adjustSize ignores height-for-width: size the sheet by it.
            if (sheet->heightForWidth(width) > 0)
                sheet->resize(width, sheet->heightForWidth(width));
            QCoreApplication::processEvents();
            // Saving returns the path of the picture, and an empty one means that it failed. The
            // check ends only this helper, so the sheets after it are still made.
            QVERIFY(!VLScreenshot::save(sheet, QStringLiteral("kit_%1_%2").arg(name, suffix)).isEmpty());
            // Hidden and not deleted, as the page owns it. The next sheet then lies alone on the
            // page.
            sheet->hide();
        };

        makeSheet(QStringLiteral("inputs"), [](QVBoxLayout *layout) {
            layout->addWidget(new VLTextFieldWidget({.hintText = QStringLiteral("E-Mail")}));
            layout->addWidget(new VLTextFieldWidget({.hintText = QStringLiteral("Password"),
                                                     .initialValue = QStringLiteral("secret"),
                                                     .obscureText = true}));
            // This validator refuses any text. It is asked before the picture is taken, so the
            // field appears with its error line.
            auto *invalid = new VLTextFieldWidget({.hintText = QStringLiteral("Name"),
                                                   .validator = [](const QString &) -> std::optional<QString> {
                                                       return QStringLiteral("Required field");
                                                   }});
            invalid->validate();
            layout->addWidget(invalid);
            // Once without a value and once, below, with the value 2: the first shows its hint and
            // the second "Business".
            layout->addWidget(new VLDropDownWidget({{1, QStringLiteral("Private")}, {2, QStringLiteral("Business")}},
                                                   QStringLiteral("Address Type"), QVariant()));
            layout->addWidget(new VLDropDownWidget({{1, QStringLiteral("Private")}, {2, QStringLiteral("Business")}},
                                                   QStringLiteral("Address Type"), 2));
            layout->addWidget(new VLDatePickerFieldWidget(std::nullopt, [](const QDateTime &) {}));
            layout->addWidget(new VLDatePickerFieldWidget(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), [](const QDateTime &) {}));
            layout->addWidget(new VLEditableFieldWidget(QStringLiteral("Customer ID"), QStringLiteral("cus_1234-5678")));
            layout->addWidget(new VLColorInput(QStringLiteral("#10B759"), [](const QColor &) {}));
            layout->addWidget(new VLColorInput(std::nullopt, [](const QColor &) {}));
            auto *checks = new QHBoxLayout();
            // Three check boxes with different pairs of flags, so that the picture shows them next
            // to each other.
            checks->addWidget(new VLRadioButton(QStringLiteral("Privacy"), [] {}, true, true));
            checks->addWidget(new VLRadioButton(QStringLiteral("Terms"), [] {}, false, true));
            checks->addWidget(new VLRadioButton(QStringLiteral("Vendor"), [] {}, true, false));
            layout->addLayout(checks);
            layout->addWidget(new VLRadioSelectWidget({QStringLiteral("Company"), QStringLiteral("Person")},
                                                      QStringLiteral("Person")));
            layout->addWidget(new VLThemeModeWidget());
        });

        makeSheet(QStringLiteral("buttons_cards"), [](QVBoxLayout *layout) {
            layout->addWidget(new VLHeaderOptions(
                QStringLiteral("Manage Users"),
                {new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25, [] {}),
                 new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [] {}),
                 new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25, [] {})},
                25, true));
            auto *buttons = new QHBoxLayout();
            buttons->addWidget(new VLSimpleSquareButton(QStringLiteral("Save"), []() -> QCoro::Task<> { co_return; }));
            buttons->addWidget(new VLSimpleSquareButton(QStringLiteral("Cancel"), []() -> QCoro::Task<> { co_return; },
                                                        false, std::nullopt, VLKitColor(VLPaletteRole::red)));
            // An empty action gives the inverted look of a button that does nothing, for
            // comparison with the two before it.
            buttons->addWidget(new VLSimpleSquareButton(QStringLiteral("Login"), {}));
            buttons->addWidget(new VLIconButton(VLIconsSVG::vlCloseIcon, VLPaletteRole::backgroud, 30, [] {},
                                                VLKitColor(VLPaletteRole::red), VLBoxShape::circle, true));
            layout->addLayout(buttons);
            // The expanded button gets the same alignment as in the test of its width: centred on
            // the desktop, filling the row on the phone.
            layout->addWidget(new VLSimpleSquareButton(QStringLiteral("Login"), []() -> QCoro::Task<> { co_return; }, true),
                              0, VLPlatformIdentify::isDesktop() ? Qt::AlignHCenter : Qt::Alignment());
            layout->addWidget(new VLCardClipboardWidget(QStringLiteral("Customer ID"), QStringLiteral("cus_1234-5678")));
            layout->addWidget(new VLCardTitleArrowWidget(QStringLiteral("Personal Detail"), [] {}));
            auto *figures = new QHBoxLayout();
            figures->addWidget(new VLCardTitleValueWidget(70, std::nullopt, VLBoxFit::contain, QStringLiteral("Overdue"),
                                                          QStringLiteral("CH 1200.00"), 1));
            figures->addWidget(new VLCardTitleValueWidget(70, std::nullopt, VLBoxFit::contain, QStringLiteral("Balance"),
                                                          QStringLiteral("CH 80.00"), 1));
            layout->addLayout(figures);
            layout->addWidget(new VLCardsWrapWidget({{QStringLiteral("Invoices"), QStringLiteral("12")},
                                                     {QStringLiteral("Due Amount"), QStringLiteral("CH 300.00")},
                                                     {QStringLiteral("Total Discount"), QStringLiteral("CH 0.00")}},
                                                    150));
            layout->addWidget(new VLCardWithButtonsWidget(
                QStringLiteral("Bank Account"),
                {new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25, [] {})},
                {{QStringLiteral("Bank Name"), QStringLiteral("Alpine Bank")},
                 {QStringLiteral("IBAN"), QStringLiteral("CH93 0076 2011 6238 5295 7")},
                 {QStringLiteral("BIC"), std::nullopt}}));
            auto *name = new QLabel(QStringLiteral("A plain card around a list of views"));
            VLTextStyle::applyTo(name, VLTextStyle::mobileH3Regular(), VLKitTheme::palette().black);
            layout->addWidget(new VLCardBackgroudCardWidget({name, new VLDividerWidget(QMargins(0, 8, 0, 8)),
                                                             new VLEditableFieldWidget(QStringLiteral("Status"),
                                                                                       QStringLiteral("Active"))}));
        });

        makeSheet(QStringLiteral("pickers"), [](QVBoxLayout *layout) {
            auto *dates = new VLDatePickerDialog();
            // A fixed day. A picker without one begins at the current date, and the picture would
            // then be a different one each month.
            dates->calendar()->setSelectedDate(QDate(2024, 3, 5));
            layout->addWidget(dates, 0, Qt::AlignLeft);
            layout->addWidget(VLColorInput::createPickerPanel(QColor(0x10, 0xB7, 0x59), {}), 0, Qt::AlignLeft);
        });

        makeSheet(QStringLiteral("tables_pictures"), [](QVBoxLayout *layout) {
            // Static, because the table goes on reading the model after this function has
            // returned, when the sheet is laid out and shown. The row builder below can also use
            // it without capturing anything.
            static CountingModel model(100000);
            auto *table = new VLTableInvoicesWidget(QStringLiteral("Invoices"),
                                                    {new VLOptionFilterTable(QStringLiteral("Name")),
                                                     new VLOptionFilterTable(QStringLiteral("Status")),
                                                     new VLOptionFilterTable(QStringLiteral("Action"), {},
                                                                             VLOptionFilterTable::Alignment::end)});
            table->setRowHeight(44);
            table->setModel(&model);
            // The table scrolls by itself within 220, so the picture shows a few rows and not the
            // height of a hundred thousand.
            table->setFitContentHeight(false);
            table->setFixedHeight(220);
            table->setRowBuilder([](int row) {
                auto *card = new VLCardTitleArrowWidget(model.index(row, 0).data().toString(), [] {});
                return card;
            });
            layout->addWidget(table);
            layout->addWidget(new VLGridWidget({.itemBuilder =
                                                    [](int index) {
                                                        return new VLCardTitleValueWidget(
                                                            std::nullopt, std::nullopt, VLBoxFit::scaleDown,
                                                            QStringLiteral("Role"), QString::number(index + 1), 0);
                                                    },
                                                .desktopAspectRatio = 355.0 / 169.0,
                                                .mobileAspectRatio = 355.0 / 169.0,
                                                .desktopCrossAxisCount = 6,
                                                .mobileCrossAxisCount = 2,
                                                .crossAxisSpacing = 10,
                                                .mainAxisSpacing = 10,
                                                .itemCount = 7}));
            auto *chart = new VLBarChartWidget({{3400, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
                                                {1200, QDateTime(QDate(2024, 6, 1), QTime(0, 0))},
                                                {60, QDateTime(QDate(2024, 10, 1), QTime(0, 0))}},
                                               QStringLiteral("CH"));
            // The bars would otherwise grow into place over some time, and the picture could catch
            // them half way.
            chart->chart()->setAnimationOptions(QChart::NoAnimation);
            layout->addWidget(chart);
            // A layout that wraps, so the same pictures fit beside each other at 1000 and on
            // several lines at 390.
            auto *pictures = new VLWrapLayout(nullptr, 16, 16);
            pictures->addWidget(new VLImage(VLImagesPath::logo1, 40));
            pictures->addWidget(new VLLottiesWidget(VLLottiesPath::load, 60));
            pictures->addWidget(new VLIconSVGWidget(VLIconsSVG::vlSettingsIcon, 24, VLKitTheme::palette().black));
            pictures->addWidget(new VLProfileImageWidget(std::nullopt, std::nullopt, 30));
            pictures->addWidget(new VLProfileImageWidget(QString::fromLatin1(pngBytes(QColor(0x00, 0x92, 0xB1)).toBase64()),
                                                         std::nullopt, 30));
            pictures->addWidget(new VLCircleAvatarProfile(std::nullopt, std::nullopt, std::nullopt, 50));
            pictures->addWidget(new VLCircleAvatarProfile(QString::fromLatin1(pngBytes(QColor(0xEF, 0xCB, 0x17)).toBase64()),
                                                          std::nullopt, std::nullopt, 50));
            auto *progress = new VLCircularProgressIndicator();
            progress->setFixedSize(36, 36);
            pictures->addWidget(progress);
            auto *pictureRow = new QWidget();
            pictureRow->setLayout(pictures);
            layout->addWidget(pictureRow);
        });
    }
};

// Makes the main function, which creates the QApplication that widgets need and runs the private
// slots one after another. Gate and TestWidgetsKit declare Q_OBJECT in a source file and not in a
// header, so the code generated for them is included right below.
QTEST_MAIN(TestWidgetsKit)
#include "tst_widgets_kit.moc"
