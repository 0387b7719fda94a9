/*
 * Builds the key list once and derives a text table for each language from it, so the tables can't
 * differ in their keys. A call to table() or languageKeys() goes through translations(), whose
 * first use runs buildTables(), which in turn pulls the list from keys() and so from buildKeys().
 * Both results live in function-local statics and are handed out by const reference, so callers
 * share one copy that lasts until program exit. A new key is therefore one line in buildKeys(),
 * while a new language needs its own table in buildTables().
 */
#include "language/vl_translation.h"

namespace {

// A key is the exact text a caller passes to the lookup: matching is by hash and is
// case-sensitive, so "E-Mail" and "E-mail" would be different keys. Keys with "@value", "@client"
// or "@user" are stored with the placeholder still in them, because VLTranslator::get() fills it
// only after the lookup. This runs inside the initializer of keys(), so it must not call keys() or
// translations() itself.
QStringList buildKeys()
{
    // Only these texts are translated; any other text shows as written in every language.
    return {
        QStringLiteral("Account"),
        QStringLiteral("Accountant"),
        QStringLiteral("Action"),
        QStringLiteral("Add E-Mail"),
        QStringLiteral("Additional Address"),
        QStringLiteral("Address"),
        QStringLiteral("Address @value"),
        QStringLiteral("Address Type"),
        QStringLiteral("Ads Tools"),
        QStringLiteral("Authenticate Error"),
        QStringLiteral("Balance"),
        QStringLiteral("Bank Account"),
        QStringLiteral("Bank Account Owner"),
        QStringLiteral("Bank Name"),
        QStringLiteral("Basic Information"),
        QStringLiteral("BIC"),
        QStringLiteral("Billing Address"),
        QStringLiteral("Birthday"),
        QStringLiteral("Bundled Customer"),
        QStringLiteral("Can have a maximum of 50 digits"),
        QStringLiteral("Chat"),
        QStringLiteral("Choose"),
        QStringLiteral("City"),
        QStringLiteral("Client"),
        QStringLiteral("Company"),
        QStringLiteral("Company Name"),
        QStringLiteral("Conditions"),
        QStringLiteral("Contact"),
        QStringLiteral("Contact Person"),
        QStringLiteral("Contact Person @value"),
        QStringLiteral("Costumer Supplier Number"),
        QStringLiteral("Country"),
        QStringLiteral("Create"),
        QStringLiteral("Create Client"),
        QStringLiteral("Create Customer"),
        QStringLiteral("Create New Customer"),
        QStringLiteral("Create User"),
        QStringLiteral("CRM"),
        QStringLiteral("Customer"),
        QStringLiteral("Customer and Deliverer"),
        QStringLiteral("Customer E-Mail"),
        QStringLiteral("Customer ID"),
        QStringLiteral("Customer Information"),
        QStringLiteral("Customer Supplier Number"),
        QStringLiteral("Dashboard"),
        QStringLiteral("Date of Creation"),
        QStringLiteral("Deals"),
        QStringLiteral("Delete Client"),
        QStringLiteral("Delete Customer"),
        QStringLiteral("Delete User"),
        QStringLiteral("Deliverer"),
        QStringLiteral("Documents"),
        QStringLiteral("Due Amount"),
        QStringLiteral("Due Date"),
        QStringLiteral("E-Mail"),
        QStringLiteral("E-Mail @value"),
        QStringLiteral("E-Mails"),
        QStringLiteral("Earnings"),
        QStringLiteral("Edit @client"),
        QStringLiteral("Edit @user"),
        QStringLiteral("Edit Client"),
        QStringLiteral("Edit Customer"),
        QStringLiteral("Edit User"),
        QStringLiteral("Email in use"),
        QStringLiteral("Employees"),
        QStringLiteral("English"),
        QStringLiteral("Enter Role Name"),
        QStringLiteral("Finance"),
        QStringLiteral("First Name"),
        QStringLiteral("Full Name"),
        QStringLiteral("German"),
        QStringLiteral("Hello"),
        QStringLiteral("House Number"),
        QStringLiteral("HRM"),
        QStringLiteral("IBAN"),
        QStringLiteral("Incoterm"),
        QStringLiteral("Invalid Email"),
        QStringLiteral("Invoice"),
        QStringLiteral("Invoices"),
        QStringLiteral("Is assigned automatically"),
        QStringLiteral("Issue Date"),
        QStringLiteral("Language"),
        QStringLiteral("Last Login"),
        QStringLiteral("Last Name"),
        QStringLiteral("Login"),
        QStringLiteral("LogOut"),
        QStringLiteral("Manage Client"),
        QStringLiteral("Manage Clients"),
        QStringLiteral("Manage Customer"),
        QStringLiteral("Manage Roles"),
        QStringLiteral("Manage User"),
        QStringLiteral("Manage Users"),
        QStringLiteral("Must be at least 5 digits"),
        QStringLiteral("Name"),
        QStringLiteral("Note"),
        QStringLiteral("Note @value"),
        QStringLiteral("Notes"),
        QStringLiteral("Open Invoices"),
        QStringLiteral("Password"),
        QStringLiteral("Password Confirmation"),
        QStringLiteral("Person"),
        QStringLiteral("Phone"),
        QStringLiteral("Phone @value"),
        QStringLiteral("Phones"),
        QStringLiteral("Post Code"),
        QStringLiteral("Privacy"),
        QStringLiteral("Products & Services"),
        QStringLiteral("Profile"),
        QStringLiteral("Project"),
        QStringLiteral("Projects"),
        QStringLiteral("Relationship"),
        QStringLiteral("Required field"),
        QStringLiteral("Role"),
        QStringLiteral("Routing ID for Customer"),
        QStringLiteral("Routing ID for XBill"),
        QStringLiteral("Sales Tax ID-Nr."),
        QStringLiteral("Save"),
        QStringLiteral("Search Customer"),
        QStringLiteral("Search Role or Permission"),
        QStringLiteral("Settings"),
        QStringLiteral("Shipping Address"),
        QStringLiteral("Show Contact Person on Receipt"),
        QStringLiteral("Show Customer"),
        QStringLiteral("Sir"),
        QStringLiteral("Social Media"),
        QStringLiteral("Social Media @value"),
        QStringLiteral("Social Medias"),
        QStringLiteral("Staff"),
        QStringLiteral("Status"),
        QStringLiteral("Street"),
        QStringLiteral("Street Name"),
        QStringLiteral("Suport"),
        QStringLiteral("Support"),
        QStringLiteral("Tax Information"),
        QStringLiteral("Tax Number"),
        QStringLiteral("Terms"),
        QStringLiteral("Terms of Payment"),
        QStringLiteral("Terms of Shipment"),
        QStringLiteral("This email is being used by another account"),
        QStringLiteral("This email is not linked to any account"),
        QStringLiteral("This Month Total Estimate"),
        QStringLiteral("Title"),
        QStringLiteral("Total Discount"),
        QStringLiteral("Total Estimate"),
        QStringLiteral("Type"),
        QStringLiteral("User"),
        QStringLiteral("User Management"),
        QStringLiteral("Vendor"),
        QStringLiteral("XBill"),
        QStringLiteral("Your password and password confirmation have different values"),
        QStringLiteral("Your password is incorrect"),
        QStringLiteral("Zoom Meeting"),
        VLTranslation::passwordTooLongKey(),
    };
}

// Runs while the static in translations() is being initialized. Calling keys() here is fine
// because that is a separate static, but calling translations() or table() would re-enter the
// unfinished initialization, which C++ leaves undefined.
QList<VLTranslation::Language> buildTables()
{
    VLTranslation::Language english{QStringLiteral("en_US"), {}};
    VLTranslation::Language german{QStringLiteral("de_DE"), {}};
    // One loop fills both tables, which keeps their key sets equal. A text listed twice would do
    // no harm here, since insert() replaces the earlier entry with the same value, though keys()
    // would still return it twice.
    for (const QString &key : VLTranslation::keys()) {
        english.texts.insert(key, key);
        // The prefix goes before the whole key, so placeholders survive it: "Edit @client" becomes
        // "_DE_Edit @client", and get() can still find "@client" in the result.
        german.texts.insert(key, QStringLiteral("_DE_") + key);
    }
    // This order is visible outside: languageKeys() reports it, and VLTranslator::lookup() tries
    // tables of the same language group in this order, so the first one holding the text wins.
    return {english, german};
}

} // namespace

const QStringList &VLTranslation::keys()
{
    // Initialized on the first call, and C++ makes other threads wait until that is done. Later
    // calls return the same list without building it again.
    static const QStringList all = buildKeys();
    return all;
}

const QList<VLTranslation::Language> &VLTranslation::translations()
{
    // The tables must stay in this static and stay unchanged after they are built, because table()
    // gives out pointers into them.
    static const QList<Language> tables = buildTables();
    return tables;
}

// The match is on the full key: "de_DE" finds a table, while "de" or "de_CH" gives null, and
// VLTranslator then falls back to comparing only the part before the underscore. The pointer
// belongs to the static list, so callers must not delete it and may keep it until program exit.
const QHash<QString, QString> *VLTranslation::table(const QString &languageKey)
{
    // The loop variable has to be a reference. With a copy, the address returned below would point
    // into an object that is gone when the function returns.
    for (const Language &language : translations()) {
        if (language.languageKey == languageKey)
            return &language.texts;
    }
    return nullptr;
}

// Collects a new list on each call, so the caller may change it without touching the tables.
QStringList VLTranslation::languageKeys()
{
    QStringList result;
    for (const Language &language : translations())
        result.append(language.languageKey);
    return result;
}
