// The customer form in its dialog (desktop) and its page (phone), driven through its widgets
// against the local backend: creating persons and companies with their parts, editing a part,
// the ten part editors, a failed save, a late edit of a removed entry and a customer that cannot
// be loaded.
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/customers/vl_new_customer_controller.h"
#include "navigation/vl_navigator.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/home/customers/widgets/fields_model/vl_customer_part_group_widget.h"
#include "screens/home/customers/widgets/fields_model/vl_customer_part_kinds.h"
#include "screens/home/customers/widgets/vl_add_fields_widget.h"
#include "screens/home/customers/widgets/vl_customer_basic_infos_widget.h"
#include "screens/home/customers/widgets/vl_customer_form.h"
#include "screens/shared/vl_fields_editor.h"
#include "screens/shared/vl_record_load_view.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/buttons/vl_radio_select_widget.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/cards/customers/vl_customer_grid_card_widget.h"
#include "widgets/charts/table_cards/vl_table_customer_card_widget.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_message_dialog_frame.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/buttons/vl_icon_button.h"

#include "vl_customer_screens_fixture.h"
#include "vl_customers_screens_tests.h"
#include "support/vl_shown.h"
#include "support/vl_account_write_table.h"
#include "support/vl_customer_rows.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include "navigation/vl_my_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

using Fixture = VLCustomerScreensFixture;

// An entry of the company's own, its uuid "<company uuid>_<kind>".
template<typename Part>
Part entryOf(const VLCustomerModel &c, const QString &kindId)
{
    // The underscore belongs to the uuid: partEditors compares entries with "cus_parts_" + kind,
    // so a different separator here would break those checks.
    return vl_customer_rows::part<Part>(c, QLatin1Char('_') + kindId);
}

// A company holding one stored entry of the kind `kindId`, its choice (if any) set to `choice`.
VLCustomerModel companyWithPart(const QString &kindId, const QString &choice)
{
    // The uuid, name and text are fixed so that a second call with the same arguments can stand in
    // for the first; partEditors builds the company again after a save and compares the parts of
    // both.
    VLCustomerModel c = Fixture::company(QStringLiteral("cus_parts"), QStringLiteral("Parts AG"));
    // Whatever the fixture put into these three lists is dropped, so that the entry added below is
    // the only one of its kind. partEditors expects exactly one entry in the group it opens.
    c.customer_address.clear();
    c.customer_bank.clear();
    c.customer_contact.clear();
    const QString typed = QStringLiteral("Stored text");
    if (kindId == QLatin1String("address")) {
        // emplace_back returns a reference to the element inside the vector, so the assignments
        // below change the company itself and not a copy.
        VLCustomerAddressModel &a = c.customer_address.emplace_back(entryOf<VLCustomerAddressModel>(c, kindId));
        a.address_type = choice;
        a.additional_address = typed;
    } else if (kindId == QLatin1String("email")) {
        VLCustomerEmailModel &e = c.customer_email.emplace_back(entryOf<VLCustomerEmailModel>(c, kindId));
        e.type = choice;
        e.email = typed;
    } else if (kindId == QLatin1String("phone")) {
        VLCustomerPhoneModel &p = c.customer_phone.emplace_back(entryOf<VLCustomerPhoneModel>(c, kindId));
        p.type = choice;
        p.phone = typed;
    } else if (kindId == QLatin1String("social")) {
        VLCustomerSocialMediaModel &s =
            c.customer_social_media.emplace_back(entryOf<VLCustomerSocialMediaModel>(c, kindId));
        s.type = choice;
        s.name = typed;
    } else if (kindId == QLatin1String("note")) {
        c.customer_note.emplace_back(entryOf<VLCustomerNoteModel>(c, kindId)).note = typed;
    } else if (kindId == QLatin1String("bank")) {
        c.customer_bank.emplace_back(entryOf<VLCustomerBankAccountModel>(c, kindId)).iban = typed;
    } else if (kindId == QLatin1String("contact")) {
        c.customer_contact.emplace_back(entryOf<VLCustomerContactPersonModel>(c, kindId)).title = typed;
    } else if (kindId == QLatin1String("tax")) {
        // Tax, XBill and conditions are optionals instead of lists. The entry has to be assigned
        // first, because the arrow access on the next line needs a value to be present.
        c.customer_tax = entryOf<VLCustomerTaxInformationModel>(c, kindId);
        c.customer_tax->tax_number = typed;
    } else if (kindId == QLatin1String("xbill")) {
        c.customer_xbill = entryOf<VLCustomerXBillModel>(c, kindId);
        c.customer_xbill->routing_id_for_customer = typed;
    } else if (kindId == QLatin1String("conditions")) {
        c.customer_condition = entryOf<VLCustomerConditionsModel>(c, kindId);
        c.customer_condition->total_discount = typed;
        // For this kind the choice is the payment term. The kinds without a line that uses
        // `choice` ignore it, so their data rows pass an empty text.
        c.customer_condition->terms_of_payment = choice;
    }
    // An unknown `kindId` matches no branch and yields the company with its address, bank and
    // contact lists empty.
    return c;
}

// The first text input of a kind.
QString firstTextKey(const VLCustomerPartKind &kind)
{
    // The order of the descriptors decides which input this is. The tests both type into it and
    // read it back through the kind, so both sides must use the same key.
    for (const VLFieldDescriptor &field : kind.fields) {
        if (field.kind == VLFieldDescriptor::Kind::Text)
            return field.key;
    }
    // A kind without a text input gives an empty key, for which the caller's cast of the input is
    // expected to fail its QVERIFY.
    return {};
}

// The keys of the inputs placed beside the one before them that do not stand on its line, to the
// right of it.
QStringList misplacedBesideInputs(const VLFieldsEditor *editor)
{
    // The result is a list of keys and not a bool, so that a failed comparison with an empty
    // QStringList names the inputs that are out of place.
    QStringList misplaced;
    const VLFieldDescriptors &fields = editor->fields();
    // The loop starts at the second field, because a field is judged against the one before it and
    // the first has none.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields.at(i).place != VLFieldDescriptor::Place::Right)
            continue;
        const QWidget *before = editor->input(fields.at(i - 1).key);
        const QWidget *beside = editor->input(fields.at(i).key);
        // Both corners are mapped into the editor's coordinates, since the two inputs may sit in
        // different parent widgets and their own positions would not compare.
        const QPoint left = before->mapTo(editor, QPoint());
        const QPoint right = beside->mapTo(editor, QPoint());
        // With the left input at x 0 and 200 wide, a right one at x 210 and the same y passes. At
        // x 190 it overlaps and is reported, and with another y it has slipped to a different line
        // and is reported too.
        if (left.y() != right.y() || right.x() < left.x() + before->width())
            misplaced << fields.at(i).key;
    }
    return misplaced;
}

