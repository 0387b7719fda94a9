/*
 * Checks how user, client, company, auth, customer and update-manifest records are written to JSON
 * and read back, and how an open editor's user record is merged with a newer stored copy. Expected
 * forms come from golden files and sample records; a reader must give back an equal record or
 * throw VLModelError. The tables and helpers in the unnamed namespace feed Qt Test slots, where a
 * _data slot fills the rows and the slot of the same name runs once per row. initTestCase installs
 * a cipher key before the other slots, because records write their passwords enciphered. Failure
 * tests such as readFails start from a valid map and break one member, so a throw can be tied to
 * that member.
 */
#include "models/auth/vl_auth_model.h"
#include "models/vl_client_model.h"
#include "models/vl_company_model.h"
#include "models/vl_customer_model.h"
#include "models/vl_model_error.h"
#include "models/vl_update_desktop_model.h"
#include "models/vl_user_model.h"
#include "models/vl_json_codec.h"
#include "models/vl_record_merge.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_json_text.h"
#include "repositories/others/vl_pass_hash.h"
#include "support/vl_sample_records.h"
#include "vl_fixture_json.h"

#include <QScopeGuard>
#include <QtTest>

#include <ctime>

#include <functional>
#include <map>
#include <optional>

using nlohmann::ordered_json;
using vlfixture::materialise;
using vlfixture::normalise;

