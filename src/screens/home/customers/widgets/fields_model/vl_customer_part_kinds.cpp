/*
 * Describes every kind of part as data, once, and answers lookups in that list. buildKinds() runs
 * a chain of calls on a KindBuilder per kind; the chain collects the form fields and, next to
 * them, pointers to the members they edit, and build() turns these into the closures that read,
 * write, add, copy and remove. The closures keep no controller and no entry: the controller comes
 * in with each call and the entry is looked up by uuid at that moment. ListSlot kinds work on the
 * controller's lists, SingleSlot kinds on an optional member of the customer record.
 */
#include "screens/home/customers/widgets/fields_model/vl_customer_part_kinds.h"

#include "controllers/customers/vl_new_customer_controller.h"
#include "models/vl_timestamp.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "theme/vl_text_style.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

using Kind = VLCustomerPartKind;
using Field = VLFieldDescriptor;

// Compared with the stored customer_type, so it is a data value and not a label: with another
// spelling, stored companies would no longer be recognised.
const QString kCompany = QStringLiteral("Company");

// Asked anew on each call, so groups and chips follow a change of the customer type although the
// kinds are built once.
bool isCompany(const VLNewCustomerController &c)
{
    return c.customer().customer_type == kCompany;
}

// The member a key reads and writes: optional text, required text or a flag.
template<typename Part>
using Member = std::variant<std::optional<QString> Part::*, QString Part::*, bool Part::*>;

// An invalid result means "no value". An unset optional and an empty required text both read as
// invalid, while an optional holding "" reads as a valid empty text. A flag is always valid, false
// included.
template<typename Part>
QVariant readMember(const Part &part, const Member<Part> &member)
{
    // The lambda is compiled once per alternative of Member, and `if constexpr` keeps the one
    // branch that fits. A further alternative would land in the last branch and be treated like a
    // flag.
    return std::visit([&](auto m) -> QVariant {
        using Value = std::remove_cvref_t<decltype(part.*m)>;
        if constexpr (std::is_same_v<Value, std::optional<QString>>)
            return part.*m ? QVariant(*(part.*m)) : QVariant();
        else if constexpr (std::is_same_v<Value, QString>)
            return (part.*m).isEmpty() ? QVariant() : QVariant(part.*m);
        else
            return QVariant(part.*m);
    }, member);
}

// Writing text always leaves an optional set: clearing a city stores "", which readMember() then
// returns as a valid empty text, not as an unset field.
template<typename Part>
void writeMember(Part &part, const Member<Part> &member, const QVariant &value)
{
    std::visit([&](auto m) {
        using Value = std::remove_cvref_t<decltype(part.*m)>;
        // Just the flag needs a branch of its own, since an optional text and a plain text both
        // accept a QString by assignment.
        if constexpr (std::is_same_v<Value, bool>)
            part.*m = value.toBool();
        else
            // What was typed, the empty text included: a cleared input is an empty field.
            part.*m = value.toString();
    }, member);
}

// Draws the sign once, when the kinds are built, so its colour and font stay as they were then. A
// QPixmap needs a running GUI application, hence the call from buildKinds() and not from a
// constant of this namespace.
QIcon percentIcon()
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content; without this the sign would stand on random pixels.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(VLTextStyle::mobileH3Bold());
    painter.setPen(QColor(0x6C, 0x75, 0x7D));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("%"));
    return QIcon(pixmap);
}

// Each value serves as the stored value and as the label. The third member of the item is the
// reverse of `translate`: options(list, false) gives items with true there.
QList<VLDropDownItem> options(const QStringList &values, bool translate = true)
{
    QList<VLDropDownItem> items;
    for (const QString &value : values)
        items.append(VLDropDownItem{value, value, !translate});
    return items;
}

// Where a kind's parts live: a list of the editor controller, or a single part of the record.
template<typename Part>
struct ListSlot {};
template<typename Part>
struct SingleSlot {
    // Names which optional of the record holds the part, not a particular record, so the closures
    // can keep a copy of the slot and apply it to whichever customer they are given.
    std::optional<Part> VLCustomerModel::*part;
};

// Builds one kind from its inputs, each tied to the member it edits.
template<typename Part>
class KindBuilder {
public:
    // `newUuid` is kept as a function and called for each new or copied entry. What is already set
    // in `kind` stays, such as canCopy = false for a list kind.
    KindBuilder(Kind kind, QString (*newUuid)())
        : m_kind(std::move(kind))
        , m_newUuid(newUuid)
    {
    }

