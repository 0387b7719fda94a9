/*
 * Converts the sign-in record and its company summary between JSON and model objects. Reading
 * accepts two shapes: the server's, with rows in the arrays "users", "clients" and "companies",
 * and the stored one that toJson() writes, with single records under "user_model", "client_model"
 * and "company_model". The helpers between the two classes choose the shape and raise VLModelError
 * when a needed part is absent, and each fromJson() puts its own name before such an error.
 */
#include "models/auth/vl_auth_model.h"

#include "models/vl_json_codec.h"
#include "models/vl_model_error.h"

using Json = nlohmann::ordered_json;
using C = VLJsonCodec;

VLCompanyDetails VLCompanyDetails::fromJson(const Json &map)
{
    try {
        C::requireObject(map, QStringLiteral("company summary"));
        VLCompanyDetails details;
        details.uuid = C::requiredText(map, "uuid");
        details.name = C::requiredText(map, "name");
        details.offline_mode = C::requiredBool(map, "offline_mode");
        details.image = C::optionalText(map, "image");
        return details;
    } catch (const VLModelError &e) {
        throw VLModelError(QStringLiteral("company summary: ") + QString::fromUtf8(e.what()));
    }
}

Json VLCompanyDetails::toJson() const
{
    Json out = Json::object();
    out["uuid"] = C::text(uuid);
    out["name"] = C::text(name);
    out["offline_mode"] = offline_mode;
    out["image"] = C::text(image);
    // Written as null each time; fromJson() does not read this key.
    out["image_64"] = nullptr;
    return out;
}

namespace {

[[noreturn]] void fail(const QString &problem)
{
    throw VLModelError(problem);
}

// The first element of an array member, which must be present and not empty.
const Json &firstOf(const Json &map, const char *key)
{
    auto it = map.find(key);
    if (it == map.end() || !it->is_array() || it->empty())
        fail(QStringLiteral("key \"%1\": no row to take the company summary from").arg(QLatin1String(key)));
    return it->front();
}

// Finds the summary by sign-in type when there is no "company" key: type "company" uses the first
// "companies" row itself, "user" the "company" member of the first "users" row, and any other type
// that of the first "clients" row. The result refers into `map`, so it is valid only as long as
// `map` is.
const Json &companySummary(const Json &map, const QString &type)
{
    if (map.contains("company"))
        return map["company"];
    if (type == QLatin1String("company"))
        return firstOf(map, "companies");
    const Json &row = firstOf(map, type == QLatin1String("user") ? "users" : "clients");
    // The check must come before the access below, because operator[] on a const JSON object
    // requires the key to exist.
    if (!row.is_object() || !row.contains("company"))
        fail(QStringLiteral("the account row carries no company summary"));
    return row["company"];
}

// A stored record under `storedKey`, else the first row of `serverKey`; null or empty gives none.
template<typename Record>
std::optional<Record> nestedRecord(const Json &map, const char *storedKey, const char *serverKey)
{
    const Json *value = nullptr;
    // Presence alone decides: a stored key holding null means no record, even if the server array
    // has rows.
    if (map.contains(storedKey)) {
        value = &map[storedKey];
    } else {
        auto it = map.find(serverKey);
        if (it == map.end() || it->is_null())
            return std::nullopt;
        if (!it->is_array())
            fail(QStringLiteral("key \"%1\": not an array").arg(QLatin1String(serverKey)));
        if (it->empty())
            return std::nullopt;
        value = &it->front();
    }
    if (value->is_null())
        return std::nullopt;
    return Record::fromJson(*value);
}

// Unlike nestedRecord(), null under the server key is an error here, and an empty "companies"
// array gives no record without trying "company_model".
std::optional<VLCompanyModel> companyRecord(const Json &map)
{
    // The server key is tested first here.
    if (map.contains("companies")) {
        const Json &companies = map["companies"];
        if (!companies.is_array())
            fail(QStringLiteral("key \"companies\": not an array"));
        if (companies.empty())
            return std::nullopt;
        return VLCompanyModel::fromJson(companies.front());
    }
    auto it = map.find("company_model");
    if (it == map.end() || it->is_null())
        return std::nullopt;
    return VLCompanyModel::fromJson(*it);
}

} // namespace

VLAuthModel VLAuthModel::fromJson(const Json &map)
{
    try {
        C::requireObject(map, QStringLiteral("sign-in record"));
        VLAuthModel auth;
        auth.uuid = C::requiredText(map, "uuid");
        auth.company_uuid = C::requiredText(map, "company_uuid");
        auth.email = C::requiredText(map, "email");
        auth.password = C::requiredPassword(map, "password");
        auth.type = C::requiredText(map, "type");
        // Needs auth.type, so the type has to be read first.
        auth.company = VLCompanyDetails::fromJson(companySummary(map, auth.type));
        auth.last_login_in = C::optionalDate(map, "last_login_in");
        auth.user_model = nestedRecord<VLUserModel>(map, "user_model", "users");
        auth.client_model = nestedRecord<VLClientModel>(map, "client_model", "clients");
        auth.company_model = companyRecord(map);
        return auth;
    } catch (const VLModelError &e) {
        // Prefixes add up from the inside out, so a bad summary reads "sign-in record: company
        // summary: ...". Other exception types pass through unchanged.
        throw VLModelError(QStringLiteral("sign-in record: ") + QString::fromUtf8(e.what()));
    }
}

Json VLAuthModel::toJson() const
{
    Json out = Json::object();
    out["uuid"] = C::text(uuid);
    out["company_uuid"] = C::text(company_uuid);
    out["email"] = C::text(email);
    out["password"] = C::password(password);
    out["type"] = C::text(type);
    out["company"] = company.toJson();
    // An absent record is written as null, which fromJson() reads back as none.
    out["user_model"] = user_model ? user_model->toJson(true) : Json(nullptr);
    out["company_model"] = company_model ? company_model->toJson(true) : Json(nullptr);
    out["client_model"] = client_model ? client_model->toJson(true) : Json(nullptr);
    out["last_login_in"] = C::date(last_login_in);
    return out;
}
