// The HR section editors and the edit hub's section cycle, driven through the real widgets against
// the local backend: every single-record section saved unchanged and with one field of each kind
// changed, refused and failed saves, children and documents, the cycle under a delayed reply, the
// colour texts and the phone/tablet pages.
#include "employees_world.h"
#include "language/vl_shared_texts.h"
#include "language/vl_translation.h"

#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_theme_controller.h"
#include "platform/vl_registry.h"
#include "models/vl_json_codec.h"
#include "models/vl_user_model.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_format_uuid.h"
#include "repositories/others/vl_pass_hash.h"
#include "screens/home/employees/edit_employees_dialogs/vl_employee_edit_dialog.h"
#include "screens/home/employees/vl_emp_sections.h"
#include "screens/home/employees/vl_employee_edit_screen.h"
#include "screens/home/employees/vl_employee_profile_screen.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/home/employees/widgets/vl_children_fields.h"
#include "screens/home/employees/widgets/vl_emp_children_editor.h"
#include "screens/home/employees/widgets/vl_emp_documents_view.h"
#include "screens/home/employees/widgets/vl_employee_edit_form.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_descriptor_form.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_saving_editor.h"
#include "support/vl_shown.h"
#include "support/vl_account_write_table.h"
#include "support/vl_click.h"
#include "support/vl_layout_checks.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_test_classes.h"
#include "support/vl_wait.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/cards/vl_card_title_arrow_widget.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/input_fields/vl_color_input.h"
#include "widgets/input_fields/vl_color_picker.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace employees_test;

namespace {

VLTestBackend &sectionsBackend()
{
    return VLTestBackend::instance();
}

// A part as the tests compare it: the password in clear (the cipher adds fresh random text on
// every write, so two cipher texts of one password differ).
Json plain(Json part)
{
    if (part.is_object() && part.contains("password") && part["password"].is_string())
        part["password"] = VLJsonCodec::text(VLPassHash::decrypt(VLJsonCodec::toQString(part["password"])));
    return part;
}

void typeInto(VLTextFieldWidget *field, const QString &text)
{
    QVERIFY(field);
    field->lineEdit()->selectAll();
    QVERIFY(vlWaitForShown(field->lineEdit()));
    QTest::keyClicks(field->lineEdit(), text);
}

} // namespace

class TestEmployeeSections : public QObject {
    Q_OBJECT

    std::unique_ptr<World> m_world;

    World &world() { return *m_world; }
    int notPermitted() { return world().messages->count(VLRecordingUserMessages::Kind::NotPermission); }

    // Shows the desktop hub of a user and waits until it holds the user.
    VLEmployeeEditForm *openHub(const QString &uuid)
    {
        vlStartDetached([](QString id) -> QCoro::Task<> { co_await VLDialog::showDialog(new VLEmployeeEditDialog(id)); }(uuid),
                        QStringLiteral("hub"));
        if (!QTest::qWaitFor([] { return qobject_cast<VLEmployeeEditDialog *>(VLDialog::topContent()) != nullptr; }))
            return nullptr;
        auto *form = static_cast<VLEmployeeEditDialog *>(VLDialog::topContent())->form();
        if (!QTest::qWaitFor([form] { return form->user() != nullptr; }, 10000))
            return nullptr;
        return form;
    }

    // Taps a section's card and returns the editor's dialog once it shows.
    QWidget *openSection(VLEmployeeEditForm *form, const QString &id)
    {
        auto *card = form->findChild<VLCardTitleArrowWidget *>(QStringLiteral("vlEmployeeSectionCard_") + id);
        if (!card || !vlWaitForShown(card))
            return nullptr;
        QTest::mouseClick(card, Qt::LeftButton);
        if (!QTest::qWaitFor([] { return VLDialog::openCount() == 2 && VLDialog::topContent(); }))
            return nullptr;
        return VLDialog::topContent();
    }

    static QWidget *closeButtonOf(QWidget *dialog)
    {
        auto *close = dialog ? dialog->findChild<VLCloseDialogWidget *>() : nullptr;
        return close ? close->button() : nullptr;
    }

    // Anna's hub in the form of the test: the desktop dialog, or the phone page.
    VLEmployeeEditForm *openHubIn(bool desktop)
    {
        if (desktop)
            return openHub(world().anna());
        VLNavigator &nav = VLNavigator::instance();
        VLEmployeeScreens::start(VLEmployeeScreens::openEditHub(world().anna()), QStringLiteral("hub"));
        if (!QTest::qWaitFor([&nav] { return qobject_cast<VLEmployeeEditScreen *>(nav.currentPage()) != nullptr; }))
            return nullptr;
        VLEmployeeEditForm *hub = qobject_cast<VLEmployeeEditScreen *>(nav.currentPage())->form();
        if (!QTest::qWaitFor([hub] { return hub->user() != nullptr; }, 10000))
            return nullptr;
        return hub;
    }

    // A section's editor, its card tapped on the hub: in its dialog, or on its page.
    static VLSavingEditor *openEditorIn(VLEmployeeEditForm *hub, bool desktop, const QString &section)
    {
        if (!vlClick(hub->findChild<QWidget *>(QStringLiteral("vlEmployeeSectionCard_") + section)))
            return nullptr;
        const auto holder = [desktop]() -> QWidget * {
            if (desktop)
                return VLDialog::openCount() == 2 ? VLDialog::topContent() : nullptr;
            return VLNavigator::instance().currentPage();
        };
        if (!QTest::qWaitFor([&holder] { return holder() && holder()->findChild<VLSavingEditor *>(); }))
            return nullptr;
        return holder()->findChild<VLSavingEditor *>();
    }

    // Leaves the editor on top as a person does: the dialog's close button, the page's back.
    static bool leaveEditor(bool desktop)
    {
        if (desktop)
            return vlClick(closeButtonOf(VLDialog::topContent()));
        VLNavigator::instance().back();
        return true;
    }

    // The names of the children an editor shows.
    static QStringList childNames(const VLEmpChildrenEditor *editor)
    {
        QStringList names;
        for (const VLChildrenFields *child : editor->entries())
            names << child->form()->textOf(QStringLiteral("name")).value_or(QString());
        return names;
    }

private slots:
    void cleanup()
    {
        m_world.reset();
    }

    // ---- single-record sections -------------------------------------------------------------