    // The order of the calls in the chain is the order of the inputs on the form. `beside` puts
    // this input on the line of the one before it.
    KindBuilder &text(const char *key, std::optional<QString> Part::*member, const QString &label, const QString &hint,
                      bool beside = false, const QIcon &icon = {})
    {
        Field field{QString::fromLatin1(key), label, Field::Kind::Text, hint};
        field.endIcon = icon;
        return input(field, member, beside);
    }
    // M is left open so that optional and required text members both fit; the conversion to
    // Member<Part> below picks the matching alternative.
    template<typename M>
    KindBuilder &choice(const char *key, M member, const QString &label, const QString &hint,
                        QList<VLDropDownItem> items, bool beside = false)
    {
        Field field{QString::fromLatin1(key), label, Field::Kind::DropDown, hint};
        field.items = std::move(items);
        // A choice stored by someone else (another version, the server) is kept and shown as it is.
        field.offerStoredChoice = true;
        return input(field, Member<Part>(member), beside);
    }
    // A toggle is not moved beside the field before it, but a later input placed beside would
    // share its line.
    KindBuilder &toggle(const char *key, bool Part::*member, const QString &label)
    {
        return input(Field{QString::fromLatin1(key), label, Field::Kind::Toggle}, member);
    }
    // A note goes into the fields without a member, so reading its key gives an invalid value and
    // writing it returns false.
    KindBuilder &note(const char *key, const QString &text)
    {
        append(Field{QString::fromLatin1(key), text, Field::Kind::Note}, false);
        return *this;
    }
    // The fields a new entry starts with (besides uuid, customer uuid and stamp).
    KindBuilder &defaults(std::function<void(Part &)> defaults)
    {
        m_defaults = std::move(defaults);
        return *this;
    }

    // Fills in the closures for a kind kept as a list. `chipNeedsCompany` limits the chip, not the
    // group: a private customer with one contact person still sees that group, and one without any
    // is not offered the chip. The kind is moved out at the end, so a builder is good for one
    // build.
    Kind build(ListSlot<Part>, bool chipNeedsCompany = false)
    {
        // Copied into the closures, because the builder is a temporary of buildKinds() while the
        // closures live on in the list of kinds.
        auto members = m_members;
        const Kind::Notify notify = m_kind.notify;
        m_kind.shown = [](const VLNewCustomerController &c) { return !c.parts<Part>().empty(); };
        // The chip adds the first entry and is no longer offered after that.
        m_kind.offered = [chipNeedsCompany](const VLNewCustomerController &c) {
            return c.parts<Part>().empty() && (!chipNeedsCompany || isCompany(c));
        };
        m_kind.entries = [](const VLNewCustomerController &c) {
            QStringList uuids;
            for (const Part &part : c.parts<Part>())
                uuids << part.uuid;
            return uuids;
        };
        m_kind.read = [members](const VLNewCustomerController &c, const QString &uuid, const QString &key) {
            const Part *part = find(c.parts<Part>(), uuid);
            const auto member = members.find(key);
            return part && member != members.end() ? readMember(*part, member->second) : QVariant();
        };
        // Changes a copy of the entry and hands it to editPart() as a whole, with its uuid
        // unchanged. The lookups come first, so a missing entry or unknown key leaves everything
        // as it was, the stamp included. Typing a street passes false as the second argument,
        // since addresses use OnChoice; picking an address type passes true.
        m_kind.write = [members, notify](VLNewCustomerController &c, const QString &uuid, const QString &key,
                                         const QVariant &value) {
            const Part *stored = find(c.parts<Part>(), uuid);
            const auto member = members.find(key);
            if (!stored || member == members.end())
                return false;
            Part edited = *stored;
            writeMember(edited, member->second, value);
            edited.synchronized_in = VLTimestamp::now();
            return c.editPart(edited, notifies(notify, member->kind));
        };
        m_kind.add = [newUuid = m_newUuid, defaults = m_defaults](VLNewCustomerController &c) {
            c.addPart(fresh(c, newUuid, defaults));
        };
        m_kind.copy = [newUuid = m_newUuid](VLNewCustomerController &c, const QString &uuid) {
            const Part *source = find(c.parts<Part>(), uuid);
            if (!source)
                return;
            // Copied by value before addPart() runs: `source` points into the very list that is
            // about to grow.
            Part copy = *source;
            // With the old uuid, find() would stop at the original and the copy could never be
            // edited.
            copy.uuid = newUuid();
            copy.customer_uuid = c.customer().uuid;
            copy.synchronized_in = VLTimestamp::now();
            c.addPart(copy);
        };
        m_kind.remove = [](VLNewCustomerController &c) {
            const std::vector<Part> &list = c.parts<Part>();
            // back() on an empty vector is undefined, so an empty list is left alone.
            if (!list.empty())
                c.removePart<Part>(list.back().uuid);
        };
        // m_kind is a member, so a plain return would copy it.
        return std::move(m_kind);
    }

