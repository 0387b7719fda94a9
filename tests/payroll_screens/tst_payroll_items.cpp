#include "payroll_stage.h"
#include "payroll_tests.h"

#include "controllers/payroll/vl_payroll_items_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_theme_controller.h"
#include "language/vl_shared_texts.h"
#include "models/vl_clock.h"
#include "models/vl_json_codec.h"
#include "models/vl_payroll_items.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "screens/home/payroll_setup/set_salary/internal_edits_modules/vl_payroll_item_edit_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_payroll_items_view.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_descriptor_form.h"
#include "screens/shared/vl_item_list_view.h"
#include "screens/shared/vl_record_load_view.h"
#include "support/vl_shown.h"
#include "support/vl_account_write_table.h"
#include "support/vl_click.h"
#include "support/vl_layout_checks.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/cards/vl_card_with_buttons_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/text/vl_elided_label.h"

#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

using namespace payroll_test;

namespace {

const VLPayrollKind &kindAt(int index)
{
    return VLPayrollKinds::all().at(index);
}

int kindIndex(const char *key)
{
    for (int k = 0; k < VLPayrollKinds::all().size(); ++k) {
        if (kindAt(k).key == QLatin1String(key))
            return k;
    }
    return -1;
}

// The first plain text input of a kind: what the tests type into.
QString textKey(const VLPayrollKind &kind)
{
    for (const VLFieldDescriptor &field : kind.fields) {
        if (field.kind == VLFieldDescriptor::Kind::Text)
            return field.key;
    }
    return {};
}

// An item of the kind with `id` and its typed text `value`.
Json itemWith(const VLPayrollKind &kind, const char *id, const char *value)
{
    Json entry = VLPayrollItems::blank(kind.key, QString::fromLatin1(id));
    entry[textKey(kind).toStdString()] = value;
    return entry;
}

QStringList valuesOf(const VLPayrollKind &kind, const Json &items)
{
    QStringList out;
    for (const Json &entry : items)
        out << VLPayrollItems::idOf(entry) + QLatin1Char(':')
                + VLJsonCodec::toQString(entry[textKey(kind).toStdString()]);
    return out;
}

VLTextFieldWidget *textField(VLDescriptorEditor *editor, const QString &key)
{
    return editor ? editor->form()->findChild<VLTextFieldWidget *>(QStringLiteral("vlField_") + key) : nullptr;
}

bool gone(const QPointer<VLDescriptorEditor> &editor)
{
    return QTest::qWaitFor([&] { return !editor || !VLNavigator::instance().isOnStack(editor); }, 10000);
}

// Rows: every kind in each of its forms (overtime has pages only). With a `flag`, a bool column of
// that name, and each row once without it and once with it (named with `flagged` after it).
void kindRows(const char *flag = nullptr, const char *flagged = "")
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("form");
    if (flag)
        QTest::addColumn<bool>(flag);
    for (int k = 0; k < VLPayrollKinds::all().size(); ++k) {
        for (Form form : {Form::Desktop, Form::Phone}) {
            if (form == Form::Desktop && !kindAt(k).hasDialogs)
                continue;
            for (const bool on : {false, true}) {
                if (on && !flag)
                    break;
                QTestData &row = QTest::addRow("%s_%s%s", qPrintable(kindAt(k).key),
                                               form == Form::Desktop ? "desktop" : "phone", on ? flagged : "")
                    << k << int(form);
                if (flag)
                    row << on;
            }
        }
    }
}

// One row of the kind suite: the row's kind, a session of `account` in the row's form, and the
// kind's list of Anna, stored on the server as the row's seed and opened as the hub opens it.
struct KindRun {
    explicit KindRun(const users_test::Account &account = users_test::kCompany)
        : kind(kindAt(fetched("kind")))
        , stage(account, Form(fetched("form")))
    {
    }
    VLPayrollItemsView *open(const Json &seeded = Json::array())
    {
        Stage::seedItems(Stage::anna(), kind.key, seeded);
        return stage.openItems(kind, Stage::anna());
    }
    Json stored() const { return Stage::serverItems(Stage::anna(), kind.key); }

    static int fetched(const char *column) { return *static_cast<int *>(QTest::qData(column, QMetaType::Int)); }

    const VLPayrollKind &kind;
    Stage stage;
};

} // namespace

