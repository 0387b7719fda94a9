/*
 * Reads and writes a client record as JSON, member by member, through the shared codec. One reader
 * serves both written forms, which differ only in image_64. The imageBytes member takes no part in
 * either direction, so a client with a picked picture does not compare equal to its own copy read
 * back from JSON.
 */
#include "models/vl_client_model.h"

#include "models/vl_json_codec.h"
#include "models/vl_model_error.h"

using Json = nlohmann::ordered_json;
using C = VLJsonCodec;

VLClientModel VLClientModel::fromJson(const Json &map)
{
    try {
        C::requireObject(map, QStringLiteral("client"));
        VLClientModel client;
        client.uuid = C::requiredText(map, "uuid");
        client.auth_uuid = C::requiredText(map, "auth_uuid");
        client.company_uuid = C::requiredText(map, "company_uuid");
        client.name = C::requiredText(map, "name");
        client.email = C::requiredText(map, "email");
        // The password has its own reader, paired with C::password in toJson; a change to one side
        // needs the same change on the other.
        client.password = C::requiredPassword(map, "password");
        client.image = C::optionalText(map, "image");
        client.image_64 = C::optionalText(map, "image_64");
        client.created_in = C::requiredDate(map, "created_in");
        client.synchronized_in = C::requiredDate(map, "synchronized_in");
        client.image_synchronized_in = C::requiredDate(map, "image_synchronized_in");
        client.last_login_in = C::optionalDate(map, "last_login_in");
        return client;
    } catch (const VLModelError &e) {
        // Puts the record's name in front of the codec's message, so the error tells which model
        // failed. Exceptions of other types pass through unchanged.
        throw VLModelError(QStringLiteral("client: ") + QString::fromUtf8(e.what()));
    }
}

Json VLClientModel::toJson(bool isLocal) const
{
    Json out = Json::object();
    out["uuid"] = C::text(uuid);
    out["auth_uuid"] = C::text(auth_uuid);
    out["company_uuid"] = C::text(company_uuid);
    out["name"] = C::text(name);
    out["email"] = C::text(email);
    // The server form leaves the key out altogether instead of sending null, which is why fromJson
    // reads image_64 as optional.
    if (isLocal)
        out["image_64"] = C::text(image_64);
    out["image"] = C::text(image);
    out["password"] = C::password(password);
    out["created_in"] = C::date(created_in);
    out["synchronized_in"] = C::date(synchronized_in);
    out["image_synchronized_in"] = C::date(image_synchronized_in);
    out["last_login_in"] = C::date(last_login_in);
    return out;
}
