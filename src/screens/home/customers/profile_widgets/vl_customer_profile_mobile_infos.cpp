/*
 * Lays out a customer record as one long column of rows and headings, followed by a block of
 * demonstration documents. A small local builder appends to the layout of the widget, so the order
 * of its calls is the order on screen. Single records and lists are read in turn, and each section
 * decides for itself whether missing data hides it or leaves empty values. The whole column is
 * built once in the constructor and keeps no link to the customer.
 */
#include "screens/home/customers/profile_widgets/vl_customer_profile_mobile_infos.h"

#include "models/vl_customer_model.h"
#include "repositories/others/vl_format_date.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Missing and empty values look the same on screen: the label with nothing at its end. The row
// itself is not dropped.
QString valueText(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// Appends rows, headings and other items to the owner's layout from top to bottom. It is only a
// helper for building: the widgets and the layout belong to the owner, so a Column can be a local
// variable and go away when the constructor ends.
class Column {
public:
    // Installs a new layout on the owner. A widget can have only one, so the owner must not have a
    // layout yet and gets just one Column.
    explicit Column(QWidget *owner)
        : m_owner(owner)
        , m_layout(new QVBoxLayout(owner))
    {
        m_layout->setContentsMargins(10, 0, 10, 0);
        m_layout->setSpacing(15);
    }

    // Labels are translation keys by default; pass false for stored data or for text that is
    // already translated.
    void row(const QString &label, const QString &value, bool labelIsKey = true)
    {
        auto *line = new VLEditableFieldWidget(label, value, m_owner);
        line->setTitleIsKey(labelIsKey);
        m_layout->addWidget(line);
    }
    // A row labelled with a stored type: translated when it is one of the fixed choices.
    void typedRow(const QString &type, const QStringList &options, const QString &value)
    {
        row(VLCustomerScreens::shownOption(type, options), value, false);
    }
    // Pass false for a title that is stored data, such as an address type; it is then shown
    // unchanged.
    void heading(const QString &title, bool isKey = true)
    {
        auto *label = new QLabel(m_owner);
        label->setObjectName(QStringLiteral("vlCustomerProfileHeading"));
        // Titles can be stored text, so markup in them is shown literally and not interpreted.
        label->setTextFormat(Qt::PlainText);
        // Captures the label and copies of the title and flag, not the Column, because the
        // callback can run after the Column is gone.
        VLKitTheme::follow(label, [label, title, isKey] {
            VLTextStyle::applyTo(label, VLTextStyle::mobileH2Bold(), VLKitTheme::palette().black);
            label->setText(isKey ? VLKitTheme::text(title) : title);
        });
        m_layout->addWidget(label);
    }
    // Adds a finished widget without a label of its own; the layout places it below what is
    // already there.
    void widget(QWidget *w) { m_layout->addWidget(w); }
    void layout(QLayout *l) { m_layout->addLayout(l); }
    void space(int size) { m_layout->addSpacing(size); }

private:
    QWidget *m_owner;
    QVBoxLayout *m_layout;
};

// A demonstration document: "TESTE" and a forward arrow on a card 44 high; a tap does nothing.
QWidget *documentCard(QWidget *parent)
{
    // The callback at the end is tied to this card, and the label and arrow it captures are
    // children of the card, so they share its lifetime.
    auto *card = new VLCardFrame(parent, 10, VLCardFrame::Shadow::Card);
    card->setObjectName(QStringLiteral("vlCustomerDocumentCard"));
    card->setFixedHeight(44);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(15, 0, 15, 0);
    // Fixed text that is set once and not translated; only its font and colour are set in the
    // callback.
    auto *label = new QLabel(QStringLiteral("TESTE"), card);
    row->addWidget(label, 1);
    // Made without a colour; the callback sets it from the palette.
    auto *arrow = new VLIconSVGWidget(VLIconsSVG::vlAngleRightIcon, 16, std::nullopt, card);
    row->addWidget(arrow);
    VLKitTheme::follow(card, [label, arrow] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(label, VLTextStyle::mobileH3Bold(), palette.black);
        arrow->setColor(palette.black);
    });
    return card;
}

} // namespace

