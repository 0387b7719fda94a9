#pragma once

// Golden JSON fixtures with two markers, so they stay readable and exact:
//   "@cipher:<plain>"     a password enciphered with Velmora's cipher, compared after deciphering
//   {"@json": <value>}     a nested part or list, travelling as compact JSON text
// `materialise` turns a fixture into what Velmora stores or sends (real cipher texts, JSON texts);
// `normalise` turns Velmora's output back into the fixture's form, checking on the way that every
// nested text is compact and every password deciphers.

#include "repositories/others/vl_pass_hash.h"

#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace vlfixture {

using Json = nlohmann::ordered_json;

inline const std::string kCipherMark = "@cipher:";

inline Json load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open fixture " + path.toStdString());
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
}

inline Json materialise(const Json &value)
{
    if (value.is_object()) {
        if (value.size() == 1 && value.contains("@json"))
            return materialise(value["@json"]).dump();
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = materialise(it.value());
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &element : value)
            out.push_back(materialise(element));
        return out;
    }
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        if (text.rfind(kCipherMark, 0) == 0) {
            const QString plain = QString::fromStdString(text.substr(kCipherMark.size()));
            return VLPassHash::encrypt(plain)->toStdString();
        }
    }
    return value;
}

inline Json normalise(const Json &value, const std::string &key = std::string())
{
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = normalise(it.value(), it.key());
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &element : value)
            out.push_back(normalise(element));
        return out;
    }
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        if (key == "password") {
            const auto plain = VLPassHash::decrypt(QString::fromStdString(text)); // throws if not a cipher text
            return kCipherMark + plain->toStdString();
        }
        if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
            Json nested = Json::parse(text, nullptr, false);
            if (!nested.is_discarded()) {
                if (nested.dump() != text)
                    throw std::runtime_error("nested JSON text under \"" + key + "\" is not compact");
                return Json{{"@json", normalise(nested)}};
            }
        }
    }
    return value;
}

} // namespace vlfixture