// Like firstTextKey, but for drop-downs; the key is empty for a kind that has none. partEditors
// uses it only for rows that carry a stored choice.
QString firstChoiceKey(const VLCustomerPartKind &kind)
{
    for (const VLFieldDescriptor &field : kind.fields) {
        if (field.kind == VLFieldDescriptor::Kind::DropDown)
            return field.key;
    }
    return {};
}

// Finds a button by object name in the group's header. A missing group, header or button gives
// null, which lets the tests use it both to click a button and to check that a kind does not offer
// one.
QWidget *headerButton(VLCustomerPartGroupWidget *group, const char *name)
{
    return group && group->header() ? group->header()->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

// Each test loads the fixture, opens a form, works it through its widgets and then compares the
// stored customer with what was typed. The private helpers return null or false instead of
// asserting, because QVERIFY inside them would only leave the helper; the test checks their
// result. Q_OBJECT in a .cpp file needs the .moc include at the end.
class TestCustomerForm : public QObject {
    Q_OBJECT

private:
    // Shared by all tests of the class. init() and cleanup() wrap every test and data row, so a
    // test may count on the rows it puts on the server itself and on nothing left by the one
    // before.
    Fixture m_f;

    // Looks the form up anew on each call instead of keeping a pointer. closeForm and save poll it
    // to see the form disappear.
    VLCustomerForm *form() { return m_f.openForm(); }

    // The form for a new customer, opened from the list's add button.
    VLCustomerForm *openCreate()
    {
        // Every opening starts from the list page, so the button is looked up on the page that is
        // current after the navigation.
        m_f.openPage(QStringLiteral("/customers_management"));
        if (!vlClick(VLNavigator::instance().currentPage()->findChild<QWidget *>(QStringLiteral("vlCustomersAddButton"))))
            return nullptr;
        // The form does not have to exist right after the click, so the wait supplies it.
        return m_f.waitForForm();
    }

    // The form of a listed customer, opened from its table row (desktop) or its card's menu.
    VLCustomerForm *openEditFromList(const QString &uuid)
    {
        m_f.openPage(QStringLiteral("/customers_management"));
        QWidget *page = VLNavigator::instance().currentPage();
        if (m_f.desktop()) {
            // The table rows with an edit button belong to the list view, so it is switched on
            // before a row is searched for.
            m_f.customers()->setListView(true);
            VLTabletCustomerCardWidget *row = nullptr;
            if (!QTest::qWaitFor([&] {
                    // Rows are built after the page opens, so the search is repeated until one
                    // with this uuid is visible. Hidden rows are passed over because a click needs
                    // a shown widget.
                    for (auto *r : page->findChildren<VLTabletCustomerCardWidget *>())
                        if (r->uuid() == uuid && r->isVisible())
                            row = r;
                    return row != nullptr;
                }))
                return nullptr;
            if (!vlClick(row->findChild<QWidget *>(QStringLiteral("vlCustomerRowEdit"))))
                return nullptr;
        } else {
            VLCustomerGridCardWidget *card = nullptr;
            if (!QTest::qWaitFor([&] {
                    // The same search among the cards. The uuid alone is not enough: the card must
                    // also be visible before its menu can be opened.
                    for (auto *c : page->findChildren<VLCustomerGridCardWidget *>())
                        if (c->uuid() == uuid && c->isVisible())
                            card = c;
                    return card != nullptr;
                }))
                return nullptr;
            card->menu()->showMenu();
            // The menu entry is looked up from the application widget and not from the card, as
            // the open menu is not searched for among the card's children. The entry with index 0
            // is the one that opens the editor.
            QWidget *edit = vlShownChild(m_f.app(), QStringLiteral("vlPopupMenuItem_0"));
            if (!vlClick(edit))
                return nullptr;
        }
        return m_f.waitForForm();
    }

    // Closes the form without saving: the dialog's close button, or the page's back button.
    bool closeForm()
    {
        // Without an open form there is nothing to close, and false tells the test that its
        // assumption was wrong.
        VLCustomerForm *shown = form();
        if (!shown)
            return false;
        if (m_f.desktop()) {
            // The dialog's close button is taken from the topmost dialog, so the form must be on
            // top when this is called.
            auto *close = VLDialog::topContent()->findChild<VLCloseDialogWidget *>();
            if (!close || !vlClick(close->button()))
                return false;
        } else if (!vlClick(VLNavigator::instance().currentPage()->findChild<QWidget *>(QStringLiteral("vlScaffoldBack")))) {
            return false;
        }
        // The close counts only once the form can no longer be found, so a test may read the
        // server or open another form right afterwards.
        return QTest::qWaitFor([&] { return !this->form(); });
    }

    // Taps "Create" or "Save" and waits until the form has closed.
    bool save(VLCustomerForm *shown)
    {
        // A save that fails leaves the form open, so the wait runs out and the result is false.
        // aFailedSaveKeepsTheForm therefore presses the button itself instead of calling this.
        // `shown` is not touched after the click, since the form may be deleted while waiting.
        if (!vlClick(shown->actionButton()))
            return false;
        return QTest::qWaitFor([&] { return !form(); });
    }

    // Finds an input by the position of its entry. The position is turned into the entry's uuid at
    // the time of the call, so the same number can mean another entry after an add or remove.
    // `group` must not be null; a position past the end gives null.
    static QWidget *input(VLCustomerPartGroupWidget *group, int entry, const QString &key)
    {
        const QStringList uuids = group->entryUuids();
        if (entry >= uuids.size())
            return nullptr;
        return group->editorOf(uuids.at(entry))->input(key);
    }

private slots:
    // A data function for initTestCase fills Qt Test's global table, so the tests below run once
    // for each of its rows, combined with the rows of their own data function where they have one.
    void initTestCase_data() { Fixture::addForms(); }
    void initTestCase() { m_f.initTestCase(); }
    void init() { m_f.init(); }
    void cleanup() { m_f.cleanup(); }

    void createAPersonWithAnAddressTwoEmailsAndAPhone()
    {
        // The server is left empty here: the test finds its customer by the uuid that the form
        // made.
        m_f.load();
        VLCustomerForm *f = openCreate();
        QVERIFY(f);
        QVERIFY(!f->isEditing());
        // The same form class serves creating and editing; the title and isEditing() show which of
        // the two was opened.
        QCOMPARE(f->header()->titleLabel()->text(), QStringLiteral("Create New Customer"));
        // Title beside first name, last name beside relationship.
        QTRY_COMPARE(misplacedBesideInputs(f->personBlock()), QStringList());
        QVERIFY(vlType(f->personBlock()->input(QStringLiteral("personal_first_name")), QStringLiteral("Lea")));
        QVERIFY(vlType(f->personBlock()->input(QStringLiteral("personal_last_name")), QStringLiteral("Meier")));
        // The heading follows the record at its next notification, not at each keystroke.
        auto *heading = f->findChild<QLabel *>(QStringLiteral("vlCustomerFullName"));
        // Both names are already typed, yet the heading still has only blanks. The expected texts
        // fit three parts joined by blanks: all empty gives two blanks, and an empty title with
        // "Lea" and "Meier" gives " Lea Meier".
        QCOMPARE(heading->text(), QStringLiteral("  "));
        // Choosing from the drop-down brings the notification, so both names typed before it
        // appear in the heading at once.
        QVERIFY(vlChoose(f->personBlock()->input(QStringLiteral("relationship")), QStringLiteral("Customer and Deliverer")));
        QCOMPARE(heading->text(), QStringLiteral(" Lea Meier"));

        // The chip creates the group's first entry, which is why entry 0 can be filled straight
        // away. While the group is in sight its chip is hidden, so further entries come from the
        // header's add button.
        QVERIFY(vlClick(f->chip(QStringLiteral("address"))));
        VLCustomerPartGroupWidget *addresses = f->group(QStringLiteral("address"));
        QVERIFY(addresses->isVisible());
        QVERIFY(!f->chip(QStringLiteral("address"))->isVisible());
        QVERIFY(vlChoose(input(addresses, 0, QStringLiteral("address_type")), QStringLiteral("Shipping Address")));
        QVERIFY(vlType(input(addresses, 0, QStringLiteral("street_name")), QStringLiteral("Rosenweg")));

        QVERIFY(vlClick(f->chip(QStringLiteral("email"))));
        VLCustomerPartGroupWidget *emails = f->group(QStringLiteral("email"));
        QVERIFY(vlType(input(emails, 0, QStringLiteral("email")), QStringLiteral("lea@example.com")));
        // Add appends, so the new e-mail is entry 1 and the address typed before stays in entry 0.
        // Only entry 1 gets a type chosen; entry 0 is left alone to check the default below.
        QVERIFY(vlClick(headerButton(emails, "vlPartAdd")));
        QCOMPARE(emails->entryUuids().size(), 2);
        QVERIFY(vlType(input(emails, 1, QStringLiteral("email")), QStringLiteral("office@example.com")));
        QVERIFY(vlChoose(input(emails, 1, QStringLiteral("type")), QStringLiteral("Business")));

        QVERIFY(vlClick(f->chip(QStringLiteral("phone"))));
        QVERIFY(vlType(input(f->group(QStringLiteral("phone")), 0, QStringLiteral("phone")), QStringLiteral("061 555 01 02")));
        // The uuid exists before the first save. It is read now because the form and its
        // controller cannot be relied on once save() has seen the form close.
        const QString uuid = f->newCustomerController()->customer().uuid;
        QVERIFY(uuid.startsWith(QStringLiteral("cus_")));
        QVERIFY(save(f));

        // The row is waited for before the optional is dereferenced; reading it without a value
        // would be undefined behaviour.
        QTRY_VERIFY(m_f.stored(uuid).has_value());
        const VLCustomerModel saved = *m_f.stored(uuid);
        // The type was never touched, so "Person" is what a new form starts with.
        QCOMPARE(saved.customer_type, QStringLiteral("Person"));
        QCOMPARE(saved.company_uuid, Fixture::company());
        QCOMPARE(saved.personal_first_name, std::optional<QString>(QStringLiteral("Lea")));
        QCOMPARE(saved.personal_last_name, std::optional<QString>(QStringLiteral("Meier")));
        QCOMPARE(saved.relationship, QStringLiteral("Customer and Deliverer"));
        QVERIFY(!saved.synchronized);
        QCOMPARE(saved.customer_address.size(), std::size_t(1));
        QCOMPARE(saved.customer_address[0].address_type, QStringLiteral("Shipping Address"));
        QCOMPARE(saved.customer_address[0].street_name, std::optional<QString>(QStringLiteral("Rosenweg")));
        // A field nobody typed in is stored as no value, not as an empty text. The comparison with
        // an empty optional would fail for "".
        QCOMPARE(saved.customer_address[0].city, std::optional<QString>());
        // The part has to carry the uuid of the customer it was saved with.
        QCOMPARE(saved.customer_address[0].customer_uuid, uuid);
        QCOMPARE(saved.customer_email.size(), std::size_t(2));
        QCOMPARE(saved.customer_email[0].email, std::optional<QString>(QStringLiteral("lea@example.com")));
        // No type was chosen for the first e-mail, so this is the default a new entry gets.
        QCOMPARE(saved.customer_email[0].type, QStringLiteral("Private"));
        QCOMPARE(saved.customer_email[1].email, std::optional<QString>(QStringLiteral("office@example.com")));
        QCOMPARE(saved.customer_email[1].type, QStringLiteral("Business"));
        QVERIFY(saved.customer_email[0].uuid.startsWith(QStringLiteral("cus_email_")));
        QCOMPARE(saved.customer_phone.size(), std::size_t(1));
        QCOMPARE(saved.customer_phone[0].phone, std::optional<QString>(QStringLiteral("061 555 01 02")));
        // A part whose chip was never used is not created on save.
        QVERIFY(!saved.customer_tax && !saved.customer_xbill && !saved.customer_condition);
        // The list follows the controller: the new customer is listed.
        QTRY_VERIFY(m_f.customers()->findShown(uuid).has_value());
    }

    // "Customer ID" stands as close above its field as the basic information's labels above
    // theirs, not a form row's gap apart.
    void theCustomerIdLabelStandsOverItsField()
    {
        m_f.load();
        VLCustomerForm *f = openCreate();
        QVERIFY(f);
        auto *number = f->findChild<QWidget *>(QStringLiteral("vlCustomerNumber"));
        QVERIFY(number);
        // The height is checked along with the visibility, because a widget can be visible before
        // the layout has given it a size.
        QTRY_VERIFY(number->isVisible() && number->height() > 0);
        // Handles what is still queued, such as a pending layout pass, so that the positions
        // measured below are the settled ones.
        QCoreApplication::processEvents();
        // The gap between the label of `text` and the first widget below it.
        const auto gapBelow = [f](const QString &text, const QWidget *field) {
            // Only visible labels count, since the hidden block of the other customer type may
            // hold a label with the same text. A label whose lower edge is at y 116 above a field
            // starting at y 120 gives a gap of 4.
            for (const QLabel *label : f->findChildren<QLabel *>()) {
                if (label->isVisible() && label->text() == text) {
                    const int bottom = label->mapTo(f, QPoint(0, label->height())).y();
                    return field->mapTo(f, QPoint(0, 0)).y() - bottom;
                }
            }
            // Marks a label that was not found. A real gap could be negative too if the field
            // overlapped its label.
            return -1;
        };
        const int idGap = gapBelow(QStringLiteral("Customer ID"), number);
        const int nameGap = gapBelow(QStringLiteral("First Name"), f->personBlock()->input(QStringLiteral("personal_first_name")));
        // Needed before the comparison: if neither label were found, both gaps would be -1 and
        // would pass as equal.
        QVERIFY(nameGap >= 0);
        QVERIFY2(idGap == nameGap, qPrintable(QStringLiteral("Customer ID %1 above its field, First Name %2").arg(idGap).arg(nameGap)));
    }

    void createACompanyWithAContactPersonAndABankAccount()
    {
        m_f.load();
        VLCustomerForm *f = openCreate();
        QVERIFY(f);
        // A person is offered seven chips; a company three more, after "Social Medias".
        const auto chipTexts = [&] {
            QStringList texts;
            // shownChips() gives the chips in the order shown, so the comparisons below check the
            // order as well as the set.
            for (VLAddFieldsWidget *chip : f->shownChips())
                texts << chip->shownText();
            return texts;
        };
        QCOMPARE(chipTexts(), (QStringList{"+Address", "+E-Mail", "+Phone", "+Social Medias", "+Note", "+Bank Account",
                                           "+Conditions"}));
        // Ring 0 stands for a company and ring 1 for a person. The controller's record changes
        // with the click, before anything is saved.
        QVERIFY(vlClick(f->typeSelect()->ring(0)));
        QCOMPARE(f->newCustomerController()->customer().customer_type, QStringLiteral("Company"));
        QVERIFY(f->companyBlock()->isVisible());
        QVERIFY(!f->personBlock()->isVisible());
        QCOMPARE(chipTexts(), (QStringList{"+Address", "+E-Mail", "+Phone", "+Social Medias", "+Tax Information", "+XBill",
                                           "+Contact Person", "+Note", "+Bank Account", "+Conditions"}));
        QVERIFY(vlType(f->companyBlock()->input(QStringLiteral("company_name")), QStringLiteral("Alpen Holz AG")));
        QVERIFY(vlChoose(f->companyBlock()->input(QStringLiteral("relationship")), QStringLiteral("Deliverer")));

        QVERIFY(vlClick(f->chip(QStringLiteral("contact"))));
        VLCustomerPartGroupWidget *contacts = f->group(QStringLiteral("contact"));
        QVERIFY(vlType(input(contacts, 0, QStringLiteral("first_name")), QStringLiteral("Jon")));
        QVERIFY(vlType(input(contacts, 0, QStringLiteral("email")), QStringLiteral("jon@alpenholz.example")));
        // input() returns a plain QWidget, and this key belongs to a radio button. The cast checks
        // that before its box is clicked and its value read.
        auto *receipt = qobject_cast<VLRadioButton *>(input(contacts, 0, QStringLiteral("show_contact_person_on_receipt")));
        QVERIFY(receipt);
        QVERIFY(vlClick(receipt->box()));
        QVERIFY(receipt->value());

        QVERIFY(vlClick(f->chip(QStringLiteral("bank"))));
        VLCustomerPartGroupWidget *banks = f->group(QStringLiteral("bank"));
        // A null from headerButton is the expected result: bank accounts can be added but not
        // copied.
        QVERIFY(!headerButton(banks, "vlPartCopy"));
        QVERIFY(vlType(input(banks, 0, QStringLiteral("iban")), QStringLiteral("CH56 0483 5012 3456 7800 9")));
        QVERIFY(vlType(input(banks, 0, QStringLiteral("bank_name")), QStringLiteral("Kantonalbank")));
        const QString uuid = f->newCustomerController()->customer().uuid;
        QVERIFY(save(f));

        QTRY_VERIFY(m_f.stored(uuid).has_value());
        const VLCustomerModel saved = *m_f.stored(uuid);
        QCOMPARE(saved.customer_type, QStringLiteral("Company"));
        QCOMPARE(saved.company_name, std::optional<QString>(QStringLiteral("Alpen Holz AG")));
        QCOMPARE(saved.relationship, QStringLiteral("Deliverer"));
        // All three personal fields have to be without a value in a saved company.
        QVERIFY(!saved.personal_first_name && !saved.personal_last_name && !saved.personal_title);
        QCOMPARE(saved.customer_contact.size(), std::size_t(1));
        QCOMPARE(saved.customer_contact[0].first_name, std::optional<QString>(QStringLiteral("Jon")));
        QCOMPARE(saved.customer_contact[0].email, std::optional<QString>(QStringLiteral("jon@alpenholz.example")));
        QVERIFY(saved.customer_contact[0].show_contact_person_on_receipt);
        QCOMPARE(saved.customer_bank.size(), std::size_t(1));
        QCOMPARE(saved.customer_bank[0].iban, std::optional<QString>(QStringLiteral("CH56 0483 5012 3456 7800 9")));
        QCOMPARE(saved.customer_bank[0].bank_name, std::optional<QString>(QStringLiteral("Kantonalbank")));
        // The account was filled in only partly; what was left out stays without a value.
        QCOMPARE(saved.customer_bank[0].bic, std::optional<QString>());
    }

    void editOnePart()
    {
        const VLCustomerModel stored = Fixture::person(QStringLiteral("cus_edit"), QStringLiteral("Nina"), QStringLiteral("Roth"));
        // The customer is put on the server before load(), so that the list already has it when
        // the edit button is looked for.
        m_f.putOnServer({stored});
        m_f.load();
        VLCustomerForm *f = openEditFromList(stored.uuid);
        QVERIFY(f);
        QVERIFY(f->isEditing());
        QCOMPARE(f->header()->titleLabel()->text(), QStringLiteral("Edit Customer"));
        QCOMPARE(f->actionButton()->shownText(), QStringLiteral("Save"));
        // A stored part opens with its group in sight, so no chip is needed before its input is
        // reached.
        auto *city = qobject_cast<VLTextFieldWidget *>(input(f->group(QStringLiteral("address")), 0, QStringLiteral("city")));
        QVERIFY(city);
        QCOMPARE(city->text(), QStringLiteral("Basel"));
        // The field shows its value from the start; the person goes to its end to add to it.
        QVERIFY(vlWaitForShown(city->lineEdit()));
        // Typing goes in at the cursor. With the cursor at the end, "Basel" and " Nord" become
        // "Basel Nord"; elsewhere the text would be split.
        QTest::keyClick(city->lineEdit(), Qt::Key_End);
        QVERIFY(vlType(city, QStringLiteral(" Nord")));
        QVERIFY(save(f));

        // The stored value is waited for by its new content, since the row exists from the start
        // and its mere presence would prove nothing.
        QTRY_COMPARE(m_f.stored(stored.uuid)->customer_address[0].city, std::optional<QString>(QStringLiteral("Basel Nord")));
        const VLCustomerModel saved = *m_f.stored(stored.uuid);
        QCOMPARE(saved.customer_address.size(), std::size_t(1));
        // The same uuid shows that the entry was changed in place and not replaced by a new one.
        QCOMPARE(saved.customer_address[0].uuid, stored.customer_address[0].uuid);
        QCOMPARE(saved.customer_address[0].street_name, stored.customer_address[0].street_name);
        // The edited entry gets a newer stamp, and so does the customer below, while created_in
        // must not move.
        QVERIFY(saved.customer_address[0].synchronized_in > stored.customer_address[0].synchronized_in);
        QCOMPARE(saved.personal_first_name, stored.personal_first_name);
        QCOMPARE(saved.created_in, stored.created_in);
        QVERIFY(saved.synchronized_in > stored.synchronized_in);
    }

    // Every part editor: add, edit and remove an entry inside the form; closing the form without
    // saving leaves the stored customer as it was; a stored choice that is no option survives a
    // save without a change.
    void partEditors_data()
    {
        // The second column is a stored choice that is none of the drop-down's options. It is
        // empty for the kinds where no such choice is tested, and that empty text switches the
        // check off.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("foreignChoice");
        QTest::newRow("address") << "address" << "Head Office";
        QTest::newRow("email") << "email" << "Newsletter";
        QTest::newRow("phone") << "phone" << "Fax";
        QTest::newRow("social") << "social" << "Mastodon";
        QTest::newRow("tax") << "tax" << "";
        QTest::newRow("xbill") << "xbill" << "";
        QTest::newRow("note") << "note" << "";
        QTest::newRow("contact") << "contact" << "";
        QTest::newRow("bank") << "bank" << "";
        QTest::newRow("conditions") << "conditions" << "30 days";
    }

    void partEditors()
    {
        QFETCH(QString, kind);
        QFETCH(QString, foreignChoice);
        const VLCustomerPartKind *k = VLCustomerPartKinds::find(kind);
        // The kind's description drives the rest: its fields, its read function and the flags
        // single, canAdd and canCopy decide which branch and which buttons are tested.
        QVERIFY(k);
        const VLCustomerModel stored = companyWithPart(kind, foreignChoice);
        m_f.putOnServer({stored});
        m_f.load();
        // Kept as the raw row, so that after the unsaved close any change at all would show.
        const auto storedRow = m_f.serverRows().at(stored.uuid);

        VLCustomerForm *f = openEditFromList(stored.uuid);
        QVERIFY(f);
        VLCustomerPartGroupWidget *group = f->group(kind);
        QVERIFY(group->isVisible());
        QCOMPARE(group->entryUuids().size(), 1);
        // An entry that is already stored hides the chip just as a newly made one does.
        QVERIFY(!f->chip(kind)->isVisible());
        const QString textKey = firstTextKey(*k);
        auto *text = qobject_cast<VLTextFieldWidget *>(input(group, 0, textKey));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Stored text"));
        // Retried, because the inputs only have their final positions once the layout has run.
        QTRY_COMPARE(misplacedBesideInputs(group->editorOf(group->entryUuids().first())), QStringList());
        const QString choiceKey = firstChoiceKey(*k);
        if (!foreignChoice.isEmpty()) {
            // The stored value stays the choice and is shown as stored.
            auto *choice = qobject_cast<VLDropDownWidget *>(input(group, 0, choiceKey));
            // Value and shown text are checked apart: the drop-down could keep the value and still
            // display nothing or an option of its own.
            QCOMPARE(choice->value().toString(), foreignChoice);
            QCOMPARE(choice->shownText(), foreignChoice);
        }
        VLNewCustomerController *editor = f->newCustomerController();

        if (k->single) {
            // Remove: the group goes and its chip comes back; the chip makes a fresh part.
            QVERIFY(!headerButton(group, "vlPartAdd") && !headerButton(group, "vlPartCopy"));
            QVERIFY(vlClick(headerButton(group, "vlPartRemove")));
            QVERIFY(!group->isVisible());
            QVERIFY(f->chip(kind)->isVisible());
            QVERIFY(vlClick(f->chip(kind)));
            QCOMPARE(group->entryUuids().size(), 1);
            // The part made anew must not take over the old uuid. Otherwise a late edit meant for
            // the removed part would reach the new one, which aLateEditOfARemovedEntryIsIgnored
            // checks.
            QVERIFY(group->entryUuids().first() != QStringLiteral("cus_parts_") + kind);
            auto *fresh = qobject_cast<VLTextFieldWidget *>(input(group, 0, textKey));
            QCOMPARE(fresh->text(), QString());
            QVERIFY(vlType(fresh, QStringLiteral("New")));
            // Reads from the controller and not from the widget, which proves that the typed text
            // arrived in the record under this uuid.
            QCOMPARE(k->read(*editor, group->entryUuids().first(), textKey).toString(), QStringLiteral("New"));
        } else {
            // Add appends an entry; edit writes it; remove takes the last one away.
            if (k->canAdd)
                QVERIFY(vlClick(headerButton(group, "vlPartAdd")));
            QCOMPARE(group->entryUuids().size(), 2);
            const QString added = group->entryUuids().at(1);
            QVERIFY(added.startsWith(QStringLiteral("cus_")));
            // An unset field reads as an invalid QVariant, which differs from an empty text.
            QCOMPARE(k->read(*editor, added, textKey), QVariant());
            QVERIFY(vlType(input(group, 1, textKey), QStringLiteral("Second")));
            QCOMPARE(k->read(*editor, added, textKey).toString(), QStringLiteral("Second"));
            // The first entry is read again to show that typing in the second did not touch it.
            QCOMPARE(k->read(*editor, group->entryUuids().at(0), textKey).toString(), QStringLiteral("Stored text"));
            if (k->canCopy) {
                // A copy repeats the first entry under a new uuid.
                QVERIFY(vlClick(headerButton(group, "vlPartCopy")));
                QCOMPARE(group->entryUuids().size(), 3);
                // Entry 1 holds "Second" by now, so "Stored text" in the third entry shows that
                // the first one was copied and not the last.
                QCOMPARE(k->read(*editor, group->entryUuids().at(2), textKey).toString(), QStringLiteral("Stored text"));
                QVERIFY(vlClick(headerButton(group, "vlPartRemove")));
            }
            // With a copy made, the remove above took entry 3 and this one takes entry 2. Without
            // a copy this is the only remove. Either way the stored entry, with its own uuid, is
            // what remains.
            QVERIFY(vlClick(headerButton(group, "vlPartRemove")));
            QCOMPARE(group->entryUuids(), QStringList{QStringLiteral("cus_parts_") + kind});
            // Leaves a real unsaved change behind, so that closing the form has something to
            // discard.
            QVERIFY(vlType(input(group, 0, textKey), QStringLiteral(" edited")));
        }

        // Closing without saving: nothing reaches the server or the list.
        QVERIFY(closeForm());
        QVERIFY(m_f.serverRows().at(stored.uuid) == storedRow);
        // The stored row is passed through the model before comparing, so both sides are JSON
        // written by the same toJson().
        QVERIFY(m_f.customers()->findShown(stored.uuid)->toJson() == VLCustomerModel::fromJson(storedRow).toJson());

        // Saved without a change, the stored choice that is no option is kept as it was.
        f = openEditFromList(stored.uuid);
        QVERIFY(f);
        QVERIFY(save(f));
        // The newer stamp tells that the save has arrived. Without this wait the comparisons below
        // could read the row from before it and pass for no reason.
        QTRY_VERIFY(m_f.stored(stored.uuid)->synchronized_in > stored.synchronized_in);
        const VLCustomerModel saved = *m_f.stored(stored.uuid);
        // Compared part by part and not as a whole, since the customer's own stamp has just
        // changed. All part kinds are checked, so a save that adds an unwanted part of another
        // kind fails as well.
        const VLCustomerModel again = companyWithPart(kind, foreignChoice);
        QVERIFY(saved.customer_address == again.customer_address);
        QVERIFY(saved.customer_email == again.customer_email);
        QVERIFY(saved.customer_phone == again.customer_phone);
        QVERIFY(saved.customer_social_media == again.customer_social_media);
        QVERIFY(saved.customer_note == again.customer_note);
        QVERIFY(saved.customer_bank == again.customer_bank);
        QVERIFY(saved.customer_contact == again.customer_contact);
        QVERIFY(saved.customer_tax == again.customer_tax);
        QVERIFY(saved.customer_xbill == again.customer_xbill);
        QVERIFY(saved.customer_condition == again.customer_condition);
    }

    // A company switched to a person: tax and XBill go with their chips, contacts stay in sight
    // until the save, which keeps none of the three.
    void aCompanyTurnedIntoAPerson()
    {
        VLCustomerModel stored = companyWithPart(QStringLiteral("tax"), QString());
        // companyWithPart sets one kind per call. The calls share the same company uuid, so the
        // parts taken from the other two results still belong to this customer.
        stored.customer_xbill = companyWithPart(QStringLiteral("xbill"), QString()).customer_xbill;
        stored.customer_contact = companyWithPart(QStringLiteral("contact"), QString()).customer_contact;
        m_f.putOnServer({stored});
        m_f.load();
        VLCustomerForm *f = openEditFromList(stored.uuid);
        QVERIFY(f);
        QVERIFY(f->group(QStringLiteral("tax"))->isVisible() && f->group(QStringLiteral("xbill"))->isVisible());
        QVERIFY(vlClick(f->typeSelect()->ring(1)));
        QVERIFY(!f->group(QStringLiteral("tax"))->isVisible() && !f->group(QStringLiteral("xbill"))->isVisible());
        // The chips stay away for different reasons: tax is not offered to a person at all, and
        // the contact's group is still in sight besides.
        QVERIFY(!f->chip(QStringLiteral("tax"))->isVisible() && !f->chip(QStringLiteral("contact"))->isVisible());
        QVERIFY(f->group(QStringLiteral("contact"))->isVisible());
        QVERIFY(vlType(f->personBlock()->input(QStringLiteral("personal_first_name")), QStringLiteral("Pia")));
        QVERIFY(save(f));
        // The type is waited for because it differs from the stored "Company" only after the save
        // has arrived.
        QTRY_COMPARE(m_f.stored(stored.uuid)->customer_type, QStringLiteral("Person"));
        const VLCustomerModel saved = *m_f.stored(stored.uuid);
        // The company name goes along with the company's parts, although nothing in the form
        // cleared it.
        QVERIFY(!saved.customer_tax && !saved.customer_xbill && !saved.company_name);
        QVERIFY(saved.customer_contact.empty());
        QCOMPARE(saved.personal_first_name, std::optional<QString>(QStringLiteral("Pia")));
    }

    // A save the server refuses keeps the form open with what was typed and says "Oops".
    void aFailedSaveKeepsTheForm()
    {
        m_f.load();
        VLCustomerForm *f = openCreate();
        QVERIFY(f);
        QVERIFY(vlType(f->personBlock()->input(QStringLiteral("personal_first_name")), QStringLiteral("Ida")));
        // A company name typed before switching back to a person stays in the form.
        QVERIFY(vlClick(f->typeSelect()->ring(0)));
        QVERIFY(vlType(f->companyBlock()->input(QStringLiteral("company_name")), QStringLiteral("Ida GmbH")));
        QVERIFY(vlClick(f->typeSelect()->ring(1)));
        QVERIFY(vlClick(f->chip(QStringLiteral("note"))));
        QVERIFY(vlType(input(f->group(QStringLiteral("note")), 0, QStringLiteral("note")), QStringLiteral("Call first")));
        // A copy of the whole record as typed, including the company name that a person does not
        // keep. It also supplies the uuid used after the form has closed.
        const VLCustomerModel before = f->newCustomerController()->customer();

        // Set just before the click, so that no earlier request of the page or form uses up the
        // fault. It is not cleared later; the second save goes through because the fault is spent.
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500});
        // Pressed directly and not through save(), which would wait for a close that must not
        // happen here.
        QVERIFY(vlClick(f->actionButton()));
        QTRY_VERIFY(qobject_cast<VLMessageDialogFrame *>(VLDialog::topContent()));
        auto *oops = qobject_cast<VLMessageDialogFrame *>(VLDialog::topContent());
        QCOMPARE(oops->title(), QStringLiteral("Oops"));
        QVERIFY(oops->message().contains(QStringLiteral("could not be saved")));
        QVERIFY(vlClick(oops->closeButton()->button()));
        // Once the message is gone the same form object has to be on top again; a newly built form
        // would have lost what was typed.
        QTRY_COMPARE(form(), f);
        // Both the button and the form have to be usable again, or the second try below could not
        // be made.
        QVERIFY(!f->actionButton()->isBusy());
        QVERIFY(f->isEnabled());
        QVERIFY(m_f.serverRows().empty());
        // Everything is as typed, the other type's leftovers included.
        QVERIFY(f->newCustomerController()->customer().toJson() == before.toJson());
        QCOMPARE(f->newCustomerController()->customer().company_name, std::optional<QString>(QStringLiteral("Ida GmbH")));
        QCOMPARE(qobject_cast<VLTextFieldWidget *>(f->personBlock()->input(QStringLiteral("personal_first_name")))->text(),
                 QStringLiteral("Ida"));

        // The next try goes through.
        QVERIFY(save(f));
        QTRY_COMPARE(m_f.serverRows().size(), std::size_t(1));
        const VLCustomerModel saved = *m_f.stored(before.uuid);
        // The leftover company name is dropped in what gets stored, while the form kept it after
        // the failed try: the cleaning must not reach the record being edited.
        QCOMPARE(saved.company_name, std::optional<QString>());
        QCOMPARE(saved.customer_note.size(), std::size_t(1));
    }

    // An entry removed while its editor still exists: what is typed there afterwards is ignored.
    void aLateEditOfARemovedEntryIsIgnored()
    {
        m_f.load();
        VLCustomerForm *f = openCreate();
        QVERIFY(f);
        VLNewCustomerController *editor = f->newCustomerController();
        QVERIFY(vlClick(f->chip(QStringLiteral("email"))));
        VLCustomerPartGroupWidget *emails = f->group(QStringLiteral("email"));
        QVERIFY(vlClick(headerButton(emails, "vlPartAdd")));
        QVERIFY(vlClick(headerButton(emails, "vlPartAdd")));
        QCOMPARE(editor->emails().size(), std::size_t(3));
        // Taken before the remove, because input() finds only entries that still exist. QPointer
        // turns null when the widget is deleted, which makes the check below meaningful.
        const QPointer<QWidget> late = input(emails, 2, QStringLiteral("email"));
        const QString removed = emails->entryUuids().at(2);
        QVERIFY(vlClick(headerButton(emails, "vlPartRemove")));
        // The old editor is still there until the event loop deletes it.
        QVERIFY(late);
        // The old editor still writes under the uuid it was made for. That uuid is gone from the
        // record, so the text has no place to go.
        QVERIFY(vlType(late, QStringLiteral("late@example.com")));
        QCOMPARE(editor->emails().size(), std::size_t(2));
        for (const VLCustomerEmailModel &e : editor->emails()) {
            QVERIFY(e.uuid != removed);
            // The two remaining entries must be untouched as well: a write by position instead of
            // uuid could have ended up in one of them.
            QCOMPARE(e.email, std::optional<QString>());
        }

        // The same for a single part taken away and made anew.
        QVERIFY(vlClick(f->chip(QStringLiteral("conditions"))));
        VLCustomerPartGroupWidget *conditions = f->group(QStringLiteral("conditions"));
        // This case is harder to tell apart than the list: there is again a conditions part when
        // the late text arrives, and only its uuid differs from that of the removed one.
        const QPointer<QWidget> discount = input(conditions, 0, QStringLiteral("total_discount"));
        QVERIFY(vlClick(headerButton(conditions, "vlPartRemove")));
        QVERIFY(vlClick(f->chip(QStringLiteral("conditions"))));
        QVERIFY(discount);
        QVERIFY(vlType(discount, QStringLiteral("15")));
        QVERIFY(editor->customer().customer_condition.has_value());
        // The new part has no discount, so the "15" typed in the old editor was not taken for an
        // edit of it.
        QCOMPARE(editor->customer().customer_condition->total_discount, std::optional<QString>());
    }

    // An editor opened for a customer that is nowhere shows "could not be loaded" and the way
    // back, and cannot save anything.
    void anUnknownCustomerCannotBeEdited_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::newRow("unknown") << "cus_unknown";
        // An empty uuid selects the second way in, where the route is opened without naming a
        // customer.
        QTest::newRow("missing") << "";
    }

    void anUnknownCustomerCannotBeEdited()
    {
        QFETCH(QString, uuid);
        m_f.load();
        m_f.openPage(QStringLiteral("/customers_management"));
        if (!uuid.isEmpty()) {
            // The editor as the list opens it: the dialog on desktop, the page otherwise.
            VLCustomerScreens::startEditor(uuid);
        } else {
            // The page's route "edited" without a "customer_uuid" (any form may open a route).
            auto page = VLNavigator::instance().toNamed(QStringLiteral("/customers_management/create_new_customer"),
                                                        {{QStringLiteral("type"), QStringLiteral("edited")}});
            // Only the navigation matters here; the returned value is not used, and this keeps the
            // compiler from warning about it.
            Q_UNUSED(page);
        }
        VLCustomerForm *f = m_f.waitForForm();
        QVERIFY(f);
        QCOMPARE(f->loadView()->state(), VLRecordLoadView::State::Failed);
        // There is no action button at all, not just a disabled one, so nothing can start a save
        // of a record that was never loaded.
        QVERIFY(!f->actionButton());
        QVERIFY(f->loadView()->backButton()->isVisible());
        QVERIFY(vlClick(f->loadView()->backButton()));
        QTRY_VERIFY(!form());
        // Back has to end on the list for both ways of opening, and the empty server shows that no
        // customer was created on the way.
        QCOMPARE(VLNavigator::instance().currentRoute(), QStringLiteral("/customers_management"));
        QVERIFY(m_f.serverRows().empty());
    }

    void anOpenFormFollowsASettledSave_data()
    {
        // The first column tells whether the form is saved while the outcome of the other save is
        // still open, the second whether the last name is edited in the meantime.
        QTest::addColumn<bool>("savedBeforeItSettled");
        QTest::addColumn<bool>("lastNameTyped");
        QTest::newRow("saved unchanged") << false << false;
        QTest::newRow("last name typed") << false << true;
        QTest::newRow("saved before it settled") << true << false;
    }

    // A form open while a save of its customer made elsewhere has an unknown outcome (its answer
    // lost, its read-back unanswered): once the server answers, the form shows the stored first
    // name and city where the person has not typed, and a save from it keeps them, pressed after
    // the follow-up settled or before; a last name typed meanwhile is what is saved.
    void anOpenFormFollowsASettledSave()
    {
        QFETCH(bool, savedBeforeItSettled);
        QFETCH(bool, lastNameTyped);
        const VLCustomerModel stored = Fixture::person(QStringLiteral("cus_follow"), QStringLiteral("Nina"), QStringLiteral("Roth"));
        m_f.putOnServer({stored});
        m_f.load();
        VLCustomerForm *f = openEditFromList(stored.uuid);
        QVERIFY(f);
        auto *first = qobject_cast<VLTextFieldWidget *>(f->personBlock()->input(QStringLiteral("personal_first_name")));
        auto *last = qobject_cast<VLTextFieldWidget *>(f->personBlock()->input(QStringLiteral("personal_last_name")));
        auto *city = qobject_cast<VLTextFieldWidget *>(input(f->group(QStringLiteral("address")), 0, QStringLiteral("city")));
        // All three inputs are checked together, as they are used throughout the rest of the test.
        QVERIFY(first && last && city);
        QCOMPARE(first->text(), QStringLiteral("Nina"));

        // Starts from the stored row and changes two fields, one on the customer and one in a
        // part, so that the form has to follow on both levels. The last name stays "Roth", which
        // lets the typed one be told apart.
        VLCustomerModel elsewhere = *m_f.stored(stored.uuid);
        elsewhere.personal_first_name = QStringLiteral("Nora");
        elsewhere.customer_address[0].city = QStringLiteral("Zürich");
        // Both faults are needed: with only the write's answer lost, the read-back would tell the
        // outcome and nothing would be left to settle.
        vl_account_write_table::armFaults({QStringLiteral("write lost"), QStringLiteral("read dropped")},
                                          QStringLiteral("editCustomer"), QStringLiteral("getCustomer"));
        QCOMPARE(vlWaitFor(m_f.customers()->editCustomer(elsewhere)), VLWriteOutcome::Unknown);
        // While the outcome is unknown the form keeps the old name; it must not show a value that
        // may never have been stored.
        QCOMPARE(first->text(), QStringLiteral("Nina"));
        if (lastNameTyped) {
            QVERIFY(vlWaitForShown(last->lineEdit()));
            // Moves the cursor to the end, so that "-Typed" is added to "Roth" and gives
            // "Roth-Typed".
            QTest::keyClick(last->lineEdit(), Qt::Key_End);
            QVERIFY(vlType(last, QStringLiteral("-Typed")));
        }
        // From here on the server answers, and the pending follow-up can find out what was stored.
        VLTestBackend::instance().clearFaults();
        if (!savedBeforeItSettled) {
            // The follow-up runs on its own schedule, so this waits up to 20 seconds instead of
            // the default 5. The row that saves before it settled skips the wait, as waiting would
            // settle it.
            QTRY_COMPARE_WITH_TIMEOUT(first->text(), QStringLiteral("Nora"), 20000);
            QCOMPARE(city->text(), QStringLiteral("Zürich"));
            // The first name and city are replaced by the stored ones, but the last name only
            // keeps its old value where nobody typed.
            QCOMPARE(last->text(), lastNameTyped ? QStringLiteral("Roth-Typed") : QStringLiteral("Roth"));
        }
        QVERIFY(save(f));

        const VLCustomerModel saved = *m_f.stored(stored.uuid);
        // In the row saved early the form may still have held "Nina" when the button was pressed.
        // The stored name must be "Nora" all the same: an untouched field does not overwrite the
        // other save.
        QCOMPARE(saved.personal_first_name, std::optional<QString>(QStringLiteral("Nora")));
        QCOMPARE(saved.customer_address[0].city, std::optional<QString>(QStringLiteral("Zürich")));
        QCOMPARE(saved.personal_last_name,
                 std::optional<QString>(lastNameTyped ? QStringLiteral("Roth-Typed") : QStringLiteral("Roth")));
        // Nothing may stay queued after the save, or a late follow-up could still change the
        // customer.
        QVERIFY(!m_f.customers()->hasPendingFollowUps());
    }
};

// The variable exists for its initializer, which hands the test class to the helper when this
// file's statics are set up; its value is not read here.
static const bool registeredTestCustomerForm = vlAddCustomersScreensTests<TestCustomerForm>();

#include "tst_customer_form.moc"
