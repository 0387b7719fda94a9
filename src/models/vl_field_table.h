#pragma once

#include "models/vl_json_codec.h"
#include "models/vl_model_error.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

// One codec for the many parts that are only a row of keys: each class lists its keys once, in
// write order, with the member each key fills. The member's type says how the key is read:
//   QString                      required text
//   std::optional<QString>       optional text (or, marked as password, deciphered/enciphered)
//   VLTimestamp                  required date, strict
//   std::optional<VLTimestamp>   optional date, strict
//   bool                         required boolean
// A part is read from a parsed JSON object, or straight from the nested JSON text it travels
// in; both gather each key's value first and then apply the rules in table order, so they fail
// alike.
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
        Q_ASSERT(m_fields.size() <= kMaxFields);
        for (const Field &field : m_fields)
            m_keys.emplace_back(field.key);
    }

    T read(const Json &map) const
    {
        VLJsonCodec::requireObject(map, QLatin1String(m_name));
        Values values{};
        for (auto it = map.begin(); it != map.end(); ++it) {
            const int index = indexOf(it.key());
            if (index >= 0)
                values[index] = VLJsonValue::of(it.value());
        }
        return fromValues(values);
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

    // The part in the nested JSON object text under `key` of `map`; none when missing or null.
    // A failure names `key`, then the part.
    std::optional<T> readObjectText(const Json &map, const char *key) const
    {
        std::optional<T> record;
        auto take = [&record](T &&read) { record = std::move(read); };
        Reader<decltype(take)> reader(*this, key, take);
        VLJsonCodec::readObjectText(map, key, reader);
        return record;
    }

    // The parts in the nested JSON list text under `key` of `map`; none when missing or null.
    std::optional<std::vector<T>> readArrayText(const Json &map, const char *key) const
    {
        std::vector<T> records;
        auto take = [&records](T &&read) { records.push_back(std::move(read)); };
        Reader<decltype(take)> reader(*this, key, take);
        if (!VLJsonCodec::readArrayText(map, key, reader))
            return std::nullopt;
        return records;
    }

private:
    // More keys than any part has; the values of one object are gathered without allocating.
    static constexpr std::size_t kMaxFields = 16;
    using Values = std::array<VLJsonValue, kMaxFields>;

    // Gathers one object's values at a time, and reads the part when the object ends.
    template<typename Take>
    class Reader final : public VLJsonCodec::NestedReader {
    public:
        Reader(const VLFieldTable &table, const char *key, Take take)
            : m_table(table)
            , m_key(key)
            , m_take(std::move(take))
        {
        }

        void member(std::string_view name, const VLJsonValue &value) override
        {
            const int index = m_table.indexOf(name);
            if (index >= 0)
                m_values[index] = value;
        }

        void endObject() override
        {
            try {
                m_take(m_table.fromValues(m_values));
            } catch (const VLModelError &e) {
                throw VLModelError(QStringLiteral("key \"%1\": %2").arg(QLatin1String(m_key), QString::fromUtf8(e.what())));
            }
            m_values.fill(VLJsonValue{});
        }

    private:
        const VLFieldTable &m_table;
        const char *m_key;
        Take m_take;
        Values m_values{};
    };

    int indexOf(std::string_view key) const
    {
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            if (m_keys[i] == key)
                return int(i);
        }
        return -1;
    }

    // `values` holds each field's value, in table order.
    T fromValues(const Values &values) const
    {
        T record{};
        try {
            for (std::size_t i = 0; i < m_fields.size(); ++i)
                readField(values[i], m_fields[i], record);
        } catch (const VLModelError &e) {
            throw VLModelError(QLatin1String(m_name) + QStringLiteral(", ") + QString::fromUtf8(e.what()));
        }
        return record;
    }

    static void readField(const VLJsonValue &value, const Field &field, T &record)
    {
        std::visit([&](auto member) {
            using Value = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, QString>)
                record.*member = VLJsonCodec::requiredText(value, field.key);
            else if constexpr (std::is_same_v<Value, std::optional<QString>>)
                record.*member = field.password ? VLJsonCodec::optionalPassword(value, field.key)
                                                 : VLJsonCodec::optionalText(value, field.key);
            else if constexpr (std::is_same_v<Value, VLTimestamp>)
                record.*member = VLJsonCodec::requiredDate(value, field.key);
            else if constexpr (std::is_same_v<Value, std::optional<VLTimestamp>>)
                record.*member = VLJsonCodec::optionalDate(value, field.key);
            else
                record.*member = VLJsonCodec::requiredBool(value, field.key);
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
    std::vector<std::string_view> m_keys;
};