namespace {

// Gives the file's content as it stands. A record reader needs it passed through materialise
// first, while goldenWrite compares it directly with the normalised output. The ordered type
// matters, because the golden comparison counts key order.
ordered_json fixture(const QString &name)
{
    // VELMORA_TEST_DATA has to be a string literal from the build, since it is joined to "/" at
    // compile time.
    return vlfixture::load(QStringLiteral(VELMORA_TEST_DATA "/") + name);
}

// Each golden file: how the sample is written, and whether reading the file gives the sample back.
struct GoldenCase {
    // A function and not a stored value, so the record is written when a test asks for it, after
    // initTestCase has set the cipher key.
    std::function<ordered_json()> write;
    // Gets the materialised file, not the raw one. It answers through the record's own equality,
    // and an exception from fromJson passes straight through to the test.
    std::function<bool(const ordered_json &)> readsBack;
};

// Builds the table on the first call and hands out the same one afterwards. The key is both the
// file to load and the name of the test row, and std::map sorts by it, so rows run in file name
// order and not in the order written here.
const std::map<QString, GoldenCase> &goldenCases()
{
    // toJson(true) writes the local form and toJson(false) the server form. To cover another form,
    // add one entry here together with its golden file; goldenWrite and goldenRead both take their
    // rows from this table.
    static const std::map<QString, GoldenCase> cases = {
        {"user_local.json", {[] { return VLSampleRecords::user().toJson(true); },
                             [](const ordered_json &j) { return VLUserModel::fromJson(j) == VLSampleRecords::user(); }}},
        {"user_server.json", {[] { return VLSampleRecords::user().toJson(false); },
                              [](const ordered_json &j) {
                                  // The expected record is the sample minus what this form leaves
                                  // out. Comparing with the full sample would report the missing
                                  // picture text as a reading error.
                                  VLUserModel expected = VLSampleRecords::user();
                                  expected.image_64.reset(); // the server form does not carry it
                                  return VLUserModel::fromJson(j) == expected;
                              }}},
        {"client_local.json", {[] { return VLSampleRecords::client().toJson(true); },
                               [](const ordered_json &j) { return VLClientModel::fromJson(j) == VLSampleRecords::client(); }}},
        {"client_server.json", {[] { return VLSampleRecords::client().toJson(false); },
                                [](const ordered_json &j) { return VLClientModel::fromJson(j) == VLSampleRecords::client(); }}},
        {"company_local.json", {[] { return VLSampleRecords::company().toJson(true); },
                                [](const ordered_json &j) { return VLCompanyModel::fromJson(j) == VLSampleRecords::company(); }}},
        {"company_server.json", {[] { return VLSampleRecords::company().toJson(false); },
                                 [](const ordered_json &j) {
                                     VLCompanyModel expected = VLSampleRecords::company();
                                     // The company's server form leaves the picture text out as
                                     // the user's does, so it has to be taken from the expected
                                     // record before comparing.
                                     expected.image_64.reset();
                                     return VLCompanyModel::fromJson(j) == expected;
                                 }}},
        {"auth_stored.json", {[] { return VLSampleRecords::auth().toJson(); },
                              [](const ordered_json &j) { return VLAuthModel::fromJson(j) == VLSampleRecords::auth(); }}},
        {"customer_local.json", {[] { return VLSampleRecords::customer().toJson(); },
                                 [](const ordered_json &j) { return VLCustomerModel::fromJson(j) == VLSampleRecords::customer(); }}},
        {"customer_hasura.json", {[] { return VLSampleRecords::customer().toHasuraJson(); },
                                  [](const ordered_json &j) {
                                      // The Hasura form has no image_64 key, which
                                      // formsDifferOnlyByImage64AndOrder checks from the writing
                                      // side. A reader can give back none there, so the expected
                                      // copy drops it too.
                                      VLCustomerModel expected = VLSampleRecords::customer();
                                      expected.image_64.reset();
                                      return VLCustomerModel::fromJson(j) == expected;
                                  }}},
    };
    return cases;
}

// A valid stored or server map of each record kind, to be broken one key at a time.
ordered_json validMap(const QString &kind)
{
    // The local golden files serve as the base. goldenRead takes the same two steps and proves
    // that the result reads without error, so a later failure comes from the one key a test
    // breaks.
    if (kind == "user")
        return materialise(fixture("user_local.json"));
    if (kind == "client")
        return materialise(fixture("client_local.json"));
    if (kind == "company")
        return materialise(fixture("company_local.json"));
    if (kind == "auth")
        return materialise(fixture("auth_stored.json"));
    if (kind == "customer")
        return materialise(fixture("customer_local.json"));
    // qFatal does not return, so no value is needed after it. A misspelt kind in a data row ends
    // the run here.
    qFatal("unknown kind");
}

// Reads the map as the given kind and drops the record, since callers care about the exception
// alone. Any name not listed falls through to the customer reader, so call validMap with the same
// kind first; it stops on an unknown one.
void readAny(const QString &kind, const ordered_json &map)
{
    if (kind == "user")
        VLUserModel::fromJson(map);
    else if (kind == "client")
        VLClientModel::fromJson(map);
    else if (kind == "company")
        VLCompanyModel::fromJson(map);
    else if (kind == "auth")
        VLAuthModel::fromJson(map);
    else
        VLCustomerModel::fromJson(map);
}

// Replaces a nested part's or list element's key inside a JSON-text member.
ordered_json withNested(ordered_json map, const char *member, const std::function<void(ordered_json &)> &change)
{
    // The member is a string that itself holds JSON, so it is parsed, changed and written back as
    // a string. For a list the change reaches its first element alone. The member must be present
    // as text and a list must not be empty: on an empty array nested[0] would add a null element
    // and hand that to the change. The map is a copy, so the caller's own stays as it was.
    ordered_json nested = ordered_json::parse(map[member].get<std::string>());
    change(nested.is_array() ? nested[0] : nested);
    map[member] = nested.dump();
    return map;
}

// An open editor's merge: what the person did in the editor and what the server got meanwhile;
// the merge must give the server's copy with the person's changes on it.
struct MergeCase {
    const char *name;
    // Runs twice in the test: on the start copy to make the edited record, and on the server's
    // copy to make the expected one. An index used here must therefore still be valid, and mean
    // the same item, after the server's change. Rows where that does not hold belong in
    // ListMergeCase.
    std::function<void(VLUserModel &)> person;
    // Applied to a copy of the start record whose synchronized_in has already been moved forward.
    std::function<void(VLUserModel &)> server;
};

// The rows hold functions, so the data slot passes an index into this table and the test looks the
// row up again. The table is built once and then stays put, which keeps the names and the indexes
// valid.
const std::vector<MergeCase> &mergeCases()
{
    const auto nothing = [](VLUserModel &) {};
    // Several rows change two fields of one section, such as bank.iban by the person and bank.bic
    // on the server. They demand a merge field by field: taking the whole section from either side
    // would lose one of the two changes. The row that clears bank.iban shows that removing a value
    // counts as an edit as well.
    static const std::vector<MergeCase> cases = {
        {"nothing changed: the server's copy", nothing,
         [](VLUserModel &u) {
             // With no edits in the editor, the expected record is the server's copy itself, so a
             // stale name, e-mail or password from the start copy must not come back.
             u.name = QStringLiteral("Anna B");
             u.email = QStringLiteral("anna.ownb@example.com");
             u.password = QStringLiteral("NewPass.9");
         }},
        {"the name typed, the e-mail and password from the server",
         [](VLUserModel &u) { u.name = QStringLiteral("Anna Typed"); },
         [](VLUserModel &u) {
             // The server changes the name too, so this row holds a conflict: "Anna Typed" must
             // win over "Anna B", while the e-mail and password, which the person left alone, come
             // from the server.
             u.name = QStringLiteral("Anna B");
             u.email = QStringLiteral("anna.ownb@example.com");
             u.password = QStringLiteral("NewPass.9");
         }},
        {"a password typed over a new one", [](VLUserModel &u) { u.password = QStringLiteral("Typed.7"); },
         [](VLUserModel &u) { u.password = QStringLiteral("NewPass.9"); }},
        {"one section field each", [](VLUserModel &u) { u.bank.iban = QStringLiteral("CH56 0483"); },
         [](VLUserModel &u) { u.bank.bic = QStringLiteral("UBSWCHZH"); }},
        {"a section's password from the server", [](VLUserModel &u) { u.information.status = QStringLiteral("single"); },
         [](VLUserModel &u) { u.information.password = QStringLiteral("Section.2"); }},
        {"a section's field cleared in the editor", [](VLUserModel &u) { u.bank.iban.reset(); },
         [](VLUserModel &u) { u.bank.name = QStringLiteral("Anna B"); }},
        {"payroll items: one edited, one the server changed",
         [](VLUserModel &u) { u.other_services[0].amount = QStringLiteral("55"); },
         [](VLUserModel &u) { u.other_services[1].amount = QStringLiteral("80"); }},
        {"payroll items: one added, one the server added",
         [](VLUserModel &u) { u.allowance.push_back({"11", QStringLiteral("Travel"), std::nullopt, QStringLiteral("fixed"), QStringLiteral("5")}); },
         // The server's list first, the editor's new item after it.
         [](VLUserModel &u) { u.allowance.push_back({"12", QStringLiteral("Phone"), std::nullopt, QStringLiteral("fixed"), QStringLiteral("7")}); }},
        {"payroll items: one removed in the editor, one changed on the server",
         [](VLUserModel &u) { u.other_services.erase(u.other_services.begin()); },
         [](VLUserModel &u) { u.other_services[1].name = QStringLiteral("Company car"); }},
        {"payroll items: the first added to an empty list",
         [](VLUserModel &u) { u.other_payment = {{"6", QStringLiteral("Bonus"), QStringLiteral("2"), QStringLiteral("1.500,000")}}; },
         [](VLUserModel &u) { u.other_payment.clear(); }},
        {"payroll items: one the server removed stays removed",
         nothing, [](VLUserModel &u) { u.other_services.pop_back(); }},
        {"a picture picked in the editor", [](VLUserModel &u) {
             // A pick sets both the bytes held in memory and their text form. The bytes are not
             // part of the written record, so a merge that went through JSON alone would lose
             // them; the test compares imageBytes by itself for that reason.
             u.imageBytes = QByteArray("picked");
             u.image_64 = QStringLiteral("cGlja2Vk");
         },
         [](VLUserModel &u) { u.name = QStringLiteral("Anna B"); }},
    };
    return cases;
}

// A merge of the lists of items a record holds: the user's children (items with no id) and a
// payroll list whose stored entries share an id. Each row: what the person did in the editor,
// what the server did meanwhile, and the lists the merge must give.
struct ListMergeCase {
    const char *name;
    std::function<void(VLUserModel &)> person;
    std::function<void(VLUserModel &)> server;
    // Written out by hand and not derived by replaying the person's change on the server's list,
    // because indexes shift when an item goes. If the server removes the first of two services,
    // the person's other_services[1] no longer exists in the one-item list that is left.
    std::function<void(VLUserModel &)> expected; // applied to the start copy
};

// Sets name and allowance and leaves the member between them as none, so rows can state a child in
// two words.
ChildrenModel child(const char *name, const char *allowance)
{
    return {QString::fromUtf8(name), std::nullopt, QString::fromUtf8(allowance)};
}

// The start copy's lists: three children, and two "other services" items under one id.
VLUserModel listMergeStart()
{
    // Starts from the full sample so the rest of the record takes part in the final comparison.
    // The two lists are replaced, so that the indexes used in the rows rest on values visible
    // here.
    VLUserModel u = VLSampleRecords::user();
    // Children have no id, so the merge has to pair them by something else. Lea and Tim share the
    // allowance "200", which means that field alone cannot tell them apart.
    u.children = {child("Lea", "200"), child("Tim", "200"), child("Mia", "150")};
    // Both items carry the id "8", so a merge that looked items up by id alone would take one for
    // the other.
    u.other_services = {{"8", QStringLiteral("Phone"), QStringLiteral("10"), QStringLiteral("%"), QStringLiteral("50")},
                        {"8", QStringLiteral("Car"), std::nullopt, std::nullopt, QStringLiteral("70")}};
    return u;
}

const std::vector<ListMergeCase> &listMergeCases()
{
    using U = VLUserModel;
    // The removal rows set the limits. An item one side removed and the other left alone goes. An
    // item the server removed but the person edited stays: Mia's allowance typed as "175" keeps
    // her in the list. A person who clears the list still gets the child the server added
    // meanwhile, so only Noah remains.
    static const std::vector<ListMergeCase> cases = {
        {"children: the server added one, the person changed another's allowance",
         [](U &u) { u.children[0].allowance = QStringLiteral("250"); },
         [](U &u) { u.children.push_back(child("Noah", "100")); },
         [](U &u) {
             // Lea becomes "250" and the server's Noah follows the three known children, so the
             // result has four: a longer server list must not hide the edit, nor the edit the
             // addition.
             u.children[0].allowance = QStringLiteral("250");
             u.children.push_back(child("Noah", "100"));
         }},
        {"children: the server changed one, the person typed another's name",
         [](U &u) { u.children[2].name = QStringLiteral("Mila"); },
         [](U &u) { u.children[1].allowance = QStringLiteral("300"); },
         [](U &u) {
             // The edits hit different children, so both stand: Lea/200, Tim/300, Mila/150. The
             // renamed child must still be matched with Mia, or she would appear twice.
             u.children[2].name = QStringLiteral("Mila");
             u.children[1].allowance = QStringLiteral("300");
         }},
        {"children: the server removed one the person did not touch",
         [](U &u) { u.children[0].name = QStringLiteral("Leah"); },
         [](U &u) { u.children.erase(u.children.begin() + 1); },
         [](U &u) { u.children = {child("Leah", "200"), child("Mia", "150")}; }},
        {"children: the person removed the first, the server added one",
         [](U &u) { u.children.erase(u.children.begin()); },
         [](U &u) { u.children.push_back(child("Noah", "100")); },
         [](U &u) { u.children = {child("Tim", "200"), child("Mia", "150"), child("Noah", "100")}; }},
        {"children: the person added one, the server added one",
         [](U &u) { u.children.push_back(child("Ben", "90")); },
         [](U &u) { u.children.push_back(child("Noah", "100")); },
         [](U &u) {
             // The order is part of the rule: the server's addition comes before the person's,
             // giving Lea, Tim, Mia, Noah, Ben.
             u.children.push_back(child("Noah", "100"));
             u.children.push_back(child("Ben", "90"));
         }},
        {"children: both changed one child, the person's typed field wins",
         [](U &u) { u.children[1].name = QStringLiteral("Timo"); },
         [](U &u) {
             // Both sides change Tim. The name is in conflict and the typed "Timo" wins over
             // "Timothy"; the allowance was changed on the server alone, so "300" is taken. The
             // outcome is a mix, Timo/300, and not either side's whole child.
             u.children[1].name = QStringLiteral("Timothy");
             u.children[1].allowance = QStringLiteral("300");
         },
         [](U &u) { u.children[1] = child("Timo", "300"); }},
        {"children: one the server removed and the person changed stays",
         [](U &u) { u.children[2].allowance = QStringLiteral("175"); },
         [](U &u) { u.children.pop_back(); },
         [](U &u) { u.children[2].allowance = QStringLiteral("175"); }},
        {"children: the person cleared the list, the server added one",
         [](U &u) { u.children.clear(); },
         [](U &u) { u.children.push_back(child("Noah", "100")); },
         [](U &u) { u.children = {child("Noah", "100")}; }},
        {"payroll items under one id: the server removed the first, the person changed the second",
         [](U &u) { u.other_services[1].amount = QStringLiteral("80"); },
         [](U &u) { u.other_services.erase(u.other_services.begin()); },
         [](U &u) {
             // After the server's removal the car is the only item left, so the edit made at index
             // 1 of the start list belongs at index 0 here: Car with amount "80". Pairing by
             // position would lose it.
             u.other_services.erase(u.other_services.begin());
             u.other_services[0].amount = QStringLiteral("80");
         }},
        {"payroll items under one id: the person removed the first, the server changed the second",
         [](U &u) { u.other_services.erase(u.other_services.begin()); },
         [](U &u) { u.other_services[1].name = QStringLiteral("Company car"); },
         [](U &u) {
             // The mirror of the row above: the phone is gone by the person's hand and the
             // server's new name lands on the remaining item, now at index 0.
             u.other_services.erase(u.other_services.begin());
             u.other_services[0].name = QStringLiteral("Company car");
         }},
        {"payroll items under one id: the server added a third, the person changed the first",
         [](U &u) { u.other_services[0].amount = QStringLiteral("55"); },
         [](U &u) { u.other_services.push_back({"8", QStringLiteral("Bike"), std::nullopt, std::nullopt, QStringLiteral("20")}); },
         [](U &u) {
             // Three items then share one id, with the amounts "55", "70" and "20". The server's
             // bike must count as an addition and not as a change of the phone or the car.
             u.other_services[0].amount = QStringLiteral("55");
             u.other_services.push_back({"8", QStringLiteral("Bike"), std::nullopt, std::nullopt, QStringLiteral("20")});
         }},
    };
    return cases;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared,
// giving each slot that has a _data partner one run per row. The tests build their records and
// maps afresh, so what they share is the build settings and the constant tables above.
class TestRecords : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name before the others, data slots included. Without it the
    // records would be written and read under whatever settings the process started with.
    void initTestCase()
    {
        // Takes the defaults and replaces the key text alone, so the other settings keep their
        // default values. setCurrent makes the result the one in force for the whole run.
        VLBuildSettings settings = VLBuildSettings::defaults();
        settings.cipherKeyText = QStringLiteral("k3y0f7h1st3stk3y0f7h1st3stabcdef");
        VLBuildSettings::setCurrent(settings);
    }

    // Also fills the rows of goldenRead, so each file is checked in both directions.
    void goldenWrite_data()
    {
        QTest::addColumn<QString>("file");
        for (const auto &entry : goldenCases())
            QTest::newRow(entry.first.toUtf8().constData()) << entry.first;
    }

    // Key order, nulls and nested texts exactly as the tables give them; passwords compared
    // after deciphering.
    void goldenWrite()
    {
        QFETCH(QString, file);
        // at() cannot miss here, because the row's file name was taken from the same table.
        const GoldenCase &c = goldenCases().at(file);
        // normalise is needed since enciphered passwords differ from one write to the next.
        // Comparing texts and not JSON values is stricter: nlohmann holds 1 and 1.0 to be equal,
        // but their texts differ.
        const std::string actual = normalise(c.write()).dump(1);
        const std::string expected = fixture(file).dump(1);
        QCOMPARE(QString::fromStdString(actual), QString::fromStdString(expected));
    }

    void goldenRead_data() { goldenWrite_data(); }

    // Reading is tested from the file and not from a fresh write. A writer and a reader that were
    // wrong in the same way would pass a round trip, but not this.
    void goldenRead()
    {
        QFETCH(QString, file);
        QVERIFY(goldenCases().at(file).readsBack(materialise(fixture(file))));
    }

    void passwordsNeverPlainAndFreshEachWrite()
    {
        // Writes the same record twice, so any difference between the two maps comes from the
        // enciphering and not from the data.
        const VLUserModel user = VLSampleRecords::user();
        const ordered_json first = user.toJson(false);
        const ordered_json second = user.toJson(false);
        QVERIFY(first["password"] != second["password"]);
        // The information section is one string with its own password inside, so fresh enciphering
        // there changes the whole string.
        QVERIFY(first["information"] != second["information"]);
        // Searching the dump of the whole record also covers passwords that sit inside nested
        // texts.
        const QString text = QString::fromStdString(first.dump());
        QVERIFY(!text.contains(QStringLiteral("s3cret")));
        QVERIFY(!text.contains(QStringLiteral("info-pw")));
        // The cipher texts differ, yet both decipher to the same password, so the records read
        // from them are equal.
        QCOMPARE(VLUserModel::fromJson(first), VLUserModel::fromJson(second));

        const VLAuthModel auth = VLSampleRecords::auth();
        QVERIFY(auth.toJson()["password"] != auth.toJson()["password"]);
        QCOMPARE(VLAuthModel::fromJson(auth.toJson()), auth);
    }

    void readFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value"); // JSON text; empty means "remove the key"

        // These keys must be present and not null. Each gives two rows below: the 46 keys listed
        // here make 92 rows. Keys that may be absent, such as customer_tax, stay out of this list
        // and are covered by optionalKeysMissingOrNullGiveNone.
        const QList<std::pair<const char *, QList<const char *>>> required = {
            {"user", {"uuid", "auth_uuid", "company_uuid", "name", "email", "password", "date_of_birth", "created_in",
                      "synchronized_in", "image_synchronized_in"}},
            {"client", {"uuid", "auth_uuid", "company_uuid", "name", "email", "password", "created_in", "synchronized_in",
                        "image_synchronized_in"}},
            {"company", {"uuid", "name", "email", "password", "offline_mode"}},
            {"auth", {"uuid", "company_uuid", "email", "password", "type", "company"}},
            {"customer", {"uuid", "company_uuid", "created_in", "synchronized_in", "image_synchronized_in", "synchronized",
                          "customer_type", "relationship", "bundle_customer", "customer_address", "customer_email",
                          "customer_phone", "customer_social_media", "customer_note", "customer_bank", "customer_contact"}},
        };
        for (const auto &[kind, keys] : required) {
            for (const char *key : keys) {
                // The empty array asks for removal; the row after it carries the four letters null
                // as JSON text, so the two cases stay apart.
                QTest::addRow("%s %s missing", kind, key) << kind << key << QByteArray();
                QTest::addRow("%s %s null", kind, key) << kind << key << QByteArray("null");
            }
        }
        // Wrong types, also for optional keys.
        QTest::newRow("user name number") << "user" << "name" << QByteArray("7");
        // Optional means that the key may be missing or null. A value of the wrong type is still
        // an error and must not be read as none.
        QTest::newRow("user role_uuid number") << "user" << "role_uuid" << QByteArray("7");
        QTest::newRow("user image bool") << "user" << "image" << QByteArray("true");
        // The lenience toward the user's last login covers text that is no date. A number has the
        // wrong type and fails the read.
        QTest::newRow("user last_login_in number") << "user" << "last_login_in" << QByteArray("1709630000");
        // Sections of a user are stored as strings that hold JSON, so a bare object is refused
        // here even though its content would be fine once inside a string.
        QTest::newRow("user personal object, not text") << "user" << "personal" << QByteArray("{}");
        // The rows from here to the bank one pass the type check, being strings, and fail a step
        // later: text that is not JSON, an object where a list is due, a list with an element that
        // is no object, and a list where an object is due.
        QTest::newRow("user living not JSON") << "user" << "living" << QByteArray("\"{oops\"");
        QTest::newRow("user children object text") << "user" << "children" << QByteArray("\"{}\"");
        QTest::newRow("user loan array of texts") << "user" << "loan" << QByteArray("\"[\\\"a\\\"]\"");
        QTest::newRow("user bank array text") << "user" << "bank" << QByteArray("\"[]\"");
        QTest::newRow("client last_login_in not a date") << "client" << "last_login_in" << QByteArray("\"yesterday\"");
        QTest::newRow("company offline_mode text") << "company" << "offline_mode" << QByteArray("\"false\"");
        // The text has the shape of a date, but there is no month 13, so the check has to go by
        // the calendar.
        QTest::newRow("company last_login_in not a date") << "company" << "last_login_in" << QByteArray("\"2024-13-01\"");
        QTest::newRow("customer synchronized text") << "customer" << "synchronized" << QByteArray("\"false\"");
        QTest::newRow("customer created_in bad date") << "customer" << "created_in" << QByteArray("\"05.03.2024\"");
        QTest::newRow("customer condition not an object") << "customer" << "customer_condition" << QByteArray("\"[]\"");
        QTest::newRow("customer tax number") << "customer" << "customer_tax" << QByteArray("3");
        // Unlike a user's sections, the parts of an auth record are real objects, so a string is
        // the wrong type here.
        QTest::newRow("auth company text") << "auth" << "company" << QByteArray("\"x\"");
        QTest::newRow("auth user_model text") << "auth" << "user_model" << QByteArray("\"x\"");
        QTest::newRow("auth last_login_in bad date") << "auth" << "last_login_in" << QByteArray("\"2024-03-08 25:00\"");
        // Passwords that do not decipher: plain text, and a text enciphered under another key.
        QTest::newRow("user password plain") << "user" << "password" << QByteArray("\"s3cret\"");
        QTest::newRow("client password plain") << "client" << "password" << QByteArray("\"client-pw\"");
        QTest::newRow("auth password plain") << "auth" << "password" << QByteArray("\"client-pw\"");
        QTest::newRow("company password number") << "company" << "password" << QByteArray("12");
    }

