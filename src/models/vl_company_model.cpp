/*
 * Reads and writes a company record as JSON through the shared codec, with one reader for both
 * written forms. The members that can be absent in memory go through the optional readers; the
 * others must be present for the read to succeed.
 */
#include "models/vl_company_model.h"

#include "models/vl_json_codec.h"
#include "models/vl_model_error.h"

using Json = nlohmann::ordered_json;
using C = VLJsonCodec;

VLCompanyModel VLCompanyModel::fromJson(const Json &map)
{
    try {
        C::requireObject(map, QStringLiteral("company"));
        VLCompanyModel company;
        company.uuid = C::requiredText(map, "uuid");
        company.name = C::requiredText(map, "name");
        company.email = C::requiredText(map, "email");
        company.password = C::requiredPassword(map, "password");
        company.offline_mode = C::requiredBool(map, "offline_mode");
        company.last_login_in = C::optionalDate(map, "last_login_in");
        company.image = C::optionalText(map, "image");
        company.image_64 = C::optionalText(map, "image_64");
        return company;
    } catch (const VLModelError &e) {
        // Adds the record's name to the codec's message and throws the same type again, so callers
        // have one exception type to catch for a bad record.
        throw VLModelError(QStringLiteral("company record: ") + QString::fromUtf8(e.what()));
    }
}

Json VLCompanyModel::toJson(bool isLocal) const
{
    Json out = Json::object();
    out["uuid"] = C::text(uuid);
    out["name"] = C::text(name);
    out["email"] = C::text(email);
    out["password"] = C::password(password);
    out["offline_mode"] = offline_mode;
    out["last_login_in"] = C::date(last_login_in);
    // Only the local form carries the image_64 key. The image key is written in both forms.
    if (isLocal)
        out["image_64"] = C::text(image_64);
    out["image"] = C::text(image);
    return out;
}