    // Fills in the closures for a part held by the record itself. With `needsCompany`, a private
    // customer gets neither group nor chip: a tax part still in the record is hidden, not removed,
    // and shows again when the type is set back to company.
    Kind build(SingleSlot<Part> slot, bool needsCompany)
    {
        auto members = m_members;
        const Kind::Notify notify = m_kind.notify;
        // Shared by `shown` and `entries`, so that a visible group always has its one entry and a
        // hidden one has none.
        const auto present = [slot, needsCompany](const VLNewCustomerController &c) {
            return (c.customer().*slot.part).has_value() && (!needsCompany || isCompany(c));
        };
        m_kind.single = true;
        m_kind.canAdd = false;
        m_kind.canCopy = false;
        m_kind.shown = present;
        m_kind.offered = [slot, needsCompany](const VLNewCustomerController &c) {
            return !(c.customer().*slot.part).has_value() && (!needsCompany || isCompany(c));
        };
        m_kind.entries = [slot, present](const VLNewCustomerController &c) {
            return present(c) ? QStringList{(c.customer().*slot.part)->uuid} : QStringList{};
        };
        // Goes by the uuid alone and does not ask for the customer type, as does `write`.
        m_kind.read = [slot, members](const VLNewCustomerController &c, const QString &uuid, const QString &key) {
            const std::optional<Part> &part = c.customer().*slot.part;
            const auto member = members.find(key);
            return part && part->uuid == uuid && member != members.end() ? readMember(*part, member->second)
                                                                          : QVariant();
        };
        m_kind.write = [slot, members, notify](VLNewCustomerController &c, const QString &uuid, const QString &key,
                                               const QVariant &value) {
            const std::optional<Part> &stored = c.customer().*slot.part;
            const auto member = members.find(key);
            // The uuid counts here too: a part removed and added again has a new one, and an
            // editor still open for the old part must not write into it.
            if (!stored || stored->uuid != uuid || member == members.end())
                return false;
            c.updateCustomer(
                [&](VLCustomerModel &record) {
                    // Dereferenced without another test, relying on the check of `stored` just
                    // before the update.
                    Part &part = *(record.*slot.part);
                    writeMember(part, member->second, value);
                    part.synchronized_in = VLTimestamp::now();
                },
                notifies(notify, member->kind));
            return true;
        };
        m_kind.add = [slot, newUuid = m_newUuid, defaults = m_defaults](VLNewCustomerController &c) {
            // Built before the update starts, because fresh() reads the customer from the
            // controller. The assignment replaces a part that is already there.
            const Part part = fresh(c, newUuid, defaults);
            c.updateCustomer([&](VLCustomerModel &record) { record.*slot.part = part; });
        };
        // Does nothing but must be set: calling an empty std::function throws.
        m_kind.copy = [](VLNewCustomerController &, const QString &) {};
        m_kind.remove = [slot](VLNewCustomerController &c) {
            c.updateCustomer([&](VLCustomerModel &record) { (record.*slot.part).reset(); });
        };
        return std::move(m_kind);
    }

private:
    // Registers an input twice, as a field to show and as a member to edit, both under field.key.
    // The field's kind is kept as well, because notifies() needs it on each write.
    KindBuilder &input(const Field &field, Member<Part> member, bool beside = false)
    {
        append(field, beside);
        m_members.push_back(Input{field.key, member, field.kind});
        return *this;
    }
    // Every label is a translation key; an input placed beside shares the line of the one before.
    void append(Field field, bool beside)
    {
        field.translateLabel = true;
        // Also changes the field before: placing house_number beside puts street_name on the left
        // and itself on the right. For the first field of a kind there is nothing to share a line
        // with, so `beside` has no effect.
        if (beside && !m_kind.fields.isEmpty()) {
            m_kind.fields.last().place = Field::Place::Left;
            field.place = Field::Place::Right;
        }
        m_kind.fields.append(std::move(field));
    }

