#include "models/vl_json_codec.h"

#include "models/vl_model_error.h"
#include "repositories/others/vl_pass_hash.h"
#include "repositories/others/vl_pass_hash_error.h"

#include <QStringDecoder>

using Json = VLJsonCodec::Json;

namespace {

[[noreturn]] void fail(const char *key, const char *problem)
{
    throw VLModelError(QStringLiteral("key \"%1\": %2").arg(QLatin1String(key), QLatin1String(problem)));
}

} // namespace

void VLJsonCodec::requireObject(const Json &value, const QString &what)
{
    if (!value.is_object())
        throw VLModelError(what + QStringLiteral(": not a JSON object"));
}

const Json *VLJsonCodec::present(const Json &map, const char *key)
{
    if (!map.is_object())
        throw VLModelError(QStringLiteral("not a JSON object (reading \"%1\")").arg(QLatin1String(key)));
    auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString VLJsonCodec::toQString(const Json &stringValue)
{
    // A text that begins with U+FEFF keeps it: QString::fromUtf8 would take it for a byte-order
    // mark and drop it.
    const std::string &text = stringValue.get_ref<const std::string &>();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

QString VLJsonCodec::requiredText(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value)
        fail(key, "required, missing or null");
    if (!value->is_string())
        fail(key, "not a text");
    return toQString(*value);
}

std::optional<QString> VLJsonCodec::optionalText(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, "not a text");
    return toQString(*value);
}

bool VLJsonCodec::requiredBool(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value)
        fail(key, "required, missing or null");
    if (!value->is_boolean())
        fail(key, "not a boolean");
    return value->get<bool>();
}

VLTimestamp VLJsonCodec::requiredDate(const Json &map, const char *key)
{
    const QString text = requiredText(map, key);
    std::optional<VLTimestamp> parsed = VLTimestamp::parse(text);
    if (!parsed)
        fail(key, "not a date");
    return *parsed;
}

std::optional<VLTimestamp> VLJsonCodec::optionalDate(const Json &map, const char *key)
{
    const std::optional<QString> text = optionalText(map, key);
    if (!text)
        return std::nullopt;
    std::optional<VLTimestamp> parsed = VLTimestamp::parse(*text);
    if (!parsed)
        fail(key, "not a date");
    return parsed;
}

std::optional<VLTimestamp> VLJsonCodec::lenientDate(const Json &map, const char *key)
{
    // Lenient about the text only: a value that is no text at all fails like any other key.
    const std::optional<QString> text = optionalText(map, key);
    if (!text)
        return std::nullopt;
    return VLTimestamp::parse(*text);
}

std::optional<QString> VLJsonCodec::optionalPassword(const Json &map, const char *key)
{
    const std::optional<QString> stored = optionalText(map, key);
    if (!stored)
        return std::nullopt;
    try {
        return VLPassHash::decrypt(stored);
    } catch (const VLPassHashError &) {
        // The cipher's own message is not repeated: the text came from a password.
        fail(key, "does not decipher");
    }
}

QString VLJsonCodec::requiredPassword(const Json &map, const char *key)
{
    const std::optional<QString> plain = optionalPassword(map, key);
    if (!plain)
        fail(key, "required, missing or null");
    return *plain;
}

Json VLJsonCodec::decodeText(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value->is_string())
        fail(key, "not a JSON text");
    try {
        return Json::parse(value->get_ref<const std::string &>());
    } catch (const nlohmann::json::exception &) {
        fail(key, "does not decode as JSON");
    }
}

void VLJsonCodec::requireArrayOfObjects(const Json &value, const char *key)
{
    if (!value.is_array())
        fail(key, "does not hold a JSON array");
    for (const Json &element : value) {
        if (!element.is_object())
            fail(key, "holds an element that is not a JSON object");
    }
}

std::optional<Json> VLJsonCodec::optionalObjectText(const Json &map, const char *key)
{
    if (!present(map, key))
        return std::nullopt;
    Json decoded = decodeText(map, key);
    if (!decoded.is_object())
        fail(key, "does not hold a JSON object");
    return decoded;
}

std::optional<Json> VLJsonCodec::optionalArrayText(const Json &map, const char *key)
{
    if (!present(map, key))
        return std::nullopt;
    Json decoded = decodeText(map, key);
    requireArrayOfObjects(decoded, key);
    return decoded;
}

Json VLJsonCodec::requiredArrayText(const Json &map, const char *key)
{
    if (!present(map, key))
        fail(key, "required, missing or null");
    Json decoded = decodeText(map, key);
    requireArrayOfObjects(decoded, key);
    return decoded;
}

Json VLJsonCodec::text(const QString &value)
{
    return value.toStdString();
}

Json VLJsonCodec::text(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json VLJsonCodec::date(const VLTimestamp &value)
{
    return value.toString().toStdString();
}

Json VLJsonCodec::date(const std::optional<VLTimestamp> &value)
{
    return value ? date(*value) : Json(nullptr);
}

Json VLJsonCodec::password(const QString &value)
{
    return text(VLPassHash::encrypt(std::optional<QString>(value)));
}

Json VLJsonCodec::password(const std::optional<QString> &value)
{
    return text(VLPassHash::encrypt(value));
}

std::string VLJsonCodec::compact(const Json &value)
{
    return value.dump();
}
