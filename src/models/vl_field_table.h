#pragma once

#include "models/vl_json_codec.h"
#include "models/vl_model_error.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <variant>
#include <vector>

// One codec for the many parts that are only a row of keys: each class lists its keys once, in
// write order, with the member each key fills. The member's type says how the key is read:
//   QString                      required text
//   std::optional<QString>       optional text (or, marked as password, deciphered/enciphered)
//   VLTimestamp                  required date, strict
//   std::optional<VLTimestamp>   optional date, strict
//   bool                         required boolean
template<typename T>
class VLFieldTable {
public:
    using Json = nlohmann::ordered_json;
    using Member = std::variant<QString T::*, std::optional<QString> T::*, VLTimestamp T::*,
                                std::optional<VLTimestamp> T::*, bool T::*>;

    struct Field {
        const char *key;
        Member member;
        bool password = false;
    };

    VLFieldTable(const char *recordName, std::initializer_list<Field> fields)
        : m_name(recordName)
        , m_fields(fields)
    {
    }

    T read(const Json &map) const
    {
        VLJsonCodec::requireObject(map, QLatin1String(m_name));
        T record{};
        try {
            for (const Field &field : m_fields)
                readField(map, field, record);
        } catch (const VLModelError &e) {
            throw VLModelError(QLatin1String(m_name) + QStringLiteral(", ") + QString::fromUtf8(e.what()));
        }
        return record;
    }

    Json write(const T &record) const
    {
        Json out = Json::object();
        for (const Field &field : m_fields)
            out[field.key] = writeField(record, field);
        return out;
    }

    std::vector<T> readList(const Json &array) const
    {
        std::vector<T> out;
        out.reserve(array.size());
        for (const Json &element : array)
            out.push_back(read(element));
        return out;
    }

    Json writeList(const std::vector<T> &records) const
    {
        Json out = Json::array();
        for (const T &record : records)
            out.push_back(write(record));
        return out;
    }

private:
    static void readField(const Json &map, const Field &field, T &record)
    {
        std::visit([&](auto member) {
            using Value = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, QString>)
                record.*member = VLJsonCodec::requiredText(map, field.key);
            else if constexpr (std::is_same_v<Value, std::optional<QString>>)
                record.*member = field.password ? VLJsonCodec::optionalPassword(map, field.key)
                                                 : VLJsonCodec::optionalText(map, field.key);
            else if constexpr (std::is_same_v<Value, VLTimestamp>)
                record.*member = VLJsonCodec::requiredDate(map, field.key);
            else if constexpr (std::is_same_v<Value, std::optional<VLTimestamp>>)
                record.*member = VLJsonCodec::optionalDate(map, field.key);
            else
                record.*member = VLJsonCodec::requiredBool(map, field.key);
        }, field.member);
    }

    static Json writeField(const T &record, const Field &field)
    {
        return std::visit([&](auto member) -> Json {
            using Value = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, std::optional<QString>>)
                return field.password ? VLJsonCodec::password(record.*member) : VLJsonCodec::text(record.*member);
            else if constexpr (std::is_same_v<Value, bool>)
                return Json(record.*member);
            else if constexpr (std::is_same_v<Value, QString>)
                return VLJsonCodec::text(record.*member);
            else
                return VLJsonCodec::date(record.*member);
        }, field.member);
    }

    const char *m_name;
    std::vector<Field> m_fields;
};
