/*
 * Builds the table of an employee's HR sections and looks entries up in it. Seven entries are
 * bound by record() to one member record of VLUserModel, and their four JSON functions follow from
 * that member's type; children and documents are lists and get theirs by hand. A part leaves the
 * user through read, becomes a working copy in open, comes back through finish and is stored by
 * write. Passwords are in clear only between open and finish.
 */
#include "screens/home/employees/vl_emp_sections.h"

#include "models/vl_json_codec.h"
#include "models/vl_model_error.h"
#include "models/vl_user_model.h"
#include "repositories/others/vl_pass_hash.h"

#include <algorithm>

using Json = nlohmann::ordered_json;
using F = VLFieldDescriptor;
using K = VLFieldDescriptor::Kind;
using P = VLFieldDescriptor::Place;

namespace {

// Every drop-down in the table offers this same pair, so a change here reaches all of them. Gender
// is a radio input and carries its own options.
const QStringList kOneTwo{QStringLiteral("1"), QStringLiteral("2")};

// Masked inputs hold passwords: in clear while edited, enciphered in every JSON form.
Json cipherMasked(const VLFieldDescriptors &fields, Json map, bool encipher)
{
    for (const VLFieldDescriptor &field : fields) {
        if (field.kind != K::MaskedText)
            continue;
        const std::string key = field.key.toStdString();
        // An absent or null password is left as it is. The contains() test has to come first,
        // because operator[] on a JSON object that can be changed adds a missing key with a null
        // value.
        if (!map.contains(key) || !map[key].is_string())
            continue;
        const QString text = VLJsonCodec::toQString(map[key]);
        const std::optional<QString> changed = encipher ? VLPassHash::encrypt(text) : VLPassHash::decrypt(text);
        map[key] = VLJsonCodec::text(changed);
    }
    // The map came in by value, so the caller's JSON keeps its old text and only this returned
    // copy carries the change.
    return map;
}

// Completes a single-record section from a pointer to the member that holds it. R is deduced from
// that pointer, so &VLUserModel::bank alone picks both the place in the user and the type whose
// toJson() and fromJson() are used. Id, texts, route and fields must be set by the caller; the
// kind and the four functions are set here.
template<typename R>
VLEmpSection record(VLEmpSection section, R VLUserModel::*part)
{
    // Copied out so that open and finish each own their field list. A reference to the parameter
    // would dangle as soon as this function returns, while the functions live as long as the
    // table.
    const VLFieldDescriptors fields = section.fields;
    section.kind = VLEmpSection::Kind::Record;
    section.read = [part](const VLUserModel &user) { return (user.*part).toJson(); };
    // If fromJson() throws, the assignment does not happen and the user keeps the old record.
    section.write = [part](VLUserModel &user, const Json &map) { user.*part = R::fromJson(map); };
    // Decoding comes before deciphering: JSON that does not fit R throws here, and the cipher then
    // works on the record's own normalised keys.
    section.open = [fields](const Json &stored) { return cipherMasked(fields, R::fromJson(stored).toJson(), false); };
    // The working copy is not decoded again at this point, so one that no longer fits the record
    // is noticed only in write.
    section.finish = [fields](const Json &working) { return cipherMasked(fields, working, true); };
    return section;
}

// Lists: every entry read and written again through its record, in order.
template<typename R>
Json normalisedList(const Json &stored)
{
    // Tested explicitly because the loop below would not fail by itself: over a null it runs zero
    // times, and over an object it walks the values.
    if (!stored.is_array())
        throw VLModelError(QStringLiteral("the list is not an array"));
    // Started as an array, so an empty list comes out as [] and not as null.
    Json out = Json::array();
    for (const Json &entry : stored)
        out.push_back(R::fromJson(entry).toJson());
    return out;
}

// Turns the typed entries of a user into a JSON array in the same order; an empty vector gives [],
// which normalisedList() accepts.
template<typename R>
Json listJson(const std::vector<R> &list)
{
    Json out = Json::array();
    for (const R &entry : list)
        out.push_back(entry.toJson());
    return out;
}

// Fills the table; the order of the appends is the order all() returns. Designated initialisers
// must follow the order in which the struct declares its members, so kind stands between id and
// cardTitle wherever it is given. The four functions are empty in each initialiser and have to be
// set before the entry is appended.
QList<VLEmpSection> build()
{
    QList<VLEmpSection> sections;

    // The phone's least length of 16 is the sample number counted with its gaps: 12 characters and
    // 4 spaces.
    sections << record(
        VLEmpSection{
            .id = QStringLiteral("personal"),
            .cardTitle = QStringLiteral("Personal Detail"),
            .title = QStringLiteral("Personal Detail"),
            .route = QStringLiteral("/employees_management/edit/personal"),
            .paramKey = QStringLiteral("personal"),
            .pageClass = QStringLiteral("VLEmpEditPersonalScreen"),
            .dialogClass = QStringLiteral("VLEmpEditPersonalDialog"),
            .fields = {
                {.key = "name", .label = "Full Name", .hint = "Add Name"},
                {.key = "birth", .label = "Date of Birth", .kind = K::Date, .place = P::Left},
                {.key = "phone", .label = "Phone", .hint = "Add Phone", .place = P::Right,
                 // A number with its country code and groups ("+41 79 412 55 10") shows whole.
                 .leastWholeLength = 16},
                {.key = "gender", .label = "Gender", .kind = K::Radio,
                 // The third option is written with the typographic apostrophe, and stored so.
                 .options = {QStringLiteral("Male"), QStringLiteral("Female"),
                             QStringLiteral("I don\u2019t want to specify")}},
                {.key = "email", .label = "E-Mail", .hint = "Add E-Mail"},
            },
        },
        &VLUserModel::personal);

    // Each key names an entry of the record's JSON, so a key such as permittion has to stay letter
    // for letter what the record uses, whatever the label beside it says.
    sections << record(
        VLEmpSection{
            .id = QStringLiteral("living"),
            .cardTitle = QStringLiteral("Living situation"),
            .title = QStringLiteral("Living Situation"),
            .route = QStringLiteral("/employees_management/edit/living"),
            .paramKey = QStringLiteral("living"),
            .pageClass = QStringLiteral("VLEmpEditLivingScreen"),
            .dialogClass = QStringLiteral("VLEmpEditLivingDialog"),
            .fields = {
                {.key = "street", .label = "Street", .hint = "Add Street", .place = P::Left},
                {.key = "number", .label = "House Number", .hint = "Add House Number", .place = P::Right},
                {.key = "code", .label = "Post Code", .hint = "Add Post Code", .place = P::Left},
                {.key = "city", .label = "City", .hint = "Add City", .place = P::Right},
                {.key = "nationality", .label = "Nationality", .hint = "Add Nationality", .place = P::Left},
                {.key = "permittion", .label = "Residence Permit", .kind = K::DropDown, .hint = "Choose",
                 .options = kOneTwo, .place = P::Right},
            },
        },
        &VLUserModel::living);

    // The id is "information" but the parameter and the end of the route are "informations":
    // byId() wants the first, the page reads the second. The password is the table's only masked
    // input, so this is the one section where open and finish change any text through the cipher.
    sections << record(
        VLEmpSection{
            .id = QStringLiteral("information"),
            .cardTitle = QStringLiteral("Additional Information"),
            .title = QStringLiteral("Additional Information"),
            .route = QStringLiteral("/employees_management/edit/informations"),
            .paramKey = QStringLiteral("informations"),
            .pageClass = QStringLiteral("VLEmpInformationScreen"),
            .dialogClass = QStringLiteral("VLEmpInformationDialog"),
            .fields = {
                {.key = "insurance", .label = "Insurance Number", .hint = "Add Insurance Number"},
                {.key = "status", .label = "Civil Status", .kind = K::DropDown, .hint = "Choose Civil Status",
                 .options = kOneTwo, .place = P::Left},
                {.key = "color", .label = "Color", .kind = K::Colour, .place = P::Right},
                {.key = "password", .label = "Password", .kind = K::MaskedText, .hint = "Add Password"},
            },
        },
        &VLUserModel::information);

    // The part lives in the member company_infos, although id and parameter are "company". Its
    // last input is the only one of kind Copy in the table, which is what makes showsEmployeeId()
    // true for this section.
    sections << record(
        VLEmpSection{
            .id = QStringLiteral("company"),
            .cardTitle = QStringLiteral("Company detail"),
            .title = QStringLiteral("Company Detail"),
            .route = QStringLiteral("/employees_management/edit/company"),
            .paramKey = QStringLiteral("company"),
            .pageClass = QStringLiteral("VLEmpEditCompanyScreen"),
            .dialogClass = QStringLiteral("VLEmpEditCompanyDialog"),
            .fields = {
                {.key = "branch", .label = "Branch", .kind = K::DropDown, .hint = "Switzerland", .options = kOneTwo,
                 .place = P::Left},
                {.key = "departament", .label = "Department", .kind = K::DropDown, .hint = "Human Resources",
                 .options = kOneTwo, .place = P::Right},
                {.key = "designation", .label = "Designation", .kind = K::DropDown, .hint = "Assistant",
                 .options = kOneTwo},
                {.key = "joining", .label = "Date of Joining Company", .kind = K::Date, .place = P::Left},
                {.key = "leaving", .label = "Date of Leaving Company", .kind = K::Date, .place = P::Right},
                {.key = VLEmpSections::employeeIdKey(), .label = "Employee ID", .kind = K::Copy},
            },
        },
        &VLUserModel::company_infos);

    // The part lives in the member detail, although id and parameter are "employment". It is the
    // only single-record section that turns buttonAtBottom off.
    sections << record(
        VLEmpSection{
            .id = QStringLiteral("employment"),
            .cardTitle = QStringLiteral("Employment detail"),
            .title = QStringLiteral("Employment Detail"),
            .route = QStringLiteral("/employees_management/edit/employment"),
            .paramKey = QStringLiteral("employment"),
            .pageClass = QStringLiteral("VLEmpEditEmploymentScreen"),
            .dialogClass = QStringLiteral("VLEmpEditEmploymentDialog"),
            .fields = {
                {.key = "relationship", .label = "Relationship to Employee", .kind = K::DropDown,
                 .hint = "Choose Relationship to Employee", .options = kOneTwo},
                {.key = "format", .label = "Employment Format", .kind = K::DropDown,
                 .hint = "Choose Employment Format", .options = kOneTwo},
                {.key = "percent", .label = "Employment in %", .hint = "Add Employment in %"},
                {.key = "month", .label = "Target Hours / Month", .hint = "Add Target Hours / Month", .place = P::Left},
                {.key = "day", .label = "Target Hours / Day", .hint = "Add Target Hours / Day", .place = P::Right},
                {.key = "vacation", .label = "Vacation Days per Year", .hint = "Add Vacation Days per Year",
                 .place = P::Left},
                {.key = "gross", .label = "Gross Wage", .hint = "Add Gross Wage", .place = P::Right},
                {.key = "unit", .label = "Unit", .kind = K::DropDown, .hint = "Choose Unit", .options = kOneTwo},
                {.key = "income", .label = "13th Monthly Income", .kind = K::DropDown,
                 .hint = "Choose 13th Monthly Income", .options = kOneTwo},
                {.key = "payment", .label = "Form of Payment", .kind = K::DropDown, .hint = "Choose Form of Payment",
                 .options = kOneTwo},
            },
            // A long form: the button follows it and scrolls with it.
            .buttonAtBottom = false,
        },
        &VLUserModel::detail);

    // The IBAN's least length of 27 is the German sample counted with its gaps: five groups of
    // four, one of two, and 5 spaces, so 20 + 2 + 5. The keys name, number and code also occur in
    // other sections; they do not clash, because each section has a JSON map of its own.
    sections << record(
        VLEmpSection{
            .id = QStringLiteral("bank"),
            .cardTitle = QStringLiteral("Bank account detail"),
            .title = QStringLiteral("Bank Account Detail"),
            .route = QStringLiteral("/employees_management/edit/bank"),
            .paramKey = QStringLiteral("bank"),
            .pageClass = QStringLiteral("VLEmpEditBankScreen"),
            .dialogClass = QStringLiteral("VLEmpEditBankDialog"),
            .fields = {
                {.key = "name", .label = "Account Holder Name", .hint = "Add Account Holder Name"},
                {.key = "number", .label = "Account Number", .hint = "Add Account Number", .place = P::Left},
                {.key = "bank", .label = "Bank Name", .hint = "Add Bank Name", .place = P::Right},
                {.key = "code", .label = "Bank Identifier Code", .hint = "Add Bank Identifier Code"},
                // An IBAN in its groups of four, as long as a German one ("DE89 3704 0044 0532 0130
                // 00"), shows whole; the names beside and above get as much room.
                {.key = "iban", .label = "IBAN", .hint = "Add IBAN", .place = P::Left, .leastWholeLength = 27},
                {.key = "bic", .label = "BIC", .hint = "Add BIC", .place = P::Right},
            },
        },
        &VLUserModel::bank);

    // The inputs of this section follow one pattern, so they are generated instead of listed. Each
    // item holds the key, then the label and the hint of its text input.
    VLFieldDescriptors services;
    const QList<QPair<const char *, QPair<const char *, const char *>>> items{
        {"ahv", {"AHV / IV / EVO", "AHV / IV / EVO"}},
        {"bvg", {"BVG", "Add BVG"}},
        {"nbu", {"NBU", "Add NBU"}},
        {"taxes", {"Withholding Taxes", "Add Withholding Taxes"}},
    };
    // Every item gives two inputs side by side, so the 4 items become 8 fields. "bvg" yields the
    // text input "bvg" on the left, labelled "BVG" with the hint "Add BVG", and the drop-down
    // "bvg_unit" on the right. The record's JSON has to use the same "_unit" ending.
    for (const auto &[key, texts] : items) {
        const QString name = QString::fromLatin1(key);
        services << F{.key = name, .label = QString::fromUtf8(texts.first), .hint = QString::fromUtf8(texts.second),
                      .place = P::Left}
                 << F{.key = name + QStringLiteral("_unit"), .label = "Unit", .kind = K::DropDown,
                      .hint = "Choose Unit", .options = kOneTwo, .place = P::Right};
    }
    sections << record(
        VLEmpSection{
            .id = QStringLiteral("services"),
            .cardTitle = QStringLiteral("Additional services"),
            .title = QStringLiteral("Additional Services"),
            .route = QStringLiteral("/employees_management/edit/services"),
            .paramKey = QStringLiteral("services"),
            .pageClass = QStringLiteral("VLEmpEditServicesScreen"),
            .dialogClass = QStringLiteral("VLEmpEditServicesDialog"),
            .fields = services,
        },
        &VLUserModel::services);

    // A list section does not go through record(): title and fields keep their empty defaults, and
    // the kind tells the editor code that there is no table of inputs to build from.
    VLEmpSection children{
        .id = QStringLiteral("children"),
        .kind = VLEmpSection::Kind::Children,
        .cardTitle = QStringLiteral("children"),
        .route = QStringLiteral("/employees_management/edit/children"),
        .paramKey = QStringLiteral("children"),
        .pageClass = QStringLiteral("VLEmpEditChildrensScreen"),
        .dialogClass = QStringLiteral("VLEmpEditChildrensDialog"),
        .buttonAtBottom = false,
    };
    children.read = [](const VLUserModel &user) { return listJson(user.children); };
    children.write = [](VLUserModel &user, const Json &list) {
        // An empty array is a valid part and clears the list. Null or an object is refused, so a
        // lost value cannot pass for "no children".
        if (!list.is_array())
            throw VLModelError(QStringLiteral("children: not an array"));
        // Decoded into a local vector first and moved into the user only when complete. If the
        // third of five entries throws, the user still has the old children and not the first two
        // new ones.
        std::vector<ChildrenModel> read;
        for (const Json &entry : list)
            read.push_back(ChildrenModel::fromJson(entry));
        user.children = std::move(read);
    };
    children.open = [](const Json &stored) { return normalisedList<ChildrenModel>(stored); };
    // No field list here names a password, so the copy goes back unchanged. The function is set
    // all the same, because calling an empty std::function throws.
    children.finish = [](const Json &working) { return working; };
    // The list takes a copy, so all four functions have to be in place by now; a later change to
    // children would not reach the table.
    sections << children;

    // Id, parameter and user member are all the singular "document", while the page and dialog
    // names use the plural.
    VLEmpSection documents{
        .id = QStringLiteral("document"),
        .kind = VLEmpSection::Kind::Documents,
        .cardTitle = QStringLiteral("document"),
        .route = QStringLiteral("/employees_management/edit/document"),
        .paramKey = QStringLiteral("document"),
        .pageClass = QStringLiteral("VLEmpEditDocumentsScreen"),
        .dialogClass = QStringLiteral("VLEmpEditDocumentsDialog"),
        .buttonAtBottom = false,
    };
    documents.read = [](const VLUserModel &user) { return listJson(user.document); };
    // The documents viewer hands nothing back, so nothing is ever written.
    documents.write = [](VLUserModel &, const Json &) {};
    // Opening still checks the part: a value that is not an array, or an entry the record cannot
    // decode, throws before the viewer gets anything.
    documents.open = [](const Json &stored) { return normalisedList<DocumentModel>(stored); };
    documents.finish = [](const Json &working) { return working; };
    sections << documents;

    return sections;
}

} // namespace

// Looks for the kind of input and not for its key, so any section given a Copy input counts. The
// list sections have no fields and give false.
bool VLEmpSection::showsEmployeeId() const
{
    return std::any_of(fields.begin(), fields.end(), [](const VLFieldDescriptor &f) { return f.kind == K::Copy; });
}

// Builds the table on the first call and returns the same constant list afterwards, so references
// and pointers to its entries stay good while the program runs.
const QList<VLEmpSection> &VLEmpSections::all()
{
    // The build copies kOneTwo, a constant of this file, so the first call must not come from the
    // static initialisation of another file, whose order against this one is not fixed.
    static const QList<VLEmpSection> sections = build();
    return sections;
}

// Walks the table and returns a pointer into it, which the caller must not delete. The match is
// exact and on the id only: "information" is found, while its parameter name "informations" gives
// null, as does any unknown id.
const VLEmpSection *VLEmpSections::byId(const QString &id)
{
    for (const VLEmpSection &section : all()) {
        if (section.id == id)
            return &section;
    }
    return nullptr;
}