    struct Input {
        QString key;
        Member<Part> second;
        Field::Kind kind;
    };
    // A few inputs per kind: a scan is the lookup.
    struct Members : std::vector<Input> {
        // Returns end() for an unknown key, which callers must test before using `second`. Of two
        // inputs with the same key, the first one would answer for both.
        auto find(const QString &key) const
        {
            return std::find_if(this->begin(), this->end(), [&](const Input &input) { return input.key == key; });
        }
    };

    // Null when no entry has the uuid. The pointer leads into the list itself, so it must not be
    // used after entries are added or removed.
    static const Part *find(const std::vector<Part> &list, const QString &uuid)
    {
        const auto it = std::find_if(list.begin(), list.end(), [&](const Part &p) { return p.uuid == uuid; });
        return it == list.end() ? nullptr : &*it;
    }

    // Always gives true and Never gives false for any input. OnChoice depends on the input: false
    // for typed text such as the tax number, true for a toggle or a drop-down.
    static bool notifies(Kind::Notify notify, Field::Kind input)
    {
        if (notify == Kind::Notify::Always)
            return true;
        return notify == Kind::Notify::OnChoice && input != Field::Kind::Text;
    }

    // The defaults run last, so they work on an entry that already has its uuid, customer and
    // stamp. Kinds without defaults, such as bank accounts, leave the function empty, and calling
    // it then would throw.
    static Part fresh(const VLNewCustomerController &c, QString (*newUuid)(), const std::function<void(Part &)> &defaults)
    {
        Part part;
        part.uuid = newUuid();
        part.customer_uuid = c.customer().uuid;
        part.synchronized_in = VLTimestamp::now();
        if (defaults)
            defaults(part);
        return part;
    }

    Kind m_kind;
    QString (*m_newUuid)();
    Members m_members;
    std::function<void(Part &)> m_defaults;
};

// Sets the descriptive data; the other members keep the defaults of VLCustomerPartKind, that is, a
// list kind with add and copy allowed.
Kind kind(const char *id, const QString &title, const QString &chip, int chipOrder, Kind::Notify notify)
{
    Kind k;
    k.id = QString::fromLatin1(id);
    k.titleKey = title;
    k.chipLabelKey = chip;
    k.chipOrder = chipOrder;
    k.notify = notify;
    return k;
}