    // A broken key fails the whole read with VLModelError; nothing half-read comes back.
    void readFails()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        ordered_json map = validMap(kind);
        const std::string k = key.toStdString();
        // A misspelt key in a row would otherwise leave a map that still reads well, and the
        // missing exception would look like an error of the reader.
        QVERIFY2(map.contains(k), "the base map lacks the key");
        if (value.isEmpty())
            map.erase(k);
        else
            map[k] = ordered_json::parse(value.toStdString());
        QVERIFY_THROWS_EXCEPTION(VLModelError, readAny(kind, map));
    }

    // The same idea as readFails_data one level down: member names the section or list held as
    // text, key the entry inside it. For a list, the first item is the one broken.
    void nestedReadFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("document without uuid") << "user" << "document" << "uuid" << QByteArray();
        QTest::newRow("payroll item without uuid") << "user" << "other_services" << "uuid" << QByteArray();
        QTest::newRow("salary uuid number") << "user" << "employee_salary" << "uuid" << QByteArray("1709630000000");
        // A loan may do without a start, as payrollItems shows, but a start that is given must be
        // a date.
        QTest::newRow("loan start not a date") << "user" << "loan" << "start" << QByteArray("\"soon\"");
        QTest::newRow("joining not a date") << "user" << "company_infos" << "joining" << QByteArray("\"someday\"");
        QTest::newRow("personal phone number") << "user" << "personal" << "phone" << QByteArray("41");
        // A password inside a section follows the rule of the top-level one: text that does not
        // decipher fails the read instead of being taken as the password.
        QTest::newRow("information password plain") << "user" << "information" << "password" << QByteArray("\"info-pw\"");
        QTest::newRow("phone without type") << "customer" << "customer_phone" << "type" << QByteArray();
        QTest::newRow("email without type") << "customer" << "customer_email" << "type" << QByteArray();
        QTest::newRow("address without address_type") << "customer" << "customer_address" << "address_type" << QByteArray();
        QTest::newRow("contact without receipt flag") << "customer" << "customer_contact" << "show_contact_person_on_receipt" << QByteArray();
        QTest::newRow("tax without flag") << "customer" << "customer_tax" << "allow_tax_free_invoices" << QByteArray();
        QTest::newRow("part without customer_uuid") << "customer" << "customer_note" << "customer_uuid" << QByteArray();
        // The section may be missing as a whole, but once present its own required keys must be
        // there and not null.
        QTest::newRow("part synchronized_in null") << "customer" << "customer_xbill" << "synchronized_in" << QByteArray("null");
        QTest::newRow("part synchronized_in bad") << "customer" << "customer_bank" << "synchronized_in" << QByteArray("\"x\"");
    }

    void nestedReadFails()
    {
        QFETCH(QString, kind);
        QFETCH(QString, member);
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        ordered_json map = validMap(kind);
        const std::string m = member.toStdString();
        // withNested parses the member's text before it calls this, so the sample must hold a
        // value at each member named in the rows; a null there would throw a type error outside
        // the check below.
        map = withNested(map, m.c_str(), [&](ordered_json &part) {
            if (value.isEmpty())
                part.erase(key.toStdString());
            else
                part[key.toStdString()] = ordered_json::parse(value.toStdString());
        });
        QVERIFY_THROWS_EXCEPTION(VLModelError, readAny(kind, map));
    }

    void optionalKeysMissingOrNullGiveNone()
    {
        // One key is erased and another set to null, because both must read as none. Neither may
        // fail the read nor turn into an empty text.
        ordered_json map = validMap("client");
        map.erase("image");
        map["image_64"] = nullptr;
        map.erase("last_login_in");
        const VLClientModel client = VLClientModel::fromJson(map);
        QVERIFY(!client.image && !client.image_64 && !client.last_login_in);
        // A missing value is written as null and the key stays, so the written form has the same
        // keys whether or not the value is set.
        QVERIFY(client.toJson(true)["last_login_in"].is_null());

        ordered_json customer = validMap("customer");
        customer.erase("customer_xbill");
        customer["customer_tax"] = nullptr;
        customer.erase("customer_condition");
        customer.erase("company_name");
        const VLCustomerModel read = VLCustomerModel::fromJson(customer);
        QVERIFY(!read.customer_xbill && !read.customer_tax && !read.customer_condition && !read.company_name);
        // Runs over the local form and the Hasura form, as both have to write null for an absent
        // section and not an object of nulls.
        for (const ordered_json &form : {read.toJson(), read.toHasuraJson()}) {
            QVERIFY(form["customer_xbill"].is_null());
            QVERIFY(form["customer_tax"].is_null());
            QVERIFY(form["customer_condition"].is_null());
        }
    }

    // Only the user's last login is lenient; the client's is strict (see readFails).
    void userLastLoginIsLenient_data()
    {
        // The text is JSON, so a row can hold a quoted string or a bare null. hasDate tells
        // whether a stamp must come out; in no row may the read fail.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("hasDate");
        QTest::newRow("not a date") << QByteArray("\"last tuesday\"") << false;
        QTest::newRow("empty text") << QByteArray("\"\"") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("date only") << QByteArray("\"2024-03-07\"") << true;
        QTest::newRow("with offset") << QByteArray("\"2024-03-07T10:00:00+01:00\"") << true;
    }

    void userLastLoginIsLenient()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, hasDate);
        ordered_json map = validMap("user");
        map["last_login_in"] = ordered_json::parse(value.toStdString());
        const VLUserModel user = VLUserModel::fromJson(map);
        QCOMPARE(user.last_login_in.has_value(), hasDate);
        // When the text could not be read, the next write gives null, so the unreadable text is
        // not carried along.
        if (!hasDate)
            QVERIFY(user.toJson(false)["last_login_in"].is_null());
    }

    void dateForms()
    {
        // One map covers three forms of a stamp. UTC is written with three decimals and Z, so
        // "08:09:10Z" gains ".000". A stamp without a zone stays without one and keeps its ".123".
        ordered_json map = validMap("client");
        map["created_in"] = "2024-03-05T08:09:10Z";
        map["synchronized_in"] = "2024-03-05T08:09:10.123";
        // An offset is turned into UTC: 09:09:10 less one hour is 08:09:10, which is the text
        // expected below.
        map["image_synchronized_in"] = "2024-03-05T09:09:10+01:00";
        const ordered_json written = VLClientModel::fromJson(map).toJson(false);
        QCOMPARE(written["created_in"].get<std::string>(), "2024-03-05T08:09:10.000Z");
        QCOMPARE(written["synchronized_in"].get<std::string>(), "2024-03-05T08:09:10.123");
        QCOMPARE(written["image_synchronized_in"].get<std::string>(), "2024-03-05T08:09:10.000Z");
    }

    // A record's stamps read as the stamp reader reads their text, in every form it knows or
    // refuses, for a required, an optional and a nested stamp alike.
    void stampsReadAsTheirText_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The rows hold no expected result, since the test asks VLTimestamp::parse for it. The
        // byte-order mark is a literal of its own, because a hex escape takes every hex digit that
        // follows and would swallow the "2" of the year.
        for (const char *text : {"2024-03-05T08:09:10", "2024-03-05T08:09:10.123456789", "2024-03-05T08:09:10Z",
                                 "2024-03-05T08:09:10.5Z", "2024-03-05 08:09", "20240305T080910+0130",
                                 "2024-03-31T02:30:00", "2024-10-27T02:30:00", "+012024-03-05", "-0044-03-15T12:00:00",
                                 "2024-02-30T08:09:10", "2024-03-05T24:00:00", "2024-03-05T08:09:10.", "2024-03-05T08:09:10z",
                                 "2024-03-05T08:09:10.123456789012345678901234567890123456789012345",
                                 "\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4-03-05", "\xEF\xBB\xBF" "2024-03-05T08:09:10",
                                 "2024-03-05T08:09:10\xc2\xa0", "", "soon"})
            QTest::newRow(text) << QByteArray(text);
    }
    void stampsReadAsTheirText()
    {
        QFETCH(QByteArray, text);
        // QString::fromUtf8 drops a leading byte-order mark, so it is put back by hand. Without
        // that the expected value would be parsed from a different text than the one the record
        // reader gets.
        const std::optional<VLTimestamp> expected = VLTimestamp::parse(QString::fromUtf8(text).prepend(
            text.startsWith("\xEF\xBB\xBF") ? QString(QChar(0xFEFF)) : QString()));
        // Three places take the same text: a required stamp, the lenient optional one and one
        // inside a nested list. A refused text throws in the first and third and gives none in the
        // second.
        for (const char *key : {"date_of_birth", "last_login_in", "children"}) {
            ordered_json map = validMap("user");
            if (qstrcmp(key, "children") == 0)
                map[key] = ordered_json::array({{{"name", "Tom"}, {"birth", text.toStdString()}}}).dump();
            else
                map[key] = text.toStdString();
            // Stays empty when the read throws, so a refusal by exception and one by an empty
            // value compare alike with the empty result of parse.
            std::optional<VLTimestamp> read;
            try {
                const VLUserModel user = VLUserModel::fromJson(map);
                read = qstrcmp(key, "date_of_birth") == 0 ? std::optional(user.date_of_birth)
                     : qstrcmp(key, "last_login_in") == 0 ? user.last_login_in
                                                           : user.children.at(0).birth;
            } catch (const VLModelError &) {
            }
            QVERIFY2(read == expected, key);
            // Checked apart from equality, to make sure that a UTC stamp stays marked as UTC and a
            // local one as local.
            if (read)
                QCOMPARE(read->isUtc(), expected->isUtc());
        }
    }

    // Each record is read in the zone of its moment: a zone that changes between two reads, even
    // right after a read that failed, is the one the next read uses.
    void recordsReadInTheZoneOfTheirMoment()
    {
        const QByteArray zone = qgetenv("TZ");
        // Runs also when a failed check returns early, so the last zone of the loop does not stay
        // in force for the slots that follow. tzset is needed for the C library to take up a
        // changed TZ.
        const auto restore = qScopeGuard([&] {
            qputenv("TZ", zone);
            tzset();
        });
        ordered_json map = validMap("user");
        // The text has no Z and no offset, so the moment it stands for depends on the zone in
        // force while it is read.
        map["date_of_birth"] = "2024-07-05T09:00:00";
        // This copy fails on created_in. A reader that remembers the zone during a read has to
        // forget it on this way out as well.
        ordered_json broken = map;
        broken["created_in"] = "soon";
        for (const char *place : {"Europe/Berlin", "America/New_York", "Asia/Kolkata"}) {
            // The failing read runs before the zone is changed, so it still uses the one from the
            // previous round; the reads below must not.
            QVERIFY_THROWS_EXCEPTION(VLModelError, VLUserModel::fromJson(broken));
            qputenv("TZ", place);
            tzset();
            QCOMPARE(VLUserModel::fromJson(map).date_of_birth, VLTimestamp::parse(QStringLiteral("2024-07-05T09:00:00")).value());
            // The line above could pass with both sides using the same stale zone, so QDateTime
            // gives a second opinion. Nine o'clock on this July day is hour 7 in UTC for Berlin,
            // 13 for New York and 3 for Kolkata, where the full time is 03:30.
            QCOMPARE(VLUserModel::fromJson(map).date_of_birth.toUtc().hour(),
                     QDateTime(QDate(2024, 7, 5), QTime(9, 0), Qt::LocalTime).toUTC().time().hour());
        }
    }

    // The store's compact text of a value is the one nlohmann's dump() gives, byte for byte, and
    // a text that is not UTF-8 fails alike.
    void storedTextIsTheDump_data()
    {
        QTest::addColumn<QByteArray>("json"); // parsed, then written both ways
        // Holds the largest and smallest signed 64-bit integers and the largest unsigned one,
        // where a writer that uses a single integer type would go wrong.
        QTest::newRow("scalars") << QByteArray(R"([null,true,false,0,-1,9223372036854775807,-9223372036854775808,18446744073709551615])");
        // Fractions must keep their look: 100.0 may not become 100, and the sign of -0.0 has to
        // stay.
        QTest::newRow("fractions") << QByteArray(R"([1.5,-0.0,1e300,2.5e-8,100.0,0.1])");
        QTest::newRow("empty ones") << QByteArray(R"({"a":{},"b":[],"":""})");
        QTest::newRow("escapes") << QByteArray("{\"q\\\"k\\\\\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u0001\\u000b\\u001f\\u007f\"}");
        QTest::newRow("non-ASCII") << QByteArray(R"({"Zoë":"Ünïcödé \u00a0 \u2028 \ud83d\udd11 \ufeff"})");
        QTest::newRow("nested text") << QByteArray("{\"personal\":\"{\\\"name\\\":\\\"Ann\\\",\\\"n\\\":[1,{\\\"x\\\":null}]}\"}");
        QTest::newRow("order kept") << QByteArray(R"({"z":1,"a":2,"m":{"y":1,"b":2}})");
    }
    void storedTextIsTheDump()
    {
        QFETCH(QByteArray, json);
        const ordered_json value = ordered_json::parse(json.toStdString());
        QCOMPARE(VLJsonText::dump(value), value.dump());
        // append has to add to what is already in the string, so it begins with some text that
        // must survive.
        std::string appended = "kept ";
        VLJsonText::append(appended, value);
        QCOMPARE(appended, "kept " + value.dump());
        QCOMPARE(VLJsonCodec::compact(value), value.dump());

        // The byte 0xff cannot occur in UTF-8, and nlohmann's dump() throws type_error on it by
        // default. The first three characters of the row's JSON follow it, so the bad byte is met
        // with different text behind it.
        const ordered_json bad = {{"name", std::string("a\xff") + json.left(3).toStdString()}};
        QVERIFY_THROWS_EXCEPTION(nlohmann::json::type_error, (void)bad.dump());
        QVERIFY_THROWS_EXCEPTION(nlohmann::json::type_error, (void)VLJsonText::dump(bad));
    }

    // A user row with only its identity keys (sign-in rows, CSV import) gets empty parts and lists.
    void userIdentityOnlyRow()
    {
        ordered_json map = ordered_json::object();
        for (const char *key : {"uuid", "auth_uuid", "company_uuid", "name", "email"})
            map[key] = std::string("x_") + key;
        // Has to be enciphered even in a minimal row, because a plain password fails the read, as
        // the rows of readFails show.
        map["password"] = VLPassHash::encrypt(QStringLiteral("pw"))->toStdString();
        for (const char *key : {"date_of_birth", "created_in", "synchronized_in", "image_synchronized_in"})
            map[key] = "2024-01-01T00:00:00";
        const VLUserModel user = VLUserModel::fromJson(map);
        // Missing sections read as default-built ones and missing lists as empty, so code that
        // uses the record needs no extra case for such rows.
        QCOMPARE(user.personal, PersonalDetailModel{});
        QCOMPARE(user.information, AdditionalInformationModel{});
        QVERIFY(user.children.empty() && user.document.empty() && user.other_services.empty());
        QVERIFY(!user.role_uuid && !user.last_login_in);

        const ordered_json written = user.toJson(false);
        // The server form has 31 keys even for this sparse record, and the local form below has
        // 32, the extra one being image_64. A new field in the record changes both numbers.
        QCOMPARE(written.size(), size_t(31));
        // An empty section is written as an object with its keys set to null, not as null itself.
        QCOMPARE(written["personal"].get<std::string>(),
                 R"({"name":null,"birth":null,"phone":null,"gender":null,"email":null})");
        QCOMPARE(written["information"].get<std::string>(),
                 R"({"insurance":null,"status":null,"color":null,"password":null})");
        for (const char *list : {"children", "document", "employee_salary", "allowance", "commission", "loan",
                                 "saturation_deduction", "other_payment", "overtime", "deduction", "other_services"})
            QCOMPARE(written[list].get<std::string>(), "[]");
        QCOMPARE(user.toJson(true).size(), size_t(32));
    }

    void formsDifferOnlyByImage64AndOrder()
    {
        VLUserModel user = VLSampleRecords::user();
        // The length is given because the text is raw bytes: two of them, a space and six letters
        // make 9.
        user.imageBytes = QByteArray("\xff\xd8 picked", 9);
        ordered_json local = normalise(user.toJson(true));
        ordered_json server = normalise(user.toJson(false));
        QVERIFY(local.contains("image_64") && !server.contains("image_64"));
        local.erase("image_64");
        // Going through nlohmann::json sorts the keys, which takes the order out of the comparison
        // and leaves the content. normalise had to come first, since the two writes enciphered the
        // password separately.
        QCOMPARE(ordered_json(nlohmann::json(local)), ordered_json(nlohmann::json(server)));

        // The picked picture is memory only: it never survives a write and a read.
        QVERIFY(VLUserModel::fromJson(user.toJson(true)).imageBytes.isEmpty());
        VLClientModel client = VLSampleRecords::client();
        // The two picture members part ways here: the text survives a local write and read, the
        // bytes in memory do not.
        client.image_64 = QStringLiteral("aGk=");
        client.imageBytes = QByteArray("bytes");
        QVERIFY(!client.toJson(false).contains("image_64"));
        const VLClientModel back = VLClientModel::fromJson(client.toJson(true));
        QCOMPARE(back.image_64, client.image_64);
        QVERIFY(back.imageBytes.isEmpty());

        VLCustomerModel customer = VLSampleRecords::customer();
        customer.imageBytes = QByteArray("bytes");
        ordered_json cLocal = normalise(customer.toJson());
        const ordered_json cServer = normalise(customer.toHasuraJson());
        // The difference of one key is image_64. Once it is erased, the dumps still differ by key
        // order, while the sorted copies are equal.
        QCOMPARE(cLocal.size(), size_t(25));
        QCOMPARE(cServer.size(), size_t(24));
        cLocal.erase("image_64");
        QVERIFY(cLocal.dump() != cServer.dump()); // other order...
        QCOMPARE(nlohmann::json(cLocal), nlohmann::json(cServer)); // ...same content
        QVERIFY(VLCustomerModel::fromJson(customer.toJson()).imageBytes.isEmpty());
    }

    void listOrderSurvives()
    {
        VLUserModel user = VLSampleRecords::user();
        // The ids run downward from 100 to 96, so a reader or writer that sorted the items by id
        // would reverse them and be caught.
        for (int i = 0; i < 5; ++i)
            user.overtime.push_back({QString::number(100 - i), QString::number(i), std::nullopt, std::nullopt, std::nullopt});
        QCOMPARE(VLUserModel::fromJson(user.toJson(true)).overtime, user.overtime);
    }

    void payrollItems()
    {
        // Commission and other payment share one shape and one write.
        const Commission commission{"11", QStringLiteral("T"), QStringLiteral("fixed"), QStringLiteral("1.500,00")};
        const OtherPayment payment{"11", QStringLiteral("T"), QStringLiteral("fixed"), QStringLiteral("1.500,00")};
        QCOMPARE(commission.toJson().dump(), payment.toJson().dump());
        // Amounts are kept as the text that was typed. Reading "1.500,00" as a number would lose
        // its separators and its trailing zeros.
        QCOMPARE(Commission::fromJson(commission.toJson()).amount, QStringLiteral("1.500,00"));

        SaturationDeduction saturation;
        saturation.uuid = "1";
        // The second key is "option" here, whereas a loan has "title" in that place. The payroll
        // kinds do not share one key order, so a common writer for them must allow for that.
        QCOMPARE(std::next(saturation.toJson().begin()).key(), std::string("option"));

        // The id alone is enough for a loan and the rest reads as none. A title without the id
        // fails, as checked at the end.
        const Loan loan = Loan::fromJson(ordered_json{{"uuid", "5"}});
        QVERIFY(!loan.title && !loan.start && !loan.end);
        QCOMPARE(loan.toJson().dump(),
                 R"({"uuid":"5","title":null,"option":null,"type":null,"amount":null,"start":null,"end":null,"reason":null})");
        QVERIFY_THROWS_EXCEPTION(VLModelError, Loan::fromJson(ordered_json{{"title", "x"}}));
    }

    void hrParts()
    {
        // Personal details and a child may be empty objects, since neither has a required key. A
        // document needs its uuid, so the same empty object fails there.
        QCOMPARE(PersonalDetailModel::fromJson(ordered_json::object()), PersonalDetailModel{});
        QCOMPARE(ChildrenModel::fromJson(ordered_json::object()), ChildrenModel{});
        QVERIFY_THROWS_EXCEPTION(VLModelError, DocumentModel::fromJson(ordered_json::object()));

        const ChildrenModel child{QStringLiteral("Mia"), std::nullopt, std::nullopt};
        QVERIFY(child.toJson()["birth"].is_null());
        QCOMPARE(ChildrenModel::fromJson(child.toJson()), child);

        AdditionalInformationModel info;
        info.password = QStringLiteral("geheim");
        // The section enciphers its password by itself, so it is protected even when it is written
        // outside a user record.
        const ordered_json written = info.toJson();
        QVERIFY(written["password"].get<std::string>() != "geheim");
        QCOMPARE(AdditionalInformationModel::fromJson(written).password, QStringLiteral("geheim"));
        // The title comes first in a document's text although uuid is the first member of the
        // struct. The order in which keys are written is set separately from the order of the
        // fields.
        QCOMPARE(DocumentModel({"doc_1", std::nullopt, std::nullopt}).toJson().begin().key(), std::string("title"));
    }

    void customerParts()
    {
        // A social media entry may lack its type; a phone entry may not (nestedReadFails).
        ordered_json map = validMap("customer");
        map = withNested(map, "customer_social_media", [](ordered_json &part) { part.erase("type"); });
        QVERIFY(!VLCustomerModel::fromJson(map).customer_social_media.front().type);

        const VLCustomerModel customer = VLSampleRecords::customer();
        const ordered_json address = customer.customer_address.front().toJson();
        QCOMPARE(std::next(address.begin()).key(), std::string("address_type"));

        // Sets the two ids and the stamp and leaves the rest at its default, so the round trip
        // shows that unset members come back unset.
        VLCustomerContactPersonModel contact;
        contact.uuid = "cus_contact_9";
        contact.customer_uuid = "cus_1";
        contact.synchronized_in = VLSampleRecords::customer().synchronized_in;
        QCOMPARE(VLCustomerContactPersonModel::fromJson(contact.toJson()), contact);

        const ordered_json tax = customer.customer_tax->toJson();
        QVERIFY(tax["tax_number"].is_null() && tax["sales_tax_id_nr"].is_null());
        QCOMPARE(tax["allow_tax_free_invoices"], ordered_json(true));

        // All ten kinds of customer part share a frame: uuid is the first key and synchronized_in
        // the last. Two of them are default-built, so the frame must hold without any values too.
        const std::vector<ordered_json> parts = {
            customer.customer_address.front().toJson(), customer.customer_email.front().toJson(),
            customer.customer_phone.front().toJson(), customer.customer_social_media.front().toJson(),
            customer.customer_note.front().toJson(), VLCustomerBankAccountModel{}.toJson(),
            customer.customer_contact.front().toJson(), customer.customer_xbill->toJson(), tax,
            VLCustomerConditionsModel{}.toJson()};
        for (const ordered_json &part : parts) {
            QCOMPARE(part.begin().key(), std::string("uuid"));
            QCOMPARE(std::prev(part.end()).key(), std::string("synchronized_in"));
        }

        // Empty lists are the text of an empty array; a null list fails the read.
        VLCustomerModel empty = customer;
        // A customer with no addresses writes "[]", and that is the sole way to say "none" for a
        // list. Null is refused, unlike for the optional sections.
        empty.customer_address.clear();
        QCOMPARE(empty.toJson()["customer_address"].get<std::string>(), "[]");
        ordered_json nullList = customer.toJson();
        nullList["customer_email"] = nullptr;
        QVERIFY_THROWS_EXCEPTION(VLModelError, VLCustomerModel::fromJson(nullList));
    }

    void customerTypeCopies()
    {
        const VLCustomerModel company = VLSampleRecords::customer();
        // The person copy drops what belongs to a company: its name, the customer_xbill and
        // customer_tax sections and the contact persons. Addresses and the picture stay, and the
        // source keeps its contact.
        VLCustomerModel person = company.copyWithToPerson();
        QVERIFY(!person.company_name && !person.customer_xbill && !person.customer_tax);
        QVERIFY(person.customer_contact.empty());
        QCOMPARE(company.customer_contact.size(), size_t(1));
        // The copy does not switch customer_type, so a caller that wants the new type has to set
        // it.
        QCOMPARE(person.customer_type, company.customer_type);
        QCOMPARE(person.image_64, company.image_64);
        QCOMPARE(person.customer_address, company.customer_address);
        QCOMPARE(person.bundle_customer, company.bundle_customer);

        VLCustomerModel personSource = VLSampleRecords::customer();
        // The sample is turned into a person with the three personal fields filled, so that their
        // removal in the company copy is visible.
        personSource.customer_type = "Person";
        personSource.personal_title = "Sir";
        personSource.personal_first_name = "Max";
        personSource.personal_last_name = "Muster";
        VLCustomerModel asCompany = personSource.copyWithToCompany();
        QVERIFY(!asCompany.personal_title && !asCompany.personal_first_name && !asCompany.personal_last_name);
        QCOMPARE(asCompany.customer_address, personSource.customer_address);
        // The company copy keeps the tax section, while the person copy above drops it; the two
        // copies are not mirror images.
        QCOMPARE(asCompany.customer_tax, personSource.customer_tax);
        // Records are values: editing the copy's list leaves the source alone.
        asCompany.customer_address.push_back(asCompany.customer_address.front());
        QCOMPARE(personSource.customer_address.size(), size_t(1));
    }

    void authRowShapes()
    {
        // These rows have the server's shape, not that of the stored auth record. Of the three
        // optional models exactly one must be filled, and the company summary is present whichever
        // it is.
        const VLAuthModel company = VLAuthModel::fromJson(materialise(fixture("auth_row_company.json")));
        QCOMPARE(company.type, QStringLiteral("company"));
        QCOMPARE(company.password, QStringLiteral("company-pw"));
        QVERIFY(company.company_model && !company.user_model && !company.client_model);
        QCOMPARE(company.company.uuid, QStringLiteral("company_9"));
        QCOMPARE(company.company.image, QStringLiteral("http://127.0.0.1/files/logo.jpg"));
        QCOMPARE(company.company.offline_mode, false);
        // The password has to be deciphered in both places, in the login itself and in the company
        // model under it.
        QCOMPARE(company.company_model->password, QStringLiteral("company-pw"));
        QVERIFY(!company.last_login_in);

        const VLAuthModel user = VLAuthModel::fromJson(materialise(fixture("auth_row_user.json")));
        QVERIFY(user.user_model && !user.company_model && !user.client_model);
        QCOMPARE(user.company.offline_mode, true);
        QCOMPARE(user.user_model->password, QStringLiteral("s3cret-Ä"));
        QVERIFY(!user.user_model->last_login_in); // lenient: "not a date"
        QCOMPARE(user.user_model->personal, PersonalDetailModel{});
        QVERIFY(user.last_login_in && user.last_login_in->isUtc());

        const VLAuthModel client = VLAuthModel::fromJson(materialise(fixture("auth_row_client.json")));
        QVERIFY(client.client_model && !client.user_model && !client.company_model);
        QCOMPARE(*client.client_model, VLSampleRecords::client());

        // Each shape, stored and read back, is the same record.
        for (const VLAuthModel &record : {company, user, client})
            QCOMPARE(VLAuthModel::fromJson(record.toJson()), record);

        // A user login with no user row has no summary to take: the read fails.
        ordered_json noRow = materialise(fixture("auth_row_user.json"));
        // An empty array stands for a login whose user row was not found. The reader must throw
        // and not return a record with an empty summary.
        noRow["users"] = ordered_json::array();
        QVERIFY_THROWS_EXCEPTION(VLModelError, VLAuthModel::fromJson(noRow));
    }

    void authStoredForm()
    {
        VLAuthModel auth = VLSampleRecords::auth();
        auth.company.image_64 = QStringLiteral("c3VtbWFyeQ==");
        const ordered_json stored = auth.toJson();
        // A picture given to the summary is written as null, so it is not kept in the stored
        // login.
        QVERIFY(stored["company"]["image_64"].is_null());
        // Parts of an auth record are nested as objects, while a user's sections are strings of
        // JSON. A reader for one cannot be used on the other without a change.
        QVERIFY(stored["company"].is_object() && stored["client_model"].is_object());

        auth.last_login_in.reset();
        QVERIFY(auth.toJson()["last_login_in"].is_null());
        ordered_json withoutCompanyModel = auth.toJson();
        QVERIFY(withoutCompanyModel["company_model"].is_null());
        QVERIFY(!VLAuthModel::fromJson(withoutCompanyModel).company_model);

        VLAuthModel companyAccount = VLSampleRecords::auth();
        // Fills the company model on top of what the sample already has, so that the stored form
        // is also proven for a record with more than one model.
        companyAccount.company_model = VLSampleRecords::company();
        QCOMPARE(VLAuthModel::fromJson(companyAccount.toJson()), companyAccount);
    }

    void manifest_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        // The manifest carries a path for Linux but no version for it, and the valid row shows
        // that it reads without one.
        const ordered_json good = {{"name", "Velmora"},
                                   {"changes", {"Faster lists", "Fixes"}},
                                   {"windows_version", 0.2},
                                   {"windows_path", "http://h/w.exe"},
                                   {"macos_version", 1.0},
                                   {"macos_path", "http://h/m.dmg"},
                                   {"linux_path", "http://h/l"}};
        // Makes one altered copy of the good manifest per call. A discarded value stands for
        // "remove the key", because null is itself a value one of the rows needs.
        auto changed = [&](const char *key, const ordered_json &value) {
            ordered_json copy = good;
            if (value.is_discarded())
                copy.erase(key);
            else
                copy[key] = value;
            return QByteArray::fromStdString(copy.dump());
        };
        const ordered_json removed = ordered_json(ordered_json::value_t::discarded);
        QTest::newRow("valid") << QByteArray::fromStdString(good.dump()) << true;
        // The version has to be a fraction in the JSON text: 1.0 is accepted and 1 is refused. The
        // row's text comes from dump(), which writes a floating-point 1.0 with its decimal, so the
        // difference survives.
        QTest::newRow("macos 1 is not 1.0") << changed("macos_version", 1) << false;
        QTest::newRow("windows as text") << changed("windows_version", "0.2") << false;
        QTest::newRow("no linux_path") << changed("linux_path", removed) << false;
        QTest::newRow("no name") << changed("name", removed) << false;
        QTest::newRow("name null") << changed("name", nullptr) << false;
        QTest::newRow("changes text") << changed("changes", "x") << false;
        QTest::newRow("macos_path number") << changed("macos_path", 3) << false;
    }

    void manifest()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        const ordered_json map = ordered_json::parse(json.toStdString());
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(VLModelError, VLUpdateDesktopModel::fromJson(map));
            return;
        }
        const VLUpdateDesktopModel m = VLUpdateDesktopModel::fromJson(map);
        QCOMPARE(m.windows_version, 0.2);
        QCOMPARE(m.macos_version, 1.0);
        QCOMPARE(m.changes, QStringList({"Faster lists", "Fixes"}));
        QCOMPARE(m.windows_path, QStringLiteral("http://h/w.exe"));
        QCOMPARE(m.macos_path, QStringLiteral("http://h/m.dmg"));
    }

    void manifestChangesTextForms()
    {
        ordered_json map = ordered_json::parse(
            R"({"name":"V","changes":[],"windows_version":0.1,"windows_path":"w","macos_version":0.1,"macos_path":"m","linux_path":"l"})");
        QVERIFY(VLUpdateDesktopModel::fromJson(map).changes.isEmpty());
        // Entries that are not texts become their JSON text, so 3 gives "3" and null gives "null".
        // An odd entry therefore does not fail the manifest, though a changes value that is no
        // list does.
        map["changes"] = ordered_json::parse(R"(["a", 3, 1.5, null])");
        QCOMPARE(VLUpdateDesktopModel::fromJson(map).changes, QStringList({"a", "3", "1.5", "null"}));
    }

    void csvRow()
    {
        VLUserModel user = VLSampleRecords::user();
        const ordered_json row = user.toCSVJson();
        // The exact text fixes which fields go out and in what order: five of them, with no ids
        // and no password, and dates without a time.
        QCOMPARE(row.dump(), std::string(R"({"name":"Ann Müller","email":"ann@example.com","date_of_birth":"01/04/1990",)"
                                         R"("created_in":"05/03/2024","last_login_in":"07/03/2024"})"));
        user.last_login_in.reset();
        // An absent last login becomes a dash here, not null as in the other forms.
        QCOMPARE(user.toCSVJson()["last_login_in"].get<std::string>(), "-");
    }

    // Nested parts and lists are read straight from their JSON text; whatever the text, the
    // outcome is the one of parsing it into a document and reading the part from that.
    void nestedTextReadsAsItsDocument_data()
    {
        QTest::addColumn<QString>("member"); // "personal" (one part) or "children" (a list)
        QTest::addColumn<QByteArray>("text");
        // 1100 nested lists under a key the reader does not know. It has to get past them and
        // reach the same outcome as the parser.
        const QByteArray deep = "{\"name\":\"Ann\",\"deep\":" + QByteArray(1100, '[') + QByteArray(1100, ']') + "}";
        // The rows do not say which texts are good; the test finds out by parsing. An unknown key
        // can still decide the result: the 30-digit integer is read as a floating-point number,
        // while 1e400 is out of range and fails the parse, though neither belongs to the record.
        const QList<std::pair<const char *, QByteArray>> personal = {
            {"compact", R"({"name":"Ann","birth":null,"phone":"+41 1","gender":"female","email":null})"},
            {"spaces and lines", "{\n  \"name\" : \"Ann\" ,\n\t\"phone\":\"1\" }\n"},
            {"escapes", "{\"name\":\"\\u00dcber \\\"Ann\\\" \\\\ \\ud83d\\udd11\",\"phone\":\"a\\nb\"}"},
            {"repeated key", R"({"name":"first","phone":"1","name":"second"})"},
            {"unknown keys of every kind", R"({"name":"Ann","x":{"a":[1,2,{"b":null}]},"y":[true,false],"z":-1.5e10,"w":"t"})"},
            {"huge number, unknown key", R"({"name":"Ann","big":123456789012345678901234567890})"},
            {"deep nesting, unknown key", deep},
            {"byte-order mark", "\xEF\xBB\xBF{\"name\":\"Ann\"}"},
            {"date", R"({"birth":"1990-04-01T00:00:00"})"},
            {"empty object", "{}"},
            {"number for a text", R"({"phone":41})"},
            {"bad date", R"({"birth":"soon"})"},
            {"not JSON", R"({"name":"Ann")"},
            {"text after the object", R"({"name":"Ann"} x)"},
            {"a list", "[]"},
            {"null", "null"},
            {"empty", ""},
            {"invalid UTF-8", "{\"name\":\"\xff\"}"},
            {"lone surrogate", R"({"name":"\ud800"})"},
            {"number overflow", R"({"name":"Ann","x":1e400})"},
        };
        for (const auto &[name, text] : personal)
            QTest::addRow("part, %s", name) << "personal" << text;
        // One bad element spoils the whole list: with a good first child and a number after it,
        // the read must fail and not return one child.
        const QList<std::pair<const char *, QByteArray>> children = {
            {"empty", "[]"},
            {"two", R"([{"name":"Tom"},{"name":"Ann","allowance":"1","birth":"2015-06-01"}])"},
            {"repeated key", R"([{"name":"Tom","name":"Tim"}])"},
            {"element no object", R"([{"name":"Tom"},3])"},
            {"element with a bad date", R"([{"name":"Tom"},{"birth":"x"}])"},
            {"an object", "{}"},
            {"huge number", R"([{"name":"Tom","n":123456789012345678901234567890}])"},
        };
        for (const auto &[name, text] : children)
            QTest::addRow("list, %s", name) << "children" << text;
    }

    void nestedTextReadsAsItsDocument()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, text);
        ordered_json map = validMap("user");
        map[member.toStdString()] = text.toStdString();
        std::optional<VLUserModel> read;
        // Catches VLModelError alone. A parser exception that slipped out of fromJson would end
        // the test as a failure, so this also checks that callers have one type to catch.
        try {
            read = VLUserModel::fromJson(map);
        } catch (const VLModelError &) {
        }

        // The document's way.
        std::optional<VLUserModel> expected = VLUserModel::fromJson(validMap("user"));
        // The catch at the end is wider than the one above, because the parser used here throws
        // its own exceptions for bad text. Whatever the cause, the expected outcome is then "no
        // record".
        try {
            const ordered_json document = ordered_json::parse(text.toStdString());
            if (member == "personal") {
                if (!document.is_object())
                    throw VLModelError(QStringLiteral("not an object"));
                expected->personal = PersonalDetailModel::fromJson(document);
            } else {
                if (!document.is_array())
                    throw VLModelError(QStringLiteral("not a list"));
                for (const ordered_json &element : document) {
                    if (!element.is_object())
                        throw VLModelError(QStringLiteral("not an object"));
                }
                // The base record brings the sample's children with it, so they are removed before
                // those from the text are added.
                expected->children.clear();
                for (const ordered_json &element : document)
                    expected->children.push_back(ChildrenModel::fromJson(element));
            }
        } catch (const std::exception &) {
            expected.reset();
        }
        // Whether the read succeeded is compared first, so the two records are compared only when
        // both exist.
        QCOMPARE(read.has_value(), expected.has_value());
        if (read)
            QVERIFY(*read == *expected);
    }

    // ---- An open editor's merge with a newer stored copy ------------------------------------

    void anEditorsMergeKeepsWhatThePersonChangedAndTakesTheRest_data()
    {
        // The column holds an index, since the rows carry functions; the test looks up the same
        // table with it.
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < mergeCases().size(); ++i)
            QTest::newRow(mergeCases()[i].name) << int(i);
    }

    // Each row: what the person changed in the editor, what the server changed meanwhile, and the
    // record the merge must give (the stored copy with the person's changes on it).
    void anEditorsMergeKeepsWhatThePersonChangedAndTakesTheRest()
    {
        QFETCH(int, index);
        const MergeCase &row = mergeCases()[std::size_t(index)];
        const VLUserModel start = VLSampleRecords::user();
        VLUserModel edited = start;
        row.person(edited);
        VLUserModel server = start;
        // Gives the server's copy a stamp of its own in each row, which the person did not touch.
        // The merged record must therefore carry this one and not that of the start copy.
        server.synchronized_in = VLTimestamp::parse(QStringLiteral("2025-06-01T10:00:00")).value();
        row.server(server);
        // Expected is the server's copy with the person's change replayed on it, without help from
        // the merge. Where both touch one field, the person's value lands last and wins.
        VLUserModel expected = server;
        row.person(expected);
        const VLUserModel merged = vlMergeEdits(start, edited, server);
        // The single comparisons name the field that went wrong. The last check covers the rest of
        // the record but could only say that something differs.
        QCOMPARE(merged.name, expected.name);
        QCOMPARE(merged.email, expected.email);
        QCOMPARE(merged.password, expected.password);
        QCOMPARE(merged.bank, expected.bank);
        QCOMPARE(merged.information, expected.information);
        QCOMPARE(merged.allowance, expected.allowance);
        QCOMPARE(merged.other_services, expected.other_services);
        QCOMPARE(merged.imageBytes, expected.imageBytes);
        QVERIFY(merged == expected);
    }

    void anEditorsMergeOfItemListsGoesItemByItem_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < listMergeCases().size(); ++i)
            QTest::newRow(listMergeCases()[i].name) << int(i);
    }

    // An item the server added, changed or removed and the person did not touch stays as the
    // server has it; what the person typed, added or removed stays as they did it. The stored
    // texts keep their form: every key of every item, in the record's order.
    void anEditorsMergeOfItemListsGoesItemByItem()
    {
        QFETCH(int, index);
        const ListMergeCase &row = listMergeCases()[std::size_t(index)];
        const VLUserModel start = listMergeStart();
        VLUserModel edited = start;
        row.person(edited);
        VLUserModel server = start;
        server.synchronized_in = VLTimestamp::parse(QStringLiteral("2025-06-01T10:00:00")).value();
        row.server(server);
        VLUserModel expected = start;
        row.expected(expected);
        // The row's function speaks about lists alone, so the stamp that the server moved is
        // copied over here. Without it the whole-record check would fail in every row.
        expected.synchronized_in = server.synchronized_in;
        const VLUserModel merged = vlMergeEdits(start, edited, server);
        // Turns the two lists into short texts such as "Lea/200" and "8:Phone/50", so that a
        // failed comparison shows which item differs. It leaves out the other members, which the
        // equality check after it covers.
        const auto names = [](const VLUserModel &u) {
            QStringList out;
            for (const ChildrenModel &c : u.children)
                out << c.name.value_or(QString()) + u'/' + c.allowance.value_or(QString());
            for (const OtherServices &o : u.other_services)
                out << o.uuid + u':' + o.name.value_or(QString()) + u'/' + o.amount.value_or(QString());
            return out;
        };
        QCOMPARE(names(merged), names(expected));
        QVERIFY(merged == expected);
        // Compares the written texts as well, so a merge that gave equal items but changed their
        // stored form would be noticed.
        const ordered_json written = merged.toJson(true);
        QCOMPARE(written["children"], expected.toJson(true)["children"]);
        QCOMPARE(written["other_services"], expected.toJson(true)["other_services"]);
    }

    // Two cipher texts of one password are one value; two of different passwords are not.
    void twoCipherTextsOfOnePasswordAreTheSameValue()
    {
        // Enciphers afresh on each call. If a merge compared the cipher texts as they stand, a
        // password nobody touched would look edited, and the old one could win over a new one from
        // the server.
        const auto cipher = [](const QString &text) { return VLJsonCodec::password(text); };
        QVERIFY(VLRecordMerge::same(cipher(QStringLiteral("Anna.1")), cipher(QStringLiteral("Anna.1"))));
        QVERIFY(!VLRecordMerge::same(cipher(QStringLiteral("Anna.1")), cipher(QStringLiteral("Anna.2"))));
        // Ordinary texts that are no cipher text must still compare by their content.
        QVERIFY(!VLRecordMerge::same(ordered_json("Anna"), ordered_json("Anne")));
    }
};

// Provides main() with a core application and no GUI, so the tests need no display. The class is
// declared in a .cpp file, which is why the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