    void savingWithoutAChangeKeepsEveryKeyAndNull_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("userKey");
        QTest::newRow("personal") << "personal" << "personal";
        QTest::newRow("living") << "living" << "living";
        QTest::newRow("information") << "information" << "information";
        QTest::newRow("company") << "company" << "company_infos";
        QTest::newRow("employment") << "employment" << "detail";
        QTest::newRow("bank") << "bank" << "bank";
        QTest::newRow("services") << "services" << "services";
    }

    void savingWithoutAChangeKeepsEveryKeyAndNull()
    {
        QFETCH(QString, section);
        QFETCH(QString, userKey);
        m_world = std::make_unique<World>();
        const std::string key = userKey.toStdString();
        const Json stored = hrFixture()[key];
        const QString storedCipher = VLJsonCodec::toQString(world().serverPart(world().anna(), "information")["password"]);
        const VLTimestamp stampBefore = world().serverUser(world().anna()).synchronized_in;

        VLEmployeeEditForm *hub = openHub(world().anna());
        QVERIFY(hub);
        QWidget *dialog = openSection(hub, section);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), VLEmpSections::byId(section)->dialogClass);
        auto *editor = dialog->findChild<VLDescriptorEditor *>();
        QVERIFY(editor);
        // The values a drop-down does not offer show its hint and stay.
        for (const VLFieldDescriptor &field : editor->form()->fields()) {
            if (field.kind != VLFieldDescriptor::Kind::DropDown)
                continue;
            auto *choice = qobject_cast<VLDropDownWidget *>(editor->form()->input(field.key));
            const Json value = stored[field.key.toStdString()];
            const bool offered = value.is_string() && field.options.contains(VLJsonCodec::toQString(value));
            QCOMPARE(choice->showsHint(), !offered);
        }
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(VLDialog::openCount(), 1);

        QCOMPARE(plain(world().serverPart(world().anna(), key.c_str())), stored);
        QCOMPARE(requestsOf(QStringLiteral("mutation editUser")), 1);
        QVERIFY(world().serverUser(world().anna()).synchronized_in > stampBefore);
        // The whole user went: every other section as the hub held it.
        const Json fixture = hrFixture();
        for (auto it = fixture.begin(); it != fixture.end(); ++it)
            QCOMPARE(plain(world().serverPart(world().anna(), it.key().c_str())), it.value());
        // The password is stored enciphered only, freshly each write.
        const QString cipher = VLJsonCodec::toQString(world().serverPart(world().anna(), "information")["password"]);
        QVERIFY(cipher != fixturePassword());
        QVERIFY(cipher != storedCipher);
        // The hub shows the stored state again.
        QCOMPARE(*hub->user(), world().serverUser(world().anna()));
    }

    void theInputsOfALineStandLevel_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("width");
        for (const char *section : {"personal", "living", "information", "company", "employment", "bank"}) {
            for (int width : {960, 1280})
                QTest::addRow("%s, %d wide", section, width) << QString::fromLatin1(section) << width;
        }
    }

    // Two inputs that share a line share their top, their height and their width, whatever their
    // kinds (a drop-down beside a colour, a date beside a text) and their labels and hints (a
    // short one beside a long one, one that wraps) in a narrow dialog.
    void theInputsOfALineStandLevel()
    {
        QFETCH(QString, section);
        QFETCH(int, width);
        m_world = std::make_unique<World>();
        world().app()->resize(width, 1040);
        VLEmployeeEditForm *hub = openHub(world().anna());
        QVERIFY(hub);
        QWidget *dialog = openSection(hub, section);
        QVERIFY(dialog);
        auto *editor = dialog->findChild<VLDescriptorEditor *>();
        QVERIFY(editor);
        VLDescriptorForm *form = editor->form();
        const VLFieldDescriptors &fields = form->fields();
        QTRY_VERIFY(form->isVisible() && form->input(fields.last().key)->mapTo(form, QPoint(0, 0)).y() > 0);
        int lines = 0;
        for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
            if (fields.at(i).place != VLFieldDescriptor::Place::Left
                || fields.at(i + 1).place != VLFieldDescriptor::Place::Right)
                continue;
            const auto boxOf = [form](const VLFieldDescriptor &field) {
                const QWidget *input = form->input(field.key);
                return QRect(input->mapTo(form, QPoint(0, 0)), input->size());
            };
            const QRect left = boxOf(fields.at(i));
            const QRect right = boxOf(fields.at(i + 1));
            QVERIFY2(left.top() == right.top() && left.height() == right.height()
                         && std::abs(left.width() - right.width()) <= 1,
                     qPrintable(QStringLiteral("\"%1\" at %2, %3x%4; \"%5\" at %6, %7x%8")
                                    .arg(fields.at(i).label)
                                    .arg(left.top())
                                    .arg(left.width())
                                    .arg(left.height())
                                    .arg(fields.at(i + 1).label)
                                    .arg(right.top())
                                    .arg(right.width())
                                    .arg(right.height())));
            ++lines;
        }
        QVERIFY(lines > 0);
    }

    // Personal Detail's three gender options stand in one row at the desktop's window sizes, in
    // each language, each text whole on one line, within the dialog. The texts are the language's
    // own (German marks each translated key with "_DE_"): the options, which are no keys, show as
    // written, and the dialog's button shows the language's "Save".
    void theGenderOptionsStayInOneRow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("language");
        for (const QSize size : {QSize(960, 500), QSize(960, 1040), QSize(1024, 768), QSize(1280, 800)}) {
            for (const char *language : {"en_US", "de_DE"})
                QTest::addRow("%dx%d %s", size.width(), size.height(), language) << size << QString::fromLatin1(language);
        }
    }
    void theGenderOptionsStayInOneRow()
    {
        QFETCH(QSize, window);
        QFETCH(QString, language);
        m_world = std::make_unique<World>();
        VLThemeController *theme = VLRegistry::instance().find<VLThemeController>();
        vlWaitFor(theme->setLocale(language));
        const auto english = qScopeGuard([theme] { vlWaitFor(theme->setLocale(QStringLiteral("en_US"))); });
        world().app()->resize(window);
        VLEmployeeEditForm *hub = openHub(world().anna());
        QVERIFY(hub);
        QWidget *dialog = openSection(hub, QStringLiteral("personal"));
        QVERIFY(dialog);
        QList<VLRadioButton *> options;
        for (int i = 0; i < 3; ++i)
            options << dialog->findChild<VLRadioButton *>(QStringLiteral("vlRadio_gender_%1").arg(i));
        QVERIFY(!options.contains(nullptr));
        QWidget *row = options.first()->parentWidget();
        QTRY_VERIFY(row->isVisible() && row->width() > 0 && options.last()->isVisible());
        QVERIFY(vlWaitForDialogsOpened());
        const QHash<QString, QString> *table = VLTranslation::table(language);
        QVERIFY(table);
        const auto inLanguage = [table](const QString &text) { return table->value(text, text); };
        QCOMPARE(dialog->findChild<VLDescriptorEditor *>()->button()->shownText(), inLanguage(QStringLiteral("Save")));
        QCOMPARE(inLanguage(QStringLiteral("Save")),
                 language == QLatin1String("de_DE") ? QStringLiteral("_DE_Save") : QStringLiteral("Save"));
        QStringList written;
        for (const VLFieldDescriptor &field : VLEmpSections::byId(QStringLiteral("personal"))->fields) {
            if (field.key == QLatin1String("gender"))
                written = field.options;
        }
        QCOMPARE(written.size(), options.size());
        for (qsizetype i = 0; i < options.size(); ++i)
            QCOMPARE(options.at(i)->label()->text(), inLanguage(written.at(i)));
        const auto shown = [&] {
            QStringList out;
            for (VLRadioButton *option : std::as_const(options))
                out << QStringLiteral("\"%1\" at %2,%3 %4x%5")
                           .arg(option->label()->text()).arg(option->x()).arg(option->y()).arg(option->width()).arg(option->height());
            return QStringLiteral("in a row %1 wide: %2").arg(row->width()).arg(out.join(QStringLiteral(", ")));
        };
        // One row: each option lies level with the others, side by side, within the row.
        for (qsizetype i = 0; i < options.size(); ++i) {
            const QRect place = options.at(i)->geometry();
            QVERIFY2(row->rect().contains(place), qPrintable(shown()));
            QVERIFY2(std::abs(place.center().y() - options.first()->geometry().center().y()) <= 1, qPrintable(shown()));
            if (i > 0)
                QVERIFY2(place.left() > options.at(i - 1)->geometry().right(), qPrintable(shown()));
            const QLabel *label = options.at(i)->label();
            const QFontMetrics metrics(label->font());
            QVERIFY2(label->contentsRect().width() >= metrics.horizontalAdvance(label->text())
                         && label->height() < 2 * metrics.lineSpacing(),
                     qPrintable(QStringLiteral("\"%1\" is %2x%3: ").arg(label->text()).arg(label->width()).arg(label->height())
                                + shown()));
        }
        const QStringList faults = VLLayoutChecks::faults(row);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        VLScreenshot::save(world().app(), QStringLiteral("personal_gender_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    void changingOneFieldOfEachKind_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("userKey");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << "personal" << "personal" << "name" << "Zoe Berger";
        QTest::newRow("masked text") << "information" << "information" << "password" << "n3w secret";
        QTest::newRow("drop-down") << "living" << "living" << "permittion" << "2";
        QTest::newRow("date") << "company" << "company_infos" << "joining" << "2021-06-01T00:00:00.000";
        QTest::newRow("radio") << "personal" << "personal" << "gender" << QStringLiteral("I don\u2019t want to specify");
        QTest::newRow("colour") << "information" << "information" << "color" << "800000ff";
        QTest::newRow("emptied text") << "bank" << "bank" << "name" << "";
    }

    void changingOneFieldOfEachKind()
    {
        QFETCH(QString, section);
        QFETCH(QString, userKey);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        m_world = std::make_unique<World>();
        VLEmployeeEditForm *hub = openHub(world().anna());
        QVERIFY(hub);
        QWidget *dialog = openSection(hub, section);
        QVERIFY(dialog);
        auto *editor = dialog->findChild<VLDescriptorEditor *>();
        QVERIFY(editor);
        QWidget *input = editor->form()->input(field);
        QVERIFY(input);

        if (auto *text = qobject_cast<VLTextFieldWidget *>(input)) {
            const bool masked = field == QLatin1String("password");
            QCOMPARE(text->lineEdit()->echoMode() == QLineEdit::Password, masked);
            if (expected.isEmpty()) {
                text->lineEdit()->selectAll();
                QVERIFY(vlWaitForShown(text->lineEdit()));
                QTest::keyClick(text->lineEdit(), Qt::Key_Backspace);
            } else {
                typeInto(text, expected);
            }
        } else if (auto *choice = qobject_cast<VLDropDownWidget *>(input)) {
            choice->setCurrentIndex(1);
            emit choice->activated(1);
            QVERIFY(!choice->showsHint());
        } else if (auto *date = qobject_cast<VLDatePickerFieldWidget *>(input)) {
            VLDialog::armNextAnswer(QDate(2021, 6, 1));
            QVERIFY(vlClick(date));
            QTRY_COMPARE(date->shownText(), QStringLiteral("01.06.2021"));
        } else if (auto *colour = qobject_cast<VLColorInput *>(input)) {
            VLDialog::armNextAnswer(QVariant(), [](QWidget *panel) {
                panel->findChild<VLColorPicker *>(QStringLiteral("vlColorPicker"))->setCurrentColor(QColor(0, 0, 255, 128));
            });
            QVERIFY(vlClick(colour));
            QTRY_COMPARE(colour->colorText(), std::optional<QString>(expected));
        } else {
            auto *mark = editor->findChild<VLRadioButton *>(QStringLiteral("vlRadio_gender_2"));
            QVERIFY(mark);
            QVERIFY(!mark->value()); // "Divers" ticks nothing
            QVERIFY(vlClick(mark->box()));
            QVERIFY(mark->value());
        }
        QCOMPARE(editor->form()->textOf(field), std::optional<QString>(expected));

        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE(ended.count(), 1);
        Json want = hrFixture()[userKey.toStdString()];
        want[field.toStdString()] = expected.toStdString();
        QCOMPARE(plain(world().serverPart(world().anna(), userKey.toStdString().c_str())), want);
    }

    // A save without the edit flag (and, the second time, without a connection, where the hub's
    // record comes from the shown list) changes nothing anywhere and keeps what was typed.
    void aRefusedSaveChangesNothing_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("online") << true;
        QTest::newRow("without a connection") << false;
    }

    void aRefusedSaveChangesNothing()
    {
        QFETCH(bool, connected);
        m_world = std::make_unique<World>(kMia);
        world().context->connected = connected;
        const Json rowBefore = world().serverRow(world().anna());
        const VLUserModel shownBefore = *world().users->findShown(world().anna());
        VLEmployeeEditForm *hub = openHub(world().anna());
        QVERIFY(hub);
        QWidget *dialog = openSection(hub, QStringLiteral("living"));
        auto *editor = dialog->findChild<VLDescriptorEditor *>();
        auto *street = qobject_cast<VLTextFieldWidget *>(editor->form()->input(QStringLiteral("street")));
        const int reads = requestsOf(QStringLiteral("query getUser"));
        typeInto(street, QStringLiteral("Refused Road"));
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE(notPermitted(), 1);
        QTRY_VERIFY(!editor->button()->isBusy());
        // The editor stays with what was typed.
        QCOMPARE(VLDialog::openCount(), 2);
        QCOMPARE(street->text(), QStringLiteral("Refused Road"));
        QCOMPARE(world().serverRow(world().anna()), rowBefore);
        QCOMPARE(*world().users->findShown(world().anna()), shownBefore);
        QVERIFY(!VLUserLocalDBRepository().read(world().anna()));
        QCOMPARE(requestsOf(QStringLiteral("mutation editUser")), 0);

        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QVERIFY(vlClick(closeButtonOf(dialog)));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(hub->user()->living, shownBefore.living);
        QCOMPARE(*world().users->findShown(world().anna()), shownBefore);
        // Nothing happened, so nothing is read back, neither as the refusal is told nor as the
        // editor is left.
        QCOMPARE(requestsOf(QStringLiteral("query getUser")), reads);
    }

    void aFailedSaveSaysSoAndKeepsWhatWasTyped()
    {
        m_world = std::make_unique<World>();
        const Json rowBefore = world().serverRow(world().anna());
        VLEmployeeEditForm *hub = openHub(world().anna());
        QWidget *dialog = openSection(hub, QStringLiteral("bank"));
        auto *editor = dialog->findChild<VLDescriptorEditor *>();
        auto *iban = qobject_cast<VLTextFieldWidget *>(editor->form()->input(QStringLiteral("iban")));
        typeInto(iban, QStringLiteral("CH56 0483 5012 3456 7800 9"));
        VLTestFault fault;
        fault.status = 500;
        sectionsBackend().injectFault(QStringLiteral("graphql"), 1, fault);
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE(world().messages->messages().size(), 1);
        QCOMPARE(world().messages->messages().first().first, QStringLiteral("Oops"));
        QTRY_VERIFY(!editor->button()->isBusy());
        QCOMPARE(VLDialog::openCount(), 2);
        QCOMPARE(iban->text(), QStringLiteral("CH56 0483 5012 3456 7800 9"));
        QVERIFY(editor->isEnabled() && editor->form()->isEnabled());
        QCOMPARE(world().serverRow(world().anna()), rowBefore);

        // A second try goes through.
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(world().serverPart(world().anna(), "bank")["iban"], "CH56 0483 5012 3456 7800 9");
        QCOMPARE(hub->user()->bank.iban, std::optional<QString>(QStringLiteral("CH56 0483 5012 3456 7800 9")));
    }

    // A save whose answer is lost landed all the same: the editor closes, nothing is said, and
    // the hub shows what was typed. When the read-back and the reload go unanswered too, the
    // editor says the outcome is not yet known and keeps what was typed; closed, it leaves the hub
    // with the user as it was, and the hub holds what the server holds once it answers again, so
    // the next section starts from that.
    void aSaveWhoseAnswerIsLostLanded_data()
    {
        QTest::addColumn<bool>("readsAnswered");
        QTest::newRow("answer lost") << true;
        QTest::newRow("answer lost, reads unanswered") << false;
    }

    void aSaveWhoseAnswerIsLostLanded()
    {
        QFETCH(bool, readsAnswered);
        m_world = std::make_unique<World>();
        VLEmployeeEditForm *hub = openHub(world().anna());
        QWidget *dialog = openSection(hub, QStringLiteral("bank"));
        auto *editor = dialog->findChild<VLDescriptorEditor *>();
        auto *iban = qobject_cast<VLTextFieldWidget *>(editor->form()->input(QStringLiteral("iban")));
        const std::optional<QString> before = hub->user()->bank.iban;
        const QString typed = QStringLiteral("CH56 0483 5012 3456 7800 9");
        typeInto(iban, typed);
        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        dropAnswer.operationName = QStringLiteral("editUser");
        sectionsBackend().injectFault(QStringLiteral("graphql"), 1, dropAnswer);
        if (!readsAnswered) {
            VLTestFault unanswered;
            unanswered.drop = true;
            unanswered.operationName = QStringLiteral("getUser");
            sectionsBackend().injectFault(QStringLiteral("graphql"), 1000, unanswered);
        }
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QVERIFY(vlClick(editor->button()));
        if (!readsAnswered) {
            QTRY_COMPARE(world().messages->messages().size(), 1);
            QCOMPARE(world().messages->messages().first().second, VLSharedTexts::saveUnknown());
            QTRY_VERIFY(!editor->button()->isBusy());
            QCOMPARE(VLDialog::openCount(), 2);
            QCOMPARE(iban->text(), typed);
            QVERIFY(vlClick(closeButtonOf(dialog)));
        }
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(world().serverPart(world().anna(), "bank")["iban"], typed.toStdString());
        if (readsAnswered) {
            QVERIFY(world().messages->messages().isEmpty());
        } else {
            QCOMPARE(hub->user()->bank.iban, before);
            sectionsBackend().clearFaults();
        }
        QTRY_COMPARE_WITH_TIMEOUT(hub->user()->bank.iban, std::optional<QString>(typed), 20000);
    }

    void anOpenEditorFollowsASettledSave_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("savedBeforeItSettled");
        QTest::addColumn<bool>("bicTyped");
        for (const bool desktop : {true, false}) {
            const char *form = desktop ? "desktop" : "phone";
            for (const char *section : {"bank", "children"}) {
                QTest::addRow("%s, %s, saved unchanged", form, section) << desktop << QString(section) << false << false;
                QTest::addRow("%s, %s, saved before it settled", form, section)
                    << desktop << QString(section) << true << false;
            }
            QTest::addRow("%s, bank, BIC typed", form) << desktop << QStringLiteral("bank") << false << true;
        }
    }

    // A section editor open while a save of its user made elsewhere has an unknown outcome (its
    // answer lost, its read-back unanswered), that save giving a new IBAN, a new section password
    // and a third child: once the server answers, the editor shows its part as stored where the
    // person has not changed it (the bank editor the IBAN, the children editor all three
    // children), and a save from it keeps every stored change, pressed after the follow-up
    // settled or before (then the save's look-up settles it, the editor shows the stored part
    // while its write is on its way, and the save merges); a BIC typed meanwhile is saved.
    void anOpenEditorFollowsASettledSave()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, section);
        QFETCH(bool, savedBeforeItSettled);
        QFETCH(bool, bicTyped);
        m_world = std::make_unique<World>(kCompany, desktop);
        const QString iban = QStringLiteral("CH56 0483 5012 3456 7800 9");
        const QString bic = QStringLiteral("UBSWCHZH80A");
        VLEmployeeEditForm *hub = openHubIn(desktop);
        QVERIFY(hub);
        VLSavingEditor *editor = openEditorIn(hub, desktop, section);
        QVERIFY(editor);
        auto *record = qobject_cast<VLDescriptorEditor *>(editor);
        auto *children = qobject_cast<VLEmpChildrenEditor *>(editor);
        QVERIFY(section == QLatin1String("bank") ? bool(record) : bool(children));
        // What the editor shows of the part the save elsewhere changes.
        const auto shown = [record, children] {
            QStringList texts;
            if (record)
                texts << qobject_cast<VLTextFieldWidget *>(record->form()->input(QStringLiteral("iban")))->text();
            return children ? childNames(children) : texts;
        };
        const auto shownOf = [record](const VLUserModel &user) {
            QStringList texts;
            if (record)
                texts << user.bank.iban.value_or(QString());
            else
                for (const ChildrenModel &child : user.children)
                    texts << child.name.value_or(QString());
            return texts;
        };
        const QStringList before = shown();
        QCOMPARE(before, shownOf(world().serverUser(world().anna())));

        VLUserModel elsewhere = world().serverUser(world().anna());
        elsewhere.bank.iban = iban;
        elsewhere.information.password = QStringLiteral("Section.77");
        ChildrenModel third;
        third.name = QStringLiteral("Noah");
        elsewhere.children.push_back(third);
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editUser"), QStringLiteral("getUser"));
        QCOMPARE(vlWaitFor(world().users->editUser(elsewhere)), VLWriteOutcome::Unknown);
        QCOMPARE(shown(), before);
        if (bicTyped)
            typeInto(qobject_cast<VLTextFieldWidget *>(record->form()->input(QStringLiteral("bic"))), bic);
        sectionsBackend().clearFaults();
        if (!savedBeforeItSettled)
            QTRY_COMPARE_WITH_TIMEOUT(shown(), shownOf(elsewhere), 20000);
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        // Before it settled: the follow-up still runs as Save is pressed, and the editor shows
        // what it showed. The save's look-up settles it: the editor then shows what the server
        // holds while its own write is on its way (held here until that is seen).
        if (savedBeforeItSettled) {
            QVERIFY(world().users->hasPendingFollowUps());
            QCOMPARE(shown(), before);
            VLTestFault held;
            held.hold = true;
            held.operationName = QStringLiteral("editUser");
            sectionsBackend().injectFault(QStringLiteral("graphql"), 1, held);
        }
        QVERIFY(vlClick(record ? record->button() : children->saveButton()));
        if (savedBeforeItSettled) {
            QTRY_COMPARE_WITH_TIMEOUT(sectionsBackend().heldCount(), 1, 20000);
            QTRY_COMPARE(shown(), shownOf(elsewhere));
            QCOMPARE(ended.count(), 0);
            QCOMPARE(sectionsBackend().releaseHeld(), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);

        const VLUserModel saved = world().serverUser(world().anna());
        QCOMPARE(saved.bank.iban, std::optional<QString>(iban));
        QCOMPARE(saved.information.password, std::optional<QString>(QStringLiteral("Section.77")));
        QCOMPARE(saved.bank.bic, bicTyped ? std::optional<QString>(bic) : elsewhere.bank.bic);
        QCOMPARE(saved.children.size(), std::size_t(3));
        QVERIFY(saved.children == elsewhere.children);
        QVERIFY(!world().users->hasPendingFollowUps());
    }

    void theChildrenEditorFollowsItsOwnSettledSave_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("reopened");
        for (const bool desktop : {true, false}) {
            const char *form = desktop ? "desktop" : "phone";
            QTest::addRow("%s, left open", form) << desktop << false;
            QTest::addRow("%s, opened again", form) << desktop << true;
        }
    }

    // The children editor's own save of a name has an unknown outcome (its answer lost, its
    // read-back unanswered); it landed, and another device then renames that child again and adds
    // a third. The editor is left open (what it typed went with its save, so the server's later
    // name shows), or left and opened again before the server answers: opened again, it starts
    // from the hub's copy from before that save (Tim, not Timo), and the person changes Lea's
    // allowance in it. Once the server answers, the editor shows the three children as stored,
    // with the allowance typed since, and a Save without a further change keeps them.
    void theChildrenEditorFollowsItsOwnSettledSave()
    {
        QFETCH(bool, desktop);
        QFETCH(bool, reopened);
        m_world = std::make_unique<World>(kCompany, desktop);
        VLEmployeeEditForm *hub = openHubIn(desktop);
        QVERIFY(hub);
        auto *editor = qobject_cast<VLEmpChildrenEditor *>(openEditorIn(hub, desktop, QStringLiteral("children")));
        QVERIFY(editor);
        QCOMPARE(childNames(editor), (QStringList{"Lea", "Tim"}));
        typeInto(qobject_cast<VLTextFieldWidget *>(editor->entries().at(1)->form()->input(QStringLiteral("name"))),
                 QStringLiteral("Timo"));
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editUser"), QStringLiteral("getUser"));
        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE(world().messages->messages().size(), 1);
        QCOMPARE(world().messages->messages().first().second, VLSharedTexts::saveUnknown());
        QTRY_VERIFY(!editor->saveButton()->isBusy());
        QCOMPARE(childNames(editor), (QStringList{"Lea", "Timo"}));
        QVERIFY(world().users->hasPendingFollowUps());
        Json stored = world().serverPart(world().anna(), "children");
        QCOMPARE(stored.size(), std::size_t(2));
        QCOMPARE(stored[1]["name"], "Timo");

        // Another device renames the child just saved and adds one, on what landed.
        stored[1]["name"] = "Tommy";
        stored.push_back(Json::parse(R"({"name": "Noah", "birth": null, "allowance": null})"));
        world().setServerColumns(world().anna(), {{"children", VLJsonCodec::compact(stored)},
                                                  {"synchronized_in", VLTimestamp::now().toString().toStdString()}});
        if (reopened) {
            QVERIFY(leaveEditor(desktop));
            QTRY_COMPARE(ended.count(), 1);
            editor = qobject_cast<VLEmpChildrenEditor *>(openEditorIn(hub, desktop, QStringLiteral("children")));
            QVERIFY(editor);
            QCOMPARE(childNames(editor), (QStringList{"Lea", "Tim"}));
            QVERIFY(world().users->hasPendingFollowUps());
            typeInto(qobject_cast<VLTextFieldWidget *>(editor->entries().at(0)->form()->input(QStringLiteral("allowance"))),
                     QStringLiteral("300"));
            stored[0]["allowance"] = "300";
        }
        sectionsBackend().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(childNames(editor), (QStringList{"Lea", "Tommy", "Noah"}), 20000);
        QVERIFY(!world().users->hasPendingFollowUps());
        QCOMPARE(editor->children()[0]["allowance"], stored[0]["allowance"]);

        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), reopened ? 2 : 1, 20000);
        QCOMPARE(world().serverPart(world().anna(), "children"), stored);
        QCOMPARE(world().messages->messages().size(), 1);
    }

    void typingAfterItsOwnUnknownSaveKeepsTheServersChildren_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("phone or tablet page") << false;
    }

    // The children editor's own save of a changed allowance has an unknown outcome (its answer
    // and its read-back lost); it landed, and another device then adds a third child. The person
    // types into Tim's name before the server answers. Once it answers, the editor shows the
    // server's third child beside what was typed, and Save keeps all three: the typing wins only
    // for the field typed.
    void typingAfterItsOwnUnknownSaveKeepsTheServersChildren()
    {
        QFETCH(bool, desktop);
        m_world = std::make_unique<World>(kCompany, desktop);
        VLEmployeeEditForm *hub = openHubIn(desktop);
        QVERIFY(hub);
        auto *editor = qobject_cast<VLEmpChildrenEditor *>(openEditorIn(hub, desktop, QStringLiteral("children")));
        QVERIFY(editor);
        QCOMPARE(childNames(editor), (QStringList{"Lea", "Tim"}));
        const auto input = [&editor](int child, const char *key) {
            return qobject_cast<VLTextFieldWidget *>(editor->entries().at(child)->form()->input(QString::fromLatin1(key)));
        };
        typeInto(input(0, "allowance"), QStringLiteral("250"));
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editUser"), QStringLiteral("getUser"));
        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE(world().messages->messages().size(), 1);
        QCOMPARE(world().messages->messages().first().second, VLSharedTexts::saveUnknown());
        QTRY_VERIFY(!editor->saveButton()->isBusy());
        Json stored = world().serverPart(world().anna(), "children");
        QCOMPARE(stored.size(), std::size_t(2));
        QCOMPARE(stored[0]["allowance"], "250");

        // Another device adds a child to what landed; the person types meanwhile.
        stored.push_back(Json::parse(R"({"name": "Noah", "birth": null, "allowance": "100"})"));
        world().setServerColumns(world().anna(), {{"children", VLJsonCodec::compact(stored)},
                                                  {"synchronized_in", VLTimestamp::now().toString().toStdString()}});
        typeInto(input(1, "name"), QStringLiteral("Timo"));
        sectionsBackend().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(childNames(editor), (QStringList{"Lea", "Timo", "Noah"}), 20000);
        QVERIFY(!world().users->hasPendingFollowUps());
        QCOMPARE(input(0, "allowance")->text(), QStringLiteral("250"));

        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        const Json saved = world().serverPart(world().anna(), "children");
        QCOMPARE(saved.size(), std::size_t(3));
        stored[1]["name"] = "Timo";
        QCOMPARE(saved, stored);
        QCOMPARE(world().messages->messages().size(), 1);
    }

    void closingAnEditorSavesNothing()
    {
        m_world = std::make_unique<World>();
        VLEmployeeEditForm *hub = openHub(world().anna());
        const VLUserModel before = *hub->user();
        sectionsBackend().clearLogs();
        QWidget *dialog = openSection(hub, QStringLiteral("personal"));
        typeInto(qobject_cast<VLTextFieldWidget *>(dialog->findChild<VLDescriptorEditor *>()->form()->input(QStringLiteral("phone"))),
                 QStringLiteral("+41 44 000 00 00"));
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QVERIFY(vlClick(closeButtonOf(dialog)));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(*hub->user(), before);
        QCOMPARE(requestsOf(QStringLiteral("mutation editUser")), 0);
        QCOMPARE(requestsOf(QStringLiteral("query getUser")), 0);
    }

    // The desktop profile shows the record as stored once a section is saved from the hub it
    // opened: the changed gender, and under "Last Login" the new last-change stamp.
    void theProfileShowsTheUserAsStoredAfterAHubSave()
    {
        m_world = std::make_unique<World>();
        auto opened = VLNavigator::instance().toNamed(QStringLiteral("/employees_management/profile"),
                                                      {{QStringLiteral("user_uuid"), world().anna()}});
        auto *page = qobject_cast<VLEmployeeProfileScreen *>(VLNavigator::instance().currentPage());
        QVERIFY(page);
        QTRY_COMPARE(page->loadView()->state(), VLRecordLoadView::State::Loaded);
        const auto shown = [page] {
            QStringList values;
            for (VLEditableFieldWidget *row : page->rows())
                values << row->value();
            return values;
        };
        const VLUserModel before = world().serverUser(world().anna());
        QCOMPARE(shown().value(1), QStringLiteral("Divers"));
        QCOMPARE(shown().value(5), VLFormatDate::formatDateWithHours(before.synchronized_in));

        QVERIFY(vlClick(page->findChild<QWidget *>(QStringLiteral("vlEmployeeProfileEdit"))));
        QTRY_VERIFY(qobject_cast<VLEmployeeEditDialog *>(VLDialog::topContent()));
        VLEmployeeEditForm *hub = static_cast<VLEmployeeEditDialog *>(VLDialog::topContent())->form();
        QTRY_VERIFY_WITH_TIMEOUT(hub->user(), 10000);
        QWidget *dialog = openSection(hub, QStringLiteral("personal"));
        QVERIFY(dialog);
        auto *mark = dialog->findChild<VLRadioButton *>(QStringLiteral("vlRadio_gender_2"));
        QVERIFY(mark);
        QVERIFY(vlClick(mark->box()));
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QVERIFY(vlClick(dialog->findChild<VLDescriptorEditor *>()->button()));
        QTRY_COMPARE(ended.count(), 1);

        const VLUserModel stored = world().serverUser(world().anna());
        QVERIFY(stored.synchronized_in != before.synchronized_in);
        QTRY_COMPARE(shown().value(1), QStringLiteral("I don\u2019t want to specify"));
        QCOMPARE(shown().value(5), VLFormatDate::formatDateWithHours(stored.synchronized_in));
        QCOMPARE(page->header()->title(), stored.name);
    }

    // ---- children and documents -------------------------------------------------------------

    void childrenAreAddedEditedAndRemoved()
    {
        m_world = std::make_unique<World>();
        VLEmployeeEditForm *hub = openHub(world().anna());
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);

        // Add a third child and name it.
        QWidget *dialog = openSection(hub, QStringLiteral("children"));
        QCOMPARE(dialog->objectName(), QStringLiteral("VLEmpEditChildrensDialog"));
        auto *editor = dialog->findChild<VLEmpChildrenEditor *>();
        QCOMPARE(editor->entries().size(), 2);
        QVERIFY(editor->entries().at(0)->header());
        QVERIFY(!editor->entries().at(1)->header());
        QVERIFY(vlClick(editor->findChild<QWidget *>(QStringLiteral("vlChildrenAdd"))));
        QTRY_COMPARE(editor->entries().size(), 3);
        typeInto(qobject_cast<VLTextFieldWidget *>(editor->entries().at(2)->form()->input(QStringLiteral("name"))),
                 QStringLiteral("Noah"));
        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE(ended.count(), 1);
        Json want = hrFixture()["children"];
        want.push_back(Json::parse(R"({"name": "Noah", "birth": null, "allowance": null})"));
        QCOMPARE(world().serverPart(world().anna(), "children"), want);

        // Edit the second child's allowance and birthday.
        dialog = openSection(hub, QStringLiteral("children"));
        editor = dialog->findChild<VLEmpChildrenEditor *>();
        QCOMPARE(editor->entries().size(), 3);
        typeInto(qobject_cast<VLTextFieldWidget *>(editor->entries().at(1)->form()->input(QStringLiteral("allowance"))),
                 QStringLiteral("150"));
        VLDialog::armNextAnswer(QDate(2018, 7, 9));
        QVERIFY(vlClick(editor->entries().at(1)->form()->input(QStringLiteral("birth"))));
        QTRY_VERIFY(editor->entries().at(1)->form()->textOf(QStringLiteral("birth")).has_value());
        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE(ended.count(), 2);
        want[1] = Json::parse(R"({"name": "Tim", "birth": "2018-07-09T00:00:00.000", "allowance": "150"})");
        QCOMPARE(world().serverPart(world().anna(), "children"), want);

        // Remove the first: the others move up with their values, the new first has the header.
        dialog = openSection(hub, QStringLiteral("children"));
        editor = dialog->findChild<VLEmpChildrenEditor *>();
        QVERIFY(vlClick(editor->findChild<QWidget *>(QStringLiteral("vlChildrenRemove"))));
        QTRY_COMPARE(editor->entries().size(), 2);
        QVERIFY(editor->entries().at(0)->header());
        QCOMPARE(editor->entries().at(0)->form()->textOf(QStringLiteral("name")), std::optional<QString>(QStringLiteral("Tim")));
        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE(ended.count(), 3);
        want.erase(want.begin());
        QCOMPARE(world().serverPart(world().anna(), "children"), want);
    }

    void anEmployeeWithoutChildrenStartsWithOneEmptyEntry()
    {
        m_world = std::make_unique<World>();
        VLEmployeeEditForm *hub = openHub(world().jonas());
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QWidget *dialog = openSection(hub, QStringLiteral("children"));
        auto *editor = dialog->findChild<VLEmpChildrenEditor *>();
        QCOMPARE(editor->entries().size(), 1);
        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(world().serverPart(world().jonas(), "children"),
                 Json::parse(R"([{"name": null, "birth": null, "allowance": null}])"));

        // Removing the only entry leaves an empty editor, whose save stores no child.
        dialog = openSection(hub, QStringLiteral("children"));
        editor = dialog->findChild<VLEmpChildrenEditor *>();
        QVERIFY(vlClick(editor->findChild<QWidget *>(QStringLiteral("vlChildrenRemove"))));
        QTRY_COMPARE(editor->entries().size(), 0);
        QVERIFY(!editor->findChild<QWidget *>(QStringLiteral("vlChildrenAdd")) ||
                !editor->findChild<QWidget *>(QStringLiteral("vlChildrenAdd"))->isVisible());
        QVERIFY(vlClick(editor->saveButton()));
        QTRY_COMPARE(ended.count(), 2);
        QCOMPARE(world().serverPart(world().jonas(), "children"), Json::array());
    }

    void documentsAreShownAndNothingComesBack()
    {
        m_world = std::make_unique<World>();
        VLEmployeeEditForm *hub = openHub(world().anna());
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QWidget *dialog = openSection(hub, QStringLiteral("document"));
        QCOMPARE(dialog->objectName(), QStringLiteral("VLEmpEditDocumentsDialog"));
        auto *view = dialog->findChild<VLEmpDocumentsView *>();
        QCOMPARE(view->headings().size(), 2);
        QCOMPARE(view->headings().at(0)->text(), QStringLiteral("Upload Passport"));
        QCOMPARE(view->boxes().at(0)->text(), QStringLiteral("Upload File"));
        QCOMPARE(view->headings().at(1)->text(), QStringLiteral("Upload Contract"));
        QCOMPARE(view->boxes().at(1)->text(), QStringLiteral("View File"));
        sectionsBackend().clearLogs();
        // Nothing reacts to a tap.
        QVERIFY(vlWaitForShown(view->boxes().at(1)));
        QTest::mouseClick(view->boxes().at(1), Qt::LeftButton);
        QTest::mouseClick(view->headings().at(0), Qt::LeftButton);
        QCOMPARE(VLDialog::openCount(), 2);
        QVERIFY(vlClick(closeButtonOf(dialog)));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(requestsOf(QStringLiteral("mutation editUser")), 0);
        QCOMPARE(requestsOf(QStringLiteral("query getUser")), 0);

        // An employee without documents sees the one default slot, which is never stored; a title
        // that is missing shows "-".
        VLEmpDocumentsView empty(Json::array());
        QCOMPARE(empty.headings().size(), 1);
        QCOMPARE(empty.headings().at(0)->text(), QStringLiteral("Upload Photo"));
        QCOMPARE(empty.boxes().at(0)->text(), QStringLiteral("Upload File"));
        QVERIFY(VLJsonCodec::toQString(empty.documents()[0]["uuid"]).startsWith(QStringLiteral("doc_")));
        VLEmpDocumentsView untitled(Json::parse(R"([{"title": null, "url": null, "uuid": "doc_9"}])"));
        QCOMPARE(untitled.headings().at(0)->text(), QStringLiteral("Upload -"));
        QVERIFY(world().serverPart(world().jonas(), "document").empty());
    }

    // ---- the cycle ----------------------------------------------------------------------------

    // While a cycle's reload is held up by the server, the cards stay disabled, so no second save
    // can start from the record the reload is about to replace; once it is back, the next save
    // carries the first one's change.
    void aSaveNeverStartsFromARecordBeingReloaded()
    {
        m_world = std::make_unique<World>();
        VLEmployeeEditForm *hub = openHub(world().anna());
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QWidget *dialog = openSection(hub, QStringLiteral("living"));
        auto *editor = dialog->findChild<VLDescriptorEditor *>();
        typeInto(qobject_cast<VLTextFieldWidget *>(editor->form()->input(QStringLiteral("street"))),
                 QStringLiteral("First Street"));
        // The server is slow to answer the save's requests and the reload after them.
        sectionsBackend().clearLogs();
        VLTestFault slow;
        slow.delayMs = 1000;
        sectionsBackend().injectFault(QStringLiteral("graphql"), 3, slow);
        QVERIFY(vlClick(editor->button()));
        // Once the reload is at the server, its answer cannot have been read yet: the event loop
        // has not run since the check.
        QTRY_COMPARE(requestsOf(QStringLiteral("query getUser")), 1);
        QCOMPARE(VLDialog::openCount(), 1);
        QVERIFY(hub->isBusy());
        auto *bank = hub->findChild<VLCardTitleArrowWidget *>(QStringLiteral("vlEmployeeSectionCard_bank"));
        QVERIFY(!bank->isEnabled());
        // A tap would open the editor at once; a disabled card takes none.
        QVERIFY(vlWaitForShown(bank));
        QTest::mouseClick(bank, Qt::LeftButton);
        QCOMPARE(VLDialog::openCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
        QCOMPARE(hub->user()->living.street, std::optional<QString>(QStringLiteral("First Street")));
        QVERIFY(bank->isEnabled());

        dialog = openSection(hub, QStringLiteral("bank"));
        editor = dialog->findChild<VLDescriptorEditor *>();
        typeInto(qobject_cast<VLTextFieldWidget *>(editor->form()->input(QStringLiteral("bic"))), QStringLiteral("ZKBKCHZZ"));
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE(ended.count(), 2);
        QCOMPARE(world().serverPart(world().anna(), "living")["street"], "First Street");
        QCOMPARE(world().serverPart(world().anna(), "bank")["bic"], "ZKBKCHZZ");
    }

    // A reload that comes back after a newer one has been shown is dropped: the older record is
    // neither shown nor the base of the next save.
    void aReloadOvertakenByANewerOneIsDropped()
    {
        m_world = std::make_unique<World>();
        VLEmployeeEditForm *hub = openHub(world().anna());
        // The old answer, held up by the server.
        Json stale = world().serverRow(world().anna());
        VLTestFault late;
        late.delayMs = 1500;
        late.status = 200;
        late.body = QByteArray::fromStdString(Json{{"data", {{"user", Json::array({stale})}}}}.dump());
        sectionsBackend().injectFault(QStringLiteral("graphql"), 1, late);
        QSignalSpy loads(hub, &VLEmployeeEditForm::loadEnded);
        sectionsBackend().clearLogs();
        vlStartDetached(hub->reload(), QStringLiteral("older reload"));
        // The older request is at the server (and held there) before the newer one starts.
        QTRY_COMPARE(requestsOf(QStringLiteral("query getUser")), 1);
        // Meanwhile the stored record changes and a newer reload shows it.
        world().setServerColumns(world().anna(), {{"name", "Anna B. Keller"}, {"synchronized_in", "2025-01-01T10:00:00.000"}});
        vlWaitFor(hub->reload());
        QCOMPARE(hub->user()->name, QStringLiteral("Anna B. Keller"));
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 2, 10000);
        QCOMPARE(hub->user()->name, QStringLiteral("Anna B. Keller"));

        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);
        QWidget *dialog = openSection(hub, QStringLiteral("bank"));
        QVERIFY(vlClick(dialog->findChild<VLDescriptorEditor *>()->button()));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(world().serverRow(world().anna())["name"], "Anna B. Keller");
    }

    // ---- colours ------------------------------------------------------------------------------

    void colourTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<uint>("argb");
        QTest::addColumn<QString>("written");
        QTest::newRow("fully transparent") << "00000000" << 0x00000000u << "00000000";
        QTest::newRow("half transparent") << "80ff0000" << 0x80FF0000u << "80ff0000";
        QTest::newRow("opaque") << "ff00ff00" << 0xFF00FF00u << "ff00ff00";
        QTest::newRow("six-digit legacy form") << "00ff00" << 0xFF00FF00u << "ff00ff00";
        QTest::newRow("transparent blue keeps its zeros") << "#000000ff" << 0x000000FFu << "000000ff";
    }

    void colourTexts()
    {
        QFETCH(QString, stored);
        QFETCH(uint, argb);
        QFETCH(QString, written);
        const std::optional<QColor> read = VLColorInput::parseColor(stored);
        QVERIFY(read);
        QCOMPARE(read->rgba(), QRgb(argb));
        QCOMPARE(VLColorInput::colorText(*read), written);
        QCOMPARE(VLColorInput::parseColor(VLColorInput::colorText(*read))->rgba(), QRgb(argb));
    }

    // The form writes what the picker chose, as eight digits; a stored text that is no colour
    // shows the empty swatch and stays until a colour is chosen.
    void theColourFieldWritesEightDigits()
    {
        m_world = std::make_unique<World>();
        const VLFieldDescriptors fields{{.key = "color", .label = "Color", .kind = VLFieldDescriptor::Kind::Colour}};
        VLDescriptorForm form(fields, Json{{"color", "not a colour"}, {"other", nullptr}});
        auto *input = qobject_cast<VLColorInput *>(form.input(QStringLiteral("color")));
        QVERIFY(!input->color());
        QCOMPARE(form.values(), (Json{{"color", "not a colour"}, {"other", nullptr}}));
        form.show();
        VLDialog::armNextAnswer(QVariant(), [](QWidget *panel) {
            panel->findChild<VLColorPicker *>(QStringLiteral("vlColorPicker"))->setCurrentColor(QColor(0, 0, 0, 0));
        });
        QVERIFY(vlClick(input));
        QTRY_COMPARE(form.textOf(QStringLiteral("color")), std::optional<QString>(QStringLiteral("00000000")));
        QCOMPARE(input->color()->alpha(), 0);
        QVERIFY(form.values()["other"].is_null());
    }

    // ---- phone and tablet pages ---------------------------------------------------------------

    void thePagesRunTheSameCycle()
    {
        m_world = std::make_unique<World>(kCompany, false);
        VLNavigator &nav = VLNavigator::instance();
        VLEmployeeScreens::start(VLEmployeeScreens::openEditHub(world().anna()), QStringLiteral("hub"));
        QTRY_COMPARE(nav.currentRoute().section(QLatin1Char('?'), 0, 0), QStringLiteral("/employees_management/edit"));
        auto *hubPage = qobject_cast<VLEmployeeEditScreen *>(nav.currentPage());
        QVERIFY(hubPage);
        VLEmployeeEditForm *hub = hubPage->form();
        QTRY_VERIFY(hub->user());
        QSignalSpy ended(hub, &VLEmployeeEditForm::cycleEnded);

        // The additional information travels with its password enciphered.
        QVERIFY(vlClick(hub->findChild<QWidget *>(QStringLiteral("vlEmployeeSectionCard_information"))));
        QTRY_COMPARE(nav.currentPage()->objectName(), QStringLiteral("VLEmpInformationScreen"));
        const Json carried = Json::parse(nav.parameter(QStringLiteral("informations")).value().toStdString());
        QVERIFY(carried["password"].is_string());
        QVERIFY(VLJsonCodec::toQString(carried["password"]) != fixturePassword());
        QCOMPARE(VLPassHash::decrypt(VLJsonCodec::toQString(carried["password"])), std::optional<QString>(fixturePassword()));
        auto *editor = nav.currentPage()->findChild<VLDescriptorEditor *>();
        auto *password = qobject_cast<VLTextFieldWidget *>(editor->form()->input(QStringLiteral("password")));
        QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(password->text(), fixturePassword());
        typeInto(password, QStringLiteral("page secret"));
        QVERIFY(vlClick(editor->button()));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(nav.currentPage(), hubPage);
        QCOMPARE(plain(world().serverPart(world().anna(), "information"))["password"], "page secret");

        // The company page shows the employee's number.
        QVERIFY(vlClick(hub->findChild<QWidget *>(QStringLiteral("vlEmployeeSectionCard_company"))));
        QTRY_COMPARE(nav.currentPage()->objectName(), QStringLiteral("VLEmpEditCompanyScreen"));
        auto *number = nav.currentPage()->findChild<VLCardClipboardWidget *>(QStringLiteral("vlField_employee_id"));
        QCOMPARE(number->value(), std::optional<QString>(VLFormatUUID::formatEmployeeUUID(world().anna())));
        nav.back();
        QTRY_COMPARE(ended.count(), 2);
        QCOMPARE(requestsOf(QStringLiteral("mutation editUser")), 1);
    }

    // A page opened by its route alone hands its map back; one opened without a readable part
    // says it could not be loaded and goes back by itself.
    void aPageClosesWithTheMapOrSaysItCannotLoad_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<bool>("loads");
        QTest::newRow("the part") << R"({"street":"Seestrasse","number":null,"permittion":"B","extra":1})" << true;
        QTest::newRow("no parameter") << QString() << false;
        QTest::newRow("not JSON") << "{street" << false;
        QTest::newRow("not an object") << "[]" << false;
    }

    void aPageClosesWithTheMapOrSaysItCannotLoad()
    {
        QFETCH(QString, param);
        QFETCH(bool, loads);
        m_world = std::make_unique<World>(kCompany, false);
        VLNavigator &nav = VLNavigator::instance();
        VLRouteParams params;
        if (!param.isNull())
            params.insert(QStringLiteral("living"), param);
        auto closed = nav.toNamed(QStringLiteral("/employees_management/edit/living"), params);
        QWidget *page = nav.currentPage();
        QCOMPARE(page->objectName(), QStringLiteral("VLEmpEditLivingScreen"));
        auto *load = page->findChild<VLRecordLoadView *>();
        QCOMPARE(load->state(), loads ? VLRecordLoadView::State::Loaded : VLRecordLoadView::State::Failed);
        if (!loads) {
            QTRY_VERIFY(closed.isReady());
            QVERIFY(!vlWaitFor(std::move(closed)).isValid());
            QCOMPARE(world().messages->messages(),
                     (QList<std::pair<QString, QString>>{{VLSharedTexts::oops(), VLSharedTexts::loadFailed()}}));
            return;
        }
        QVERIFY(vlClick(page->findChild<VLDescriptorEditor *>()->button()));
        const QVariant result = vlWaitFor(std::move(closed));
        // Every key of the record, in its order, absent values as null; nothing else.
        QCOMPARE(Json::parse(result.toString().toStdString()),
                 Json::parse(R"({"street":"Seestrasse","number":null,"code":null,"city":null,"nationality":null,"permittion":"B"})"));
    }
};

static const bool registeredTestEmployeeSections = vlAddTestClass<TestEmployeeSections>();

#include "tst_employee_sections.moc"