// The order of the appends is the order of the groups on the form, while chipOrder sorts the chips
// on its own: notes stand before contact persons here, yet their chips are 8 and 7. The field keys
// tie inputs to members and must be unique within a kind.
QList<Kind> buildKinds()
{
    using N = Kind::Notify;
    const QString choose = QStringLiteral("Choose");
    const QList<VLDropDownItem> privateOrBusiness = options(VLCustomerScreens::contactTypes());
    // Brand names and bare figures read the same in every language.
    const QList<VLDropDownItem> networks =
        options({QStringLiteral("Website"), QStringLiteral("LinkedIn"), QStringLiteral("Facebook"),
                 QStringLiteral("Instagram"), QStringLiteral("TikTok"), QStringLiteral("Twitter")},
                false);
    const QString sampleEmail = QStringLiteral("anna.berg@example.com");
    QList<Kind> kinds;

    using Address = VLCustomerAddressModel;
    kinds << KindBuilder<Address>(kind("address", QStringLiteral("Address @value"), QStringLiteral("Address"), 1, N::OnChoice),
                                  &VLGenerateUuidRepository::customerModelAddress)
                 .choice("address_type", &Address::address_type, QStringLiteral("Address Type"),
                         QStringLiteral("Billing Address"),
                         options(VLCustomerScreens::addressTypes()))
                 .text("additional_address", &Address::additional_address, QStringLiteral("Additional Address"),
                       QStringLiteral("Additional Address"))
                 .text("street_name", &Address::street_name, QStringLiteral("Street Name"), QStringLiteral("Bern Straße"))
                 .text("house_number", &Address::house_number, QStringLiteral("House Number"), QStringLiteral("2"), true)
                 .text("post_code", &Address::post_code, QStringLiteral("Post Code"), QStringLiteral("242435"))
                 .text("city", &Address::city, QStringLiteral("City"), QStringLiteral("Bern"), true)
                 .text("country", &Address::country, QStringLiteral("Country"), QStringLiteral("Germany"))
                 .defaults([](Address &a) { a.address_type = QStringLiteral("Billing Address"); })
                 .build(ListSlot<Address>{});

    using Email = VLCustomerEmailModel;
    kinds << KindBuilder<Email>(kind("email", QStringLiteral("E-Mail @value"), QStringLiteral("E-Mail"), 2, N::Always),
                                &VLGenerateUuidRepository::customerModelEmail)
                 .text("email", &Email::email, QStringLiteral("E-Mail"), sampleEmail)
                 .choice("type", &Email::type, QStringLiteral("Type"), choose, privateOrBusiness)
                 .defaults([](Email &e) { e.type = QStringLiteral("Private"); })
                 .build(ListSlot<Email>{});

    using Phone = VLCustomerPhoneModel;
    kinds << KindBuilder<Phone>(kind("phone", QStringLiteral("Phone @value"), QStringLiteral("Phone"), 3, N::Always),
                                &VLGenerateUuidRepository::customerModelPhone)
                 .text("phone", &Phone::phone, QStringLiteral("Phone"), QStringLiteral("0242 42435"))
                 .choice("type", &Phone::type, QStringLiteral("Type"), choose, privateOrBusiness, true)
                 .defaults([](Phone &p) { p.type = QStringLiteral("Private"); })
                 .build(ListSlot<Phone>{});

    using Social = VLCustomerSocialMediaModel;
    kinds << KindBuilder<Social>(kind("social", QStringLiteral("Social Media @value"), QStringLiteral("Social Medias"), 4,
                                      N::Always),
                                 &VLGenerateUuidRepository::customerModelSocial)
                 .text("name", &Social::name, QStringLiteral("Name"), QStringLiteral("Website"))
                 .choice("type", &Social::type, QStringLiteral("Type"), choose, networks, true)
                 .defaults([](Social &s) { s.type = QStringLiteral("Website"); })
                 .build(ListSlot<Social>{});

    using Tax = VLCustomerTaxInformationModel;
    // Has no defaults, so a new part starts with the values of its model. The last argument of
    // build() keeps it to companies.
    kinds << KindBuilder<Tax>(kind("tax", QStringLiteral("Tax Information"), QStringLiteral("Tax Information"), 5,
                                   N::OnChoice),
                              &VLGenerateUuidRepository::customerModelTax)
                 .text("tax_number", &Tax::tax_number, QStringLiteral("Tax Number"), QStringLiteral("24647"))
                 .text("sales_tax_id_nr", &Tax::sales_tax_id_nr, QStringLiteral("Sales Tax ID-Nr."),
                       QStringLiteral("3536244"), true)
                 .toggle("allow_tax_free_invoices", &Tax::allow_tax_free_invoices, QStringLiteral("Allow Tax-Free Invoices"))
                 .note("tax_note",
                       QStringLiteral("If tax-free invoices are allowed for this customer, you will be informed of this "
                                      "when the receipt is created. For customers with a European sales tax ID number, "
                                      "an intra-community delivery or service is possible. For customers from Germany "
                                      "counts the billing of construction work according to §13b. For customers based "
                                      "in third countries, is the billing of deliveries or services to third countries "
                                      "an option."))
                 .build(SingleSlot<Tax>{&VLCustomerModel::customer_tax}, true);

    using XBill = VLCustomerXBillModel;
    // With Never, no input of this kind asks for the rest of the form to be told.
    kinds << KindBuilder<XBill>(kind("xbill", QStringLiteral("XBill"), QStringLiteral("XBill"), 6, N::Never),
                                &VLGenerateUuidRepository::customerModelXBill)
                 .note("xbill_note", QStringLiteral("XBill is a mandatory format for shipment to authorities."))
                 .text("routing_id_for_customer", &XBill::routing_id_for_customer, QStringLiteral("Routing ID for Customer"),
                       QStringLiteral("invoices@example.com"))
                 .text("customer_supplier_number", &XBill::customer_supplier_number,
                       QStringLiteral("Customer Supplier Number"), QStringLiteral("10024"))
                 .build(SingleSlot<XBill>{&VLCustomerModel::customer_xbill}, true);

    using Note = VLCustomerNoteModel;
    kinds << KindBuilder<Note>(kind("note", QStringLiteral("Note @value"), QStringLiteral("Note"), 8, N::Always),
                               &VLGenerateUuidRepository::customerModelNote)
                 .text("note", &Note::note, QStringLiteral("Note"), QStringLiteral("Is currently on vacation"))
                 .build(ListSlot<Note>{});

    using Contact = VLCustomerContactPersonModel;
    kinds << KindBuilder<Contact>(kind("contact", QStringLiteral("Contact Person @value"), QStringLiteral("Contact Person"),
                                       7, N::Always),
                                  &VLGenerateUuidRepository::customerModelContact)
                 .text("title", &Contact::title, QStringLiteral("Title"), QStringLiteral("Sir"))
                 .text("first_name", &Contact::first_name, QStringLiteral("First Name"), QStringLiteral("Anna"), true)
                 .text("last_name", &Contact::last_name, QStringLiteral("Last Name"), QStringLiteral("Berg"))
                 .toggle("show_contact_person_on_receipt", &Contact::show_contact_person_on_receipt,
                         QStringLiteral("Show Contact Person on Receipt"))
                 .text("phone", &Contact::phone, QStringLiteral("Phone"), QStringLiteral("01234 547457"))
                 .text("email", &Contact::email, QStringLiteral("E-Mail"), sampleEmail)
                 .defaults([](Contact &c) { c.show_contact_person_on_receipt = false; })
                 // Offered to companies; a person's leftover contacts stay visible until saved.
                 .build(ListSlot<Contact>{}, true);

    using Bank = VLCustomerBankAccountModel;
    Kind bank = kind("bank", QStringLiteral("Bank Account @value"), QStringLiteral("Bank Account"), 9, N::Never);
    // Must be set before the builder takes its copy of the kind; build() for a list does not touch
    // it.
    bank.canCopy = false;
    kinds << KindBuilder<Bank>(bank, &VLGenerateUuidRepository::customerModelBank)
                 .text("iban", &Bank::iban, QStringLiteral("IBAN"), QStringLiteral("CH14135524364"))
                 .text("bic", &Bank::bic, QStringLiteral("BIC"), QStringLiteral("4657547BEN"), true)
                 .text("bank_name", &Bank::bank_name, QStringLiteral("Bank Name"), QStringLiteral("Schweizer Bank"))
                 .text("bank_account_owner", &Bank::bank_account_owner, QStringLiteral("Bank Account Owner"),
                       QStringLiteral("Anna Berg"))
                 .build(ListSlot<Bank>{});

    using Conditions = VLCustomerConditionsModel;
    // Appended by hand because options() applies one translate setting to all its values, and here
    // "Incoterm" is translated while "2" is not.
    QList<VLDropDownItem> shipment = options({QStringLiteral("Incoterm")});
    shipment.append(VLDropDownItem{QStringLiteral("2"), QStringLiteral("2"), true});
    // The false given to build() offers and shows this single part for every customer type.
    kinds << KindBuilder<Conditions>(kind("conditions", QStringLiteral("Conditions"), QStringLiteral("Conditions"), 10,
                                          N::OnChoice),
                                     &VLGenerateUuidRepository::customerModelConditions)
                 .text("total_discount", &Conditions::total_discount, QStringLiteral("Total Discount"),
                       QStringLiteral("25"), false, percentIcon())
                 .choice("terms_of_payment", &Conditions::terms_of_payment, QStringLiteral("Terms of Payment"), choose,
                         options({QStringLiteral("1"), QStringLiteral("2")}, false))
                 .choice("terms_of_shipment", &Conditions::terms_of_shipment, QStringLiteral("Terms of Shipment"), choose,
                         shipment)
                 .build(SingleSlot<Conditions>{&VLCustomerModel::customer_condition}, false);
    return kinds;
}

} // namespace

// Built on the first call and unchanged afterwards, so references and pointers to its elements
// stay good while the program runs. That first call draws an icon and therefore needs the GUI
// application to exist.
const QList<VLCustomerPartKind> &VLCustomerPartKinds::all()
{
    static const QList<VLCustomerPartKind> kinds = buildKinds();
    return kinds;
}

// Matches the id exactly and returns null for an unknown one. The result points into the list of
// all() and is not owned by the caller.
const VLCustomerPartKind *VLCustomerPartKinds::find(const QString &id)
{
    for (const VLCustomerPartKind &k : all()) {
        if (k.id == id)
            return &k;
    }
    return nullptr;
}
