/*
 * Turns a customer record into a column of titled cards, once, in the constructor. Each section
 * collects its label/value lines in a list and passes it to the local card helper, which creates
 * the card, adds it to the layout and records it. The order of the sections in the code is
 * therefore the order on screen and in the card list. Nothing here updates the cards later, so a
 * changed customer needs a new widget.
 */
#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_customer_data_widget.h"

#include "models/vl_customer_model.h"
#include "repositories/others/vl_format_date.h"
#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_card.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QVBoxLayout>

namespace {

using Lines = QList<VLTitleValue>;

// An absent value becomes an empty string, so the line stays with its label and an empty value.
// addPresent drops such a line instead.
QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// A line only when the value is there.
void addPresent(Lines &lines, const QString &label, const std::optional<QString> &value)
{
    // The test is for presence, not for content: a value that is stored as an empty string still
    // gets its line.
    if (value)
        lines.append({label, *value});
}

// A line labelled with a stored type: translated when it is one of the fixed choices.
VLTitleValue typed(const QString &type, const QStringList &options, const QString &value)
{
    // The label is already the text to show, so the last field is false and the line doesn't treat
    // it as a translation key. It is worked out once, when the panel is built.
    return {VLCustomerScreens::shownOption(type, options), value, false};
}

} // namespace

VLDesktopCustomerDataWidget::VLDesktopCustomerDataWidget(const VLCustomerModel &c, std::function<void()> onEdit,
                                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLDesktopCustomerDataWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    // The callback is moved into the button and must not be used again in this constructor.
    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25, std::move(onEdit));
    edit->setObjectName(QStringLiteral("vlCustomerDataEdit"));
    m_header = new VLHeaderOptions(QStringLiteral("Customer Information"), {edit}, 25, false, this);
    column->addWidget(m_header);

    // A nested layout lets the cards stand 31 apart while the header and the group of cards keep
    // the 20 of the outer column.
    auto *cards = new QVBoxLayout;
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(31);
    column->addLayout(cards);
    // Captures by reference, which holds only because it is called within this constructor and not
    // stored. Titles are translation keys unless the caller passes false.
    const auto card = [&](const QString &title, const Lines &lines, bool titleIsKey = true) {
        auto *details = new VLDesktopCard(title, lines, titleIsKey, this);
        cards->addWidget(details);
        m_cards << details;
    };

    // The type decides which name lines follow: "Person" adds three, "Company" adds one, and
    // another type adds none. These lines use text(), so a missing name shows as an empty value.
    Lines basic{{QStringLiteral("Type"), VLCustomerScreens::shownOption(c.customer_type, VLCustomerScreens::customerTypes())}};
    if (c.customer_type == QLatin1String("Person")) {
        basic.append({QStringLiteral("Title"), text(c.personal_title)});
        basic.append({QStringLiteral("First Name"), text(c.personal_first_name)});
        basic.append({QStringLiteral("Last Name"), text(c.personal_last_name)});
    }
    if (c.customer_type == QLatin1String("Company"))
        basic.append({QStringLiteral("Company Name"), text(c.company_name)});
    basic.append({QStringLiteral("Relationship"),
                  VLCustomerScreens::shownOption(c.relationship, VLCustomerScreens::relationships())});
    // The day the record was created, not its last change.
    basic.append({QStringLiteral("Date of Creation"), VLFormatDate::formatDate(c.created_in)});
    card(QStringLiteral("Basic Information"), basic);

    for (const VLCustomerAddressModel &a : c.customer_address) {
        // A fresh list for each address. If none of the five values is present the list stays
        // empty, and the card is then just its title above an empty box.
        Lines lines;
        addPresent(lines, QStringLiteral("Street"), a.street_name);
        addPresent(lines, QStringLiteral("Additional Address"), a.additional_address);
        addPresent(lines, QStringLiteral("Post Code"), a.post_code);
        addPresent(lines, QStringLiteral("City"), a.city);
        addPresent(lines, QStringLiteral("Country"), a.country);
        // The title is already resolved from the stored address type, so it is passed as plain
        // text and not as a key.
        card(VLCustomerScreens::shownOption(a.address_type, VLCustomerScreens::addressTypes()), lines, false);
    }
    for (const VLCustomerBankAccountModel &b : c.customer_bank) {
        Lines lines;
        addPresent(lines, QStringLiteral("IBAN"), b.iban);
        addPresent(lines, QStringLiteral("BIC"), b.bic);
        addPresent(lines, QStringLiteral("Bank Name"), b.bank_name);
        addPresent(lines, QStringLiteral("Bank Account Owner"), b.bank_account_owner);
        // Each account gets the same title; two accounts give two cards named "Bank Account", in
        // stored order.
        card(QStringLiteral("Bank Account"), lines);
    }
    // Presence of the tax record decides on the card, not its contents: both lines are there even
    // if their values are missing.
    if (c.customer_tax) {
        card(QStringLiteral("Tax Information"), {{QStringLiteral("Tax Number"), text(c.customer_tax->tax_number)},
                                                 {QStringLiteral("Sales Tax ID-Nr."), text(c.customer_tax->sales_tax_id_nr)}});
    }
    // Same rule as for the tax record: both lines or no card.
    if (c.customer_xbill) {
        card(QStringLiteral("XBill"),
             {{QStringLiteral("Routing ID for XBill"), text(c.customer_xbill->routing_id_for_customer)},
              {QStringLiteral("Costumer Supplier Number"), text(c.customer_xbill->customer_supplier_number)}});
    }
    for (const VLCustomerContactPersonModel &p : c.customer_contact) {
        Lines lines;
        addPresent(lines, QStringLiteral("First Name"), p.first_name);
        addPresent(lines, QStringLiteral("Last Name"), p.last_name);
        addPresent(lines, QStringLiteral("E-Mail"), p.email);
        addPresent(lines, QStringLiteral("Phone"), p.phone);
        card(QStringLiteral("Contact"), lines);
    }
    // The e-mails share one card with a line each, labelled by type. The check on the list keeps
    // an empty card from appearing when there are none. Phones, social media and notes work the
    // same way.
    if (!c.customer_email.empty()) {
        Lines lines;
        for (const VLCustomerEmailModel &e : c.customer_email)
            lines.append(typed(e.type, VLCustomerScreens::contactTypes(), text(e.email)));
        card(QStringLiteral("E-Mails"), lines);
    }
    if (!c.customer_phone.empty()) {
        Lines lines;
        for (const VLCustomerPhoneModel &p : c.customer_phone)
            lines.append(typed(p.type, VLCustomerScreens::contactTypes(), text(p.phone)));
        card(QStringLiteral("Phones"), lines);
    }
    if (!c.customer_social_media.empty()) {
        Lines lines;
        // Network names read the same in every language.
        for (const VLCustomerSocialMediaModel &s : c.customer_social_media)
            lines.append(typed(text(s.type), {}, text(s.name)));
        card(QStringLiteral("Social Medias"), lines);
    }
    if (!c.customer_note.empty()) {
        Lines lines;
        for (std::size_t i = 0; i < c.customer_note.size(); ++i) {
            // The number counts from 1 while the index counts from 0: the first note is "Note 1".
            // It is put into the translated text here, so the finished label is marked below as
            // not being a key.
            const QString label = VLKitTheme::text(QStringLiteral("Note @value"),
                                                   {{QStringLiteral("value"), QString::number(i + 1)}});
            lines.append({label, text(c.customer_note[i].note), false});
        }
        card(QStringLiteral("Notes"), lines);
    }
    // Takes up spare height at the end, so that the header and cards stay together at the top.
    column->addStretch(1);
}