VLCustomerProfileMobileInfos::VLCustomerProfileMobileInfos(const VLCustomerModel &c, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLCustomerProfileMobileInfos"));
    Column column(this);
    // Decides further down whether contact persons, tax and XBill are shown at all.
    const bool company = c.customer_type == QLatin1String("Company");

    column.row(QStringLiteral("Type"), c.customer_type);
    // Unlike the name rows, which have just two forms, the type is not limited here: whatever is
    // not "Person" takes the company branch and gets a "Company Name" row, empty if there is no
    // name.
    if (c.customer_type == QLatin1String("Person")) {
        column.row(QStringLiteral("Title"), valueText(c.personal_title));
        column.row(QStringLiteral("First Name"), valueText(c.personal_first_name));
        column.row(QStringLiteral("Last Name"), valueText(c.personal_last_name));
    } else {
        column.row(QStringLiteral("Company Name"), valueText(c.company_name));
    }
    column.row(QStringLiteral("Relationship"), c.relationship);
    // The day the record was created, not its last change.
    column.row(QStringLiteral("Date of Creation"), VLFormatDate::formatDate(c.created_in));

    // Each address gets its heading and the same four rows, also when values are missing, so the
    // blocks keep the same shape.
    for (const VLCustomerAddressModel &a : c.customer_address) {
        column.heading(a.address_type, false);
        column.row(QStringLiteral("Street"), valueText(a.street_name));
        column.row(QStringLiteral("Post Code"), valueText(a.post_code));
        column.row(QStringLiteral("City"), valueText(a.city));
        column.row(QStringLiteral("Country"), valueText(a.country));
    }
    // For a customer that isn't a company these records are skipped even if they hold data.
    if (company) {
        // One headed block per contact person; without contact persons there is no heading either.
        for (const VLCustomerContactPersonModel &p : c.customer_contact) {
            column.heading(QStringLiteral("Contact Person"));
            column.row(QStringLiteral("Title"), valueText(p.title));
            column.row(QStringLiteral("First Name"), valueText(p.first_name));
            column.row(QStringLiteral("Phone"), valueText(p.phone));
            column.row(QStringLiteral("E-Mail"), valueText(p.email));
        }
        column.heading(QStringLiteral("Tax Info"));
        // The tax record is optional and must be tested before it is read. A company without one
        // still gets the heading and both rows, with empty values.
        column.row(QStringLiteral("Tax Number"), c.customer_tax ? valueText(c.customer_tax->tax_number) : QString());
        column.row(QStringLiteral("Sales Tax ID-Nr."), c.customer_tax ? valueText(c.customer_tax->sales_tax_id_nr) : QString());
        column.heading(QStringLiteral("XBill"));
        // Handled like the tax block: the heading and rows stay for a company without an XBill
        // record.
        column.row(QStringLiteral("Routing ID for XBill"),
                   c.customer_xbill ? valueText(c.customer_xbill->routing_id_for_customer) : QString());
        column.row(QStringLiteral("Costumer Supplier Number"),
                   c.customer_xbill ? valueText(c.customer_xbill->customer_supplier_number) : QString());
    }
    // The heading is repeated for each account, since an account fills four rows and needs its own
    // block.
    for (const VLCustomerBankAccountModel &b : c.customer_bank) {
        column.heading(QStringLiteral("Bank Account"));
        column.row(QStringLiteral("IBAN"), valueText(b.iban));
        column.row(QStringLiteral("BIC"), valueText(b.bic));
        column.row(QStringLiteral("Bank Name"), valueText(b.bank_name));
        column.row(QStringLiteral("Bank Account Owner"), valueText(b.bank_account_owner));
    }
    // Shown for each type of customer, but only if the record exists; unlike the tax block it
    // leaves no empty rows behind.
    if (c.customer_condition) {
        column.heading(QStringLiteral("Conditions"));
        column.row(QStringLiteral("Total Discount"), valueText(c.customer_condition->total_discount));
        column.row(QStringLiteral("Terms of Payment"), valueText(c.customer_condition->terms_of_payment));
        column.row(QStringLiteral("Terms of Shipment"), valueText(c.customer_condition->terms_of_shipment));
    }
    // Testing for the first index puts one heading above the list and none when the list is empty,
    // because the loop body then never runs. The notes, e-mails and phones below use the same
    // pattern.
    for (std::size_t i = 0; i < c.customer_social_media.size(); ++i) {
        if (i == 0)
            column.heading(QStringLiteral("Social Media"));
        // Network names read the same in every language.
        column.typedRow(valueText(c.customer_social_media[i].type), {}, valueText(c.customer_social_media[i].name));
    }
    for (std::size_t i = 0; i < c.customer_note.size(); ++i) {
        if (i == 0)
            column.heading(QStringLiteral("Notes"));
        // The note's number is its index plus one, so the second note reads "Note 2". The label is
        // already translated with the number in it, hence the false at the end.
        column.row(VLKitTheme::text(QStringLiteral("Note @value"), {{QStringLiteral("value"), QString::number(i + 1)}}),
                   valueText(c.customer_note[i].note), false);
    }
    for (std::size_t i = 0; i < c.customer_email.size(); ++i) {
        if (i == 0)
            column.heading(QStringLiteral("E-Mails"));
        // The type labels the row and goes through the list of contact types; the address itself
        // is shown as stored.
        column.typedRow(c.customer_email[i].type, VLCustomerScreens::contactTypes(), valueText(c.customer_email[i].email));
    }
    for (std::size_t i = 0; i < c.customer_phone.size(); ++i) {
        if (i == 0)
            column.heading(QStringLiteral("Phones"));
        column.typedRow(c.customer_phone[i].type, VLCustomerScreens::contactTypes(), valueText(c.customer_phone[i].phone));
    }

    // The plus button is created without a handler.
    auto *documents = new VLHeaderOptions(QStringLiteral("Documents"),
                                          {new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25)}, 25,
                                          false, this);
    documents->setObjectName(QStringLiteral("vlCustomerDocumentsHeader"));
    column.widget(documents);
    column.space(5);
    // A layout of its own keeps the cards 10 apart instead of the 15 used between rows.
    auto *cards = new QVBoxLayout;
    cards->setSpacing(10);
    for (int i = 0; i < 3; ++i)
        cards->addWidget(documentCard(this));
    // Adding the nested layout hands its ownership to the column's layout.
    column.layout(cards);
    column.space(5);
}