class TestPayrollItems : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        VLClock::reset();
    }

    // "Create" without input stores the new item with its id and every other key null; the card
    // shows "-" in each line (and an empty title where the kind has one).
    void createWithoutInput_data() { kindRows(); }
    void createWithoutInput()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view = run.open();
        QVERIFY(view);
        QCOMPARE(view->list()->header()->title(), k.listTitle);
        QVERIFY(view->list()->cards().isEmpty());
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemListAdd")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        QCOMPARE(editor->header()->title(), k.createTitle);
        QCOMPARE(editor->button()->label(), QStringLiteral("Create"));
        QCOMPARE(Stage::top()->objectName(),
                 Form(KindRun::fetched("form")) == Form::Desktop ? k.editDialogClass : k.editPageClass);
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait());

        const Json stored = run.stored();
        QCOMPARE(int(stored.size()), 1);
        const QString id = VLPayrollItems::idOf(stored[0]);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{13}$")).match(id).hasMatch(), qPrintable(id));
        QCOMPARE(stored[0], VLPayrollItems::blank(k.key, id));
        QCOMPARE(view->list()->cards().size(), 1);
        VLCardWithButtonsWidget *card = view->list()->cards().first();
        for (int row = 0; row < k.cardRows.size(); ++row)
            QCOMPARE(card->shownItemValue(row), QStringLiteral("-"));
        if (k.cardTitleKey)
            QCOMPARE(card->findChild<QLabel *>(QStringLiteral("vlCardWithButtonsTitle"))->text(), QString());
    }

    // The pencil edits a copy of the tapped entry; saving keeps its id and its place.
    void editKeepsIdAndPosition_data() { kindRows(); }
    void editKeepsIdAndPosition()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view = run.open(
            Json::array({itemWith(k, "1", "one"), itemWith(k, "2", "two"), itemWith(k, "3", "three")}));
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_1")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        QCOMPARE(editor->header()->title(), k.editTitle);
        QCOMPARE(editor->button()->label(), QStringLiteral("Save"));
        VLTextFieldWidget *field = textField(editor, textKey(k));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("two"));
        // The field shows its value from the start; the person goes to its end to add to it.
        QVERIFY(vlWaitForShown(field));
        QTest::keyClick(field->lineEdit(), Qt::Key_End);
        QTest::keyClicks(field->lineEdit(), QStringLiteral(" more"));
        // The list's entry is untouched while the editor is open.
        QCOMPARE(view->controller()->items()[1], itemWith(k, "2", "two"));
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait());
        QCOMPARE(valuesOf(k, run.stored()),
                 (QStringList{"1:one", "2:two more", "3:three"}));
        QCOMPARE(valuesOf(k, view->controller()->items()), (QStringList{"1:one", "2:two more", "3:three"}));
    }

    void anOpenEditorFollowsASettledSave_data() { kindRows("savedBeforeItSettled", ", saved before it settled"); }

    // An item editor open while a save of its user made elsewhere has an unknown outcome (its
    // answer lost, its read-back unanswered), the item changed there: once the server answers the
    // editor shows the stored text, and a save from it without a change keeps it, pressed after
    // the follow-up settled or before; the other items stay as stored.
    void anOpenEditorFollowsASettledSave()
    {
        QFETCH(bool, savedBeforeItSettled);
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view = run.open(Json::array({itemWith(k, "1", "one"), itemWith(k, "2", "two")}));
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_1")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        VLTextFieldWidget *field = textField(editor, textKey(k));
        QCOMPARE(field->text(), QStringLiteral("two"));

        VLUserModel elsewhere = *run.stage.world.users->findShown(Stage::anna());
        VLPayrollItems::write(elsewhere, k.key, Json::array({itemWith(k, "1", "one"), itemWith(k, "2", "two elsewhere")}));
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editUser"), QStringLiteral("getUser"));
        QCOMPARE(vlWaitFor(run.stage.world.users->editUser(elsewhere)), VLWriteOutcome::Unknown);
        QCOMPARE(field->text(), QStringLiteral("two"));
        VLTestBackend::instance().clearFaults();
        if (savedBeforeItSettled) {
            // The row's point: the follow-up still runs as Save is pressed.
            QVERIFY(run.stage.world.users->hasPendingFollowUps());
            QCOMPARE(field->text(), QStringLiteral("two"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("two elsewhere"), 20000);
        }
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait());
        QCOMPARE(valuesOf(k, run.stored()), (QStringList{"1:one", "2:two elsewhere"}));
        QVERIFY(!run.stage.world.users->hasPendingFollowUps());
    }

    void aSaveKeepsWhatTheServerRemovedUnderARepeatedId_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::newRow("desktop") << kindIndex("allowance") << int(Form::Desktop);
        QTest::newRow("phone") << kindIndex("allowance") << int(Form::Phone);
    }

    // A stored list holds two items under one id. The person edits the second while a save made
    // elsewhere, which removed the first, has an unknown outcome, and presses Save before the
    // follow-up settled: the save's look-up settles it and the save goes on the server's list,
    // item by item: the first stays removed, the second takes what was typed, and nothing is
    // written twice.
    void aSaveKeepsWhatTheServerRemovedUnderARepeatedId()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view = run.open(Json::array({itemWith(k, "1", "first"), itemWith(k, "1", "second")}));
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_1")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        VLTextFieldWidget *field = textField(editor, textKey(k));
        QCOMPARE(field->text(), QStringLiteral("second"));
        // Typed once the page shows, as a person types.
        QVERIFY(vlWaitForShown(field));
        QTest::keyClick(field->lineEdit(), Qt::Key_End);
        QTest::keyClicks(field->lineEdit(), QStringLiteral(" more"));

        VLUserModel elsewhere = *run.stage.world.users->findShown(Stage::anna());
        VLPayrollItems::write(elsewhere, k.key, Json::array({itemWith(k, "1", "second")}));
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editUser"), QStringLiteral("getUser"));
        QCOMPARE(vlWaitFor(run.stage.world.users->editUser(elsewhere)), VLWriteOutcome::Unknown);
        VLTestBackend::instance().clearFaults();
        QVERIFY(run.stage.world.users->hasPendingFollowUps());
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait());
        QCOMPARE(valuesOf(k, run.stored()), (QStringList{"1:second more"}));
        QCOMPARE(valuesOf(k, view->controller()->items()), (QStringList{"1:second more"}));
        QVERIFY(!run.stage.world.users->hasPendingFollowUps());
    }

    void anEditorFollowsItsOwnSettledSave_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::newRow("desktop") << kindIndex("allowance") << int(Form::Desktop);
        QTest::newRow("phone") << kindIndex("allowance") << int(Form::Phone);
    }

    // An item editor's own save has an unknown outcome (its answer lost, its read-back
    // unanswered) and stays open; the save landed, and the same text is changed again elsewhere
    // after it. Once the server answers, the editor shows that text, and a Save without a further
    // change keeps it: what the person typed went with the earlier save.
    void anEditorFollowsItsOwnSettledSave()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view = run.open(Json::array({itemWith(k, "1", "one"), itemWith(k, "2", "two")}));
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_1")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        VLTextFieldWidget *field = textField(editor, textKey(k));
        field->lineEdit()->selectAll();
        QVERIFY(vlWaitForShown(field));
        QTest::keyClicks(field->lineEdit(), QStringLiteral("two first"));
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editUser"), QStringLiteral("getUser"));
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE(run.stage.world.messages->messages(),
                     (QList<std::pair<QString, QString>>{{VLSharedTexts::oops(), VLSharedTexts::saveUnknown()}}));
        QTRY_VERIFY(!editor->button()->isBusy());
        QVERIFY(VLNavigator::instance().isOnStack(editor));
        QCOMPARE(valuesOf(k, run.stored()), (QStringList{"1:one", "2:two first"}));

        Json row = users_test::serverRow("user", Stage::anna());
        row[k.key.toStdString()] =
            VLJsonCodec::compact(Json::array({itemWith(k, "1", "one"), itemWith(k, "2", "two elsewhere")}));
        row["synchronized_in"] = VLTimestamp::now().toString().toStdString();
        VLTestBackend::instance().loadFixture({{"user", Json::array({row})}});
        VLTestBackend::instance().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("two elsewhere"), 20000);
        QVERIFY(!run.stage.world.users->hasPendingFollowUps());

        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait(2));
        QCOMPARE(valuesOf(k, run.stored()), (QStringList{"1:one", "2:two elsewhere"}));
        QCOMPARE(run.stage.world.messages->messages().size(), 1);
    }

    void thePencilOpensWhileASaveIsUnanswered_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("unanswered");
        for (Form form : {Form::Desktop, Form::Phone}) {
            const char *formName = form == Form::Desktop ? "desktop" : "phone";
            for (const char *unanswered : {"write", "read-back"})
                QTest::addRow("%s, %s unanswered", formName, unanswered)
                    << kindIndex("allowance") << int(form) << QString::fromLatin1(unanswered);
        }
    }

    // An item's save gets no answer yet (its write, or the read-back after its answer was lost),
    // and the person leaves its editor. The item's pencil opens the editor again at once; the
    // save from it goes once the first has been answered, and lands after it.
    void thePencilOpensWhileASaveIsUnanswered()
    {
        QFETCH(QString, unanswered);
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view = run.open(Json::array({itemWith(k, "1", "one"), itemWith(k, "2", "two")}));
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_1")));
        QPointer<VLDescriptorEditor> editor = Stage::editor();
        QVERIFY(editor);
        VLTextFieldWidget *field = textField(editor, textKey(k));
        field->lineEdit()->selectAll();
        QVERIFY(vlWaitForShown(field));
        QTest::keyClicks(field->lineEdit(), QStringLiteral("two first"));
        VLTestFault held;
        held.hold = true;
        if (unanswered == QLatin1String("write")) {
            held.operationName = QStringLiteral("editUser");
        } else {
            VLTestFault lost;
            lost.dropAnswer = true;
            lost.operationName = QStringLiteral("editUser");
            VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, lost);
            held.operationName = QStringLiteral("getUser");
        }
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, held);
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE_WITH_TIMEOUT(VLTestBackend::instance().heldCount(), 1, 10000);
        Stage::dismiss();
        QVERIFY(gone(editor));

        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_1")));
        editor = Stage::editor();
        QVERIFY(editor);
        field = textField(editor, textKey(k));
        field->lineEdit()->selectAll();
        QVERIFY(vlWaitForShown(field));
        QTest::keyClicks(field->lineEdit(), QStringLiteral("two second"));
        QVERIFY(vlClick(editor->button()));
        // The second save waits for the first one's answer.
        QTRY_VERIFY(editor->button()->isBusy());
        QCOMPARE(VLTestBackend::instance().heldCount(), 1);
        QCOMPARE(valuesOf(k, run.stored()).value(1),
                 unanswered == QLatin1String("write") ? QStringLiteral("2:two") : QStringLiteral("2:two first"));
        QCOMPARE(VLTestBackend::instance().releaseHeld(), 1);
        QVERIFY(gone(editor));
        QVERIFY(watch.wait());
        QTRY_COMPARE(valuesOf(k, view->controller()->items()), (QStringList{"1:one", "2:two second"}));
        QCOMPARE(valuesOf(k, run.stored()), (QStringList{"1:one", "2:two second"}));
        QVERIFY(run.stage.world.messages->messages().isEmpty());
        QVERIFY(!run.stage.world.users->hasPendingFollowUps());
    }

    // A list opened while a save of its user has an unknown outcome and the server answers no
    // read of the user, or answers with an error, says so, not that the user may have been
    // deleted; once the server answers again the save settles and the list shows the stored items.
    void aListOpenedWhileReadsFailSaysWhy_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("readFault");
        QTest::addColumn<QString>("told");
        for (Form form : {Form::Desktop, Form::Phone}) {
            const char *formName = form == Form::Desktop ? "desktop" : "phone";
            QTest::addRow("%s, no answer", formName)
                << kindIndex("allowance") << int(form) << QStringLiteral("dropped") << VLSharedTexts::recordUnreachable();
            QTest::addRow("%s, error answer", formName)
                << kindIndex("allowance") << int(form) << QStringLiteral("500") << VLSharedTexts::recordServerError();
        }
    }

    void aListOpenedWhileReadsFailSaysWhy()
    {
        QFETCH(QString, readFault);
        QFETCH(QString, told);
        KindRun run;
        const VLPayrollKind &k = run.kind;
        Stage::seedItems(Stage::anna(), k.key, Json::array({itemWith(k, "1", "one")}));
        VLUserModel elsewhere = *run.stage.world.users->findShown(Stage::anna());
        VLPayrollItems::write(elsewhere, k.key, Json::array({itemWith(k, "1", "one elsewhere")}));
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read ") + readFault},
                                          QStringLiteral("editUser"), QStringLiteral("getUser"));
        QCOMPARE(vlWaitFor(run.stage.world.users->editUser(elsewhere)), VLWriteOutcome::Unknown);

        vlStartDetached(VLSetSalaryScreens::openItems(&k, Stage::anna()), QStringLiteral("test: open items"));
        VLPayrollItemsView *view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((view = Stage::top() ? Stage::top()->findChild<VLPayrollItemsView *>() : nullptr)
                                     && view->loadView()->state() == VLRecordLoadView::State::Failed,
                                 10000);
        QCOMPARE(view->loadView()->failureMessage(), told);

        VLTestBackend::instance().clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(view->list() && cardsShown(view), 20000);
        QCOMPARE(valuesOf(k, view->controller()->items()), QStringList{QStringLiteral("1:one elsewhere")});
        QVERIFY(!run.stage.world.users->hasPendingFollowUps());
    }

    // The trash removes the tapped entry only, also when another entry has the same id.
    void trashRemovesOnlyTheTappedItem_data() { kindRows(); }
    void trashRemovesOnlyTheTappedItem()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view = run.open(
            Json::array({itemWith(k, "7", "first"), itemWith(k, "7", "second"), itemWith(k, "9", "third")}));
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemRemove_1")));
        QVERIFY(watch.wait());
        QCOMPARE(valuesOf(k, run.stored()), (QStringList{"7:first", "9:third"}));
        QCOMPARE(view->list()->cards().size(), 2);
    }

    // A kind's list dialog keeps its width when an item is added, and another, in a window of the
    // desktop's least width (where the dialog's third of it is narrowest).
    void listDialogKeepsItsWidth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<QSize>("window");
        for (int k = 0; k < VLPayrollKinds::all().size(); ++k) {
            if (!kindAt(k).hasDialogs)
                continue;
            QTest::addRow("%s", qPrintable(kindAt(k).key)) << k << int(Form::Desktop) << QSize(960, 500);
        }
    }
    void listDialogKeepsItsWidth()
    {
        QFETCH(QSize, window);
        KindRun run;
        run.stage.window->resize(window);
        QTRY_COMPARE(run.stage.window->size(), window);
        VLPayrollItemsView *view = run.open();
        QVERIFY(view);
        QWidget *dialog = Stage::top();
        QVERIFY(vlWaitForDialogsOpened());
        const int width = dialog->width();
        for (int added = 1; added <= 2; ++added) {
            CycleWatch watch(view);
            QVERIFY(vlClick(view->list(), QStringLiteral("vlItemListAdd")));
            VLDescriptorEditor *editor = Stage::editor();
            QVERIFY(editor);
            QVERIFY(vlWaitForDialogsOpened());
            QVERIFY(vlClick(editor->button()));
            QVERIFY(watch.wait());
            QTRY_COMPARE(Stage::top(), dialog);
            QTRY_COMPARE(view->list()->cards().size(), added);
            QVERIFY(vlWaitForDialogsOpened());
            QCoreApplication::processEvents();
            QCOMPARE(dialog->width(), width);
        }
    }

    // An item card has one line per item, in the dialog at the desktop's least window and on the
    // phone's page: a value longer than its room is cut at its end with "…" instead of wrapping.
    void itemValuesKeepToOneLine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<QSize>("window");
        QTest::newRow("allowance dialog, 960x500") << kindIndex("allowance") << int(Form::Desktop) << QSize(960, 500);
        QTest::newRow("allowance page, phone") << kindIndex("allowance") << int(Form::Phone) << QSize(412, 860);
    }
    void itemValuesKeepToOneLine()
    {
        QFETCH(QSize, window);
        KindRun run;
        run.stage.window->resize(window);
        QTRY_COMPARE(run.stage.window->size(), window);
        const QStringList titles{QStringLiteral("Meal Allowance"), QStringLiteral("Phone Allowance"),
                                 QStringLiteral("Monthly public transport and mobile phone allowance")};
        Json items = Json::array();
        for (int i = 0; i < titles.size(); ++i) {
            Json item = VLPayrollItems::blank(run.kind.key, QString::number(1710000000000 + i));
            item["title"] = titles.at(i).toStdString();
            item["option"] = "1";
            item["type"] = "1";
            item["amount"] = "250,00";
            items.push_back(item);
        }
        VLPayrollItemsView *view = run.open(items);
        QVERIFY(view);
        QVERIFY(vlWaitForDialogsOpened());
        QTRY_COMPARE(view->list()->cards().size(), titles.size());
        QTRY_VERIFY(cardsShown(view));
        QCoreApplication::processEvents();

        bool cutOnce = false;
        for (VLCardWithButtonsWidget *card : view->list()->cards()) {
            for (int row = 0; row < card->items().size(); ++row) {
                auto *value = card->findChild<QLabel *>(QStringLiteral("vlCardWithButtonsItemValue%1").arg(row));
                QVERIFY(value);
                const QString whole = card->shownItemValue(row);
                const QString where = QStringLiteral("%1, line %2: \"%3\", %4 px high").arg(card->objectName()).arg(row)
                                          .arg(whole).arg(value->height());
                QVERIFY2(value->height() < 2 * QFontMetrics(value->font()).lineSpacing(), qPrintable(where));
                auto *elided = qobject_cast<VLElidedLabel *>(value);
                QVERIFY2(elided, qPrintable(where + QStringLiteral(": not cut with \"…\" where it is longer")));
                const QString shown = elided->shownText();
                const bool fits = QFontMetricsF(value->font()).horizontalAdvance(whole) <= value->contentsRect().width();
                QVERIFY2(fits ? shown == whole
                              : shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1)) && shown.size() > 1,
                         qPrintable(where + QStringLiteral(" shown as \"%1\"").arg(shown)));
                cutOnce = cutOnce || !fits;
            }
        }
        // The longest title is too long for its line, in both forms.
        QVERIFY(cutOnce);
        const QStringList faults = VLLayoutChecks::faults(view->list());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Item cards stand 20 apart, whatever the kind.
    void cardsStandTwentyApart_data() { kindRows(); }
    void cardsStandTwentyApart()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view =
            run.open(Json::array({itemWith(k, "1", "one"), itemWith(k, "2", "two"), itemWith(k, "3", "three")}));
        QVERIFY(view);
        const QList<VLCardWithButtonsWidget *> cards = view->list()->cards();
        QCOMPARE(cards.size(), 3);
        QTRY_VERIFY(cards.at(1)->y() > cards.at(0)->y());
        for (int i = 1; i < cards.size(); ++i)
            QCOMPARE(cards.at(i)->geometry().top() - cards.at(i - 1)->geometry().bottom() - 1, 20);
    }

    // The editor's inputs side by side stand 15 apart; in the dialog the button follows the last
    // input after 20 (on the page it stands at the foot).
    void editorGaps_data() { kindRows(); }
    void editorGaps()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        VLPayrollItemsView *view = run.open();
        QVERIFY(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemListAdd")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible() && editor->button()->y() > editor->form()->y());
        int pairs = 0;
        for (qsizetype i = 0; i + 1 < k.fields.size(); ++i) {
            if (k.fields.at(i).place != VLFieldDescriptor::Place::Left
                || k.fields.at(i + 1).place != VLFieldDescriptor::Place::Right)
                continue;
            const auto cellOf = [&](const VLFieldDescriptor &field) {
                QWidget *input = editor->form()->findChild<QWidget *>(QStringLiteral("vlField_") + field.key);
                return input ? QRect(input->mapTo(editor->form(), QPoint(0, 0)), input->size()) : QRect();
            };
            const QRect left = cellOf(k.fields.at(i));
            const QRect right = cellOf(k.fields.at(i + 1));
            QVERIFY(left.isValid() && right.isValid());
            QCOMPARE(right.left() - left.right() - 1, 15);
            QVERIFY(qAbs(left.width() - right.width()) <= 1);
            ++pairs;
        }
        if (k.key == QLatin1String("commission"))
            QCOMPARE(pairs, 1);
        if (Form(KindRun::fetched("form")) == Form::Desktop)
            QCOMPARE(editor->button()->y() - editor->form()->geometry().bottom() - 1, 20);
    }

    // A new item never takes an id its list holds: with the clock on a taken millisecond it gets
    // the next free one.
    void newItemNeverReusesAnId_data() { kindRows(); }
    void newItemNeverReusesAnId()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        // Later than every stored stamp, so the save is not taken for an older one.
        VLClock::setFixed(1800000000000LL * 1000);
        VLPayrollItemsView *view = run.open(
            Json::array({itemWith(k, "1800000000000", "a"), itemWith(k, "1800000000001", "b")}));
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemListAdd")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait());
        QStringList ids;
        for (const Json &entry : run.stored())
            ids << VLPayrollItems::idOf(entry);
        QCOMPARE(ids, (QStringList{"1800000000000", "1800000000001", "1800000000002"}));
    }

    // Leaving an editor without its button changes nothing and sends nothing.
    void cancelChangesNothing_data() { kindRows(); }
    void cancelChangesNothing()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        const Json seeded = Json::array({itemWith(k, "1", "one")});
        VLPayrollItemsView *view = run.open(seeded);
        QVERIFY(view);
        VLTestBackend::instance().clearLogs();
        for (const char *button : {"vlItemEdit_0", "vlItemListAdd"}) {
            QVERIFY(vlClick(view->list(), QString::fromLatin1(button)));
            QPointer<VLDescriptorEditor> editor = Stage::editor();
            QVERIFY(editor);
            QVERIFY(vlWaitForShown(textField(editor, textKey(k))));
            QTest::keyClicks(textField(editor, textKey(k))->lineEdit(), QStringLiteral("typed"));
            Stage::dismiss();
            QVERIFY(gone(editor));
        }
        QCOMPARE(run.stored(), seeded);
        QCOMPARE(view->controller()->items(), seeded);
        QVERIFY(users_test::requestsOf(QStringLiteral("mutation")).empty());
        QVERIFY(view->list()->isEnabled());
    }

    // Without the edit flag the save is refused (the not-allowed dialog) and nothing changes:
    // not the server, not the list, not the users controller's record.
    void refusedSaveChangesNothing_data() { kindRows(); }
    void refusedSaveChangesNothing()
    {
        KindRun run(users_test::kMia);
        const VLPayrollKind &k = run.kind;
        const Json seeded = Json::array({itemWith(k, "1", "one")});
        VLPayrollItemsView *view = run.open(seeded);
        QVERIFY(view);
        const auto shownBefore = run.stage.world.users->findShown(Stage::anna());
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemListAdd")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait());
        // Refused, the editor stays open with what it holds; the person leaves it.
        QVERIFY(VLNavigator::instance().isOnStack(editor));
        Stage::dismiss();
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemRemove_0")));
        QVERIFY(watch.wait(2));
        QCOMPARE(run.stage.world.messages->count(VLRecordingUserMessages::Kind::NotPermission), 2);
        QCOMPARE(run.stored(), seeded);
        QCOMPARE(view->controller()->items(), seeded);
        QCOMPARE(view->list()->cards().size(), 1);
        QVERIFY(run.stage.world.users->findShown(Stage::anna()) == shownBefore);
    }

    // A save the server fails is told once ("Oops"); the editor stays open with what was typed and
    // the list stays as it was.
    void failedSaveKeepsTheEditor_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::newRow("allowance, desktop") << kindIndex("allowance")
                                            << int(Form::Desktop);
        QTest::newRow("overtime, phone") << kindIndex("overtime")
                                         << int(Form::Phone);
    }
    void failedSaveKeepsTheEditor()
    {
        KindRun run;
        const VLPayrollKind &k = run.kind;
        const Json seeded = Json::array({itemWith(k, "1", "one")});
        VLPayrollItemsView *view = run.open(seeded);
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_0")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        QVERIFY(vlWaitForShown(textField(editor, textKey(k))));
        QTest::keyClick(textField(editor, textKey(k))->lineEdit(), Qt::Key_End);
        QTest::keyClicks(textField(editor, textKey(k))->lineEdit(), QStringLiteral(" typed"));
        VLTestFault fault;
        fault.status = 500;
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 20, fault);
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait());
        QTRY_COMPARE(run.stage.world.messages->messages(),
                     (QList<std::pair<QString, QString>>{{VLSharedTexts::oops(), VLSharedTexts::saveServerError()}}));
        QVERIFY(VLNavigator::instance().isOnStack(editor));
        QCOMPARE(textField(editor, textKey(k))->text(), QStringLiteral("one typed"));
        QCOMPARE(view->controller()->items(), seeded);
        QCOMPARE(run.stored(), seeded);
    }

    // The editor pages read their parameters as texts: "create" = "true" makes a new item, an
    // item's JSON text edits a copy of it, anything else leaves with the shared message; a list
    // page without its user leaves the same way.
    void pageParameters_data()
    {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < VLPayrollKinds::all().size(); ++k)
            QTest::addRow("%s", qPrintable(kindAt(k).key)) << k;
    }
    void pageParameters()
    {
        QFETCH(int, kind);
        const VLPayrollKind &k = kindAt(kind);
        Stage stage(users_test::kCompany, Form::Phone);
        VLNavigator &nav = VLNavigator::instance();
        const int depth = nav.depth();
        Json item = itemWith(k, "42", "stored");
        const QString itemText = QString::fromStdString(VLJsonCodec::compact(item));

        struct Case {
            QString route;
            QMap<QString, QString> params;
            bool opens;
            bool create;
        };
        const QList<Case> cases{
            {k.editRoute(), {{k.key, QStringLiteral("false")}, {QStringLiteral("create"), QStringLiteral("true")}}, true, true},
            {k.editRoute(), {{k.key, itemText}, {QStringLiteral("create"), QStringLiteral("false")}}, true, false},
            {k.editRoute(), {{k.key, itemText}, {QStringLiteral("create"), QStringLiteral("TRUE")}}, true, false},
            {k.editRoute(), {{k.key, QStringLiteral("false")}, {QStringLiteral("create"), QStringLiteral("false")}}, false, false},
            {k.editRoute(), {{QStringLiteral("create"), QStringLiteral("false")}}, false, false},
            {k.editRoute(), {{k.key, QStringLiteral("{\"uuid\": ")}}, false, false},
            {k.editRoute(), {{k.key, QStringLiteral("[1, 2]")}}, false, false},
            {k.editRoute(), {{k.key, QStringLiteral("{\"title\": \"no id\"}")}}, false, false},
            {k.listRoute(), {}, false, false},
        };
        for (const Case &c : cases) {
            stage.world.messages->clear();
            Stage::push(c.route, c.params);
            if (!c.opens) {
                QVERIFY2(QTest::qWaitFor([&] { return nav.depth() == depth && !stage.world.messages->entries().isEmpty(); }),
                         qPrintable(c.route));
                QCOMPARE(stage.world.messages->messages(),
                         (QList<std::pair<QString, QString>>{{VLSharedTexts::oops(), VLSharedTexts::loadFailed()}}));
                continue;
            }
            QVERIFY(QTest::qWaitFor([&] { return nav.depth() == depth + 1; }));
            auto *page = qobject_cast<VLPayrollItemEditScreen *>(nav.currentPage());
            QVERIFY(page && page->editor());
            QCOMPARE(page->objectName(), k.editPageClass);
            QCOMPARE(page->editor()->header()->title(), c.create ? k.createTitle : k.editTitle);
            const Json values = page->editor()->form()->values();
            if (c.create)
                QCOMPARE(values, VLPayrollItems::blank(k.key, VLPayrollItems::idOf(values)));
            else
                QCOMPARE(values, item);
            QVERIFY(stage.world.messages->entries().isEmpty());
            nav.back();
            QVERIFY(QTest::qWaitFor([&] { return nav.depth() == depth; }));
        }
    }

    // The loan's dates: picked on the date fields, stored as local midnight with milliseconds,
    // shown as "dd.MM.yyyy" on the card, and kept as stored when the loan is saved again.
    void loanDates_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("desktop") << int(Form::Desktop);
        QTest::newRow("phone") << int(Form::Phone);
    }
    void loanDates()
    {
        QFETCH(int, form);
        const VLPayrollKind &loan = *VLPayrollKinds::find(QStringLiteral("loan"));
        Stage stage(users_test::kCompany, Form(form));
        Stage::seedItems(Stage::anna(), loan.key, Json::array());
        VLPayrollItemsView *view = stage.openItems(loan, Stage::anna());
        QVERIFY(view);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemListAdd")));
        VLDescriptorEditor *editor = Stage::editor();
        QVERIFY(editor);
        auto *start = editor->form()->findChild<VLDatePickerFieldWidget *>(QStringLiteral("vlField_start"));
        QVERIFY(start);
        VLDialog::armNextAnswer(QDate(2024, 3, 5));
        QVERIFY(vlClick(start));
        QTRY_COMPARE(start->shownText(), QStringLiteral("05.03.2024"));
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait());
        Json stored = Stage::serverItems(Stage::anna(), loan.key);
        QCOMPARE(stored[0]["start"], Json("2024-03-05T00:00:00.000"));
        QCOMPARE(stored[0]["end"], Json(nullptr));
        VLCardWithButtonsWidget *card = view->list()->cards().first();
        QCOMPARE(card->shownItemValue(4), QStringLiteral("05.03.2024"));
        QCOMPARE(card->shownItemValue(5), QStringLiteral("-"));

        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_0")));
        editor = Stage::editor();
        QVERIFY(editor);
        auto *end = editor->form()->findChild<VLDatePickerFieldWidget *>(QStringLiteral("vlField_end"));
        QCOMPARE(end->shownText(), QStringLiteral("DD.MM.YYYY"));
        QVERIFY(vlClick(editor->button()));
        QVERIFY(watch.wait(2));
        QCOMPARE(Stage::serverItems(Stage::anna(), loan.key), stored);
    }

    // Titles and values a person typed are shown as stored, also when one equals a translation
    // key, in every language.
    void typedDataIsNeverTranslated()
    {
        const VLPayrollKind &deduction = *VLPayrollKinds::find(QStringLiteral("deduction"));
        Stage stage(users_test::kCompany, Form::Desktop);
        auto *theme = VLRegistry::instance().find<VLThemeController>();
        vlWaitFor(theme->setLocale(QStringLiteral("de_DE")));
        Json entry = VLPayrollItems::blank(deduction.key, QStringLiteral("1"));
        entry["name"] = "Invoice";
        entry["number"] = "Balance";
        entry["unit"] = "2";
        Stage::seedItems(Stage::anna(), deduction.key, Json::array({entry}));
        VLPayrollItemsView *view = stage.openItems(deduction, Stage::anna());
        QVERIFY(view);
        VLCardWithButtonsWidget *card = view->list()->cards().first();
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("vlCardWithButtonsTitle"))->text(), QStringLiteral("Invoice"));
        QCOMPARE(card->shownItemValue(0), QStringLiteral("Balance"));
        QCOMPARE(card->shownItemValue(1), QStringLiteral("2"));
        QCOMPARE(card->shownItemTitle(0), QStringLiteral("Number"));
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemEdit_0")));
        VLDescriptorEditor *editor = Stage::editor();
        auto *unit = editor->form()->findChild<VLDropDownWidget *>(QStringLiteral("vlField_unit"));
        QCOMPARE(unit->shownText(), QStringLiteral("2"));
        Stage::dismiss();
        vlWaitFor(theme->setLocale(QStringLiteral("en_US")));
    }

    // While a save and reload run, the plus, the pencils and the trashes still work: a second
    // trash tapped before the first one's cycle ended removes its item after it.
    void theListWorksDuringACycle()
    {
        const VLPayrollKind &allowance = *VLPayrollKinds::find(QStringLiteral("allowance"));
        Stage stage(users_test::kCompany, Form::Desktop);
        Stage::seedItems(Stage::anna(), allowance.key,
                         Json::array({itemWith(allowance, "1", "a"), itemWith(allowance, "2", "b")}));
        VLPayrollItemsView *view = stage.openItems(allowance, Stage::anna());
        QVERIFY(view);
        VLTestFault slow;
        slow.delayMs = 300;
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 10, slow);
        CycleWatch watch(view);
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemRemove_0")));
        QVERIFY(view->controller()->isBusy());
        QVERIFY(view->list()->isEnabled());
        QVERIFY(vlClick(view->list(), QStringLiteral("vlItemRemove_1")));
        QVERIFY(watch.wait());
        QTRY_VERIFY(!view->controller()->isBusy());
        QCOMPARE(valuesOf(allowance, Stage::serverItems(Stage::anna(), allowance.key)), QStringList{});
        QTRY_COMPARE(view->list()->cards().size(), 0);
        QVERIFY(stage.world.messages->messages().isEmpty());
    }
};

int runPayrollItemsTests(int argc, char **argv)
{
    TestPayrollItems test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_payroll_items.moc"
