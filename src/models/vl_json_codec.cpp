#include "models/vl_json_codec.h"

#include "models/vl_model_error.h"
#include "platform/vl_json_text.h"
#include "repositories/others/vl_pass_hash.h"
#include "repositories/others/vl_pass_hash_error.h"

#include <QStringDecoder>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstring>

using Json = VLJsonCodec::Json;

namespace {

thread_local const VLJsonCodec::KeyIndex *t_index = nullptr;

// A quick hash of a short text (a key, a value of a few words), for the two tables below: both are
// small, hold the members or texts of one answer and fall back to a comparison, so a collision
// costs a probe and never a wrong result.
std::size_t shortHash(std::string_view text)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, text.data() + i, text.size() - i);
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return std::size_t(hash ^ (hash >> 29));
}

std::size_t slotOf(std::string_view key, std::size_t tableSize)
{
    return shortHash(key) & (tableSize - 1);
}

const Json *presentValue(const Json &map, const char *key)
{
    if (const Json *indexed = nullptr; VLJsonCodec::KeyIndex::lookUp(map, key, indexed))
        return indexed && !indexed->is_null() ? indexed : nullptr;
    if (!map.is_object())
        throw VLModelError(QStringLiteral("not a JSON object (reading \"%1\")").arg(QLatin1String(key)));
    auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString fromUtf8(std::string_view text)
{
    // A text that begins with U+FEFF keeps it: QString::fromUtf8 would take it for a byte-order
    // mark and drop it.
    if (text.starts_with("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Texts repeat from one record to the next (the company, a role, a city, a unit, a type): a short
// text met again shares the string made for it before instead of allocating its own, which makes
// a long list quicker to read and smaller in memory. The table is small, per thread, and only
// remembers the last text of each slot.
QString sharedText(std::string_view text)
{
    constexpr std::size_t kLongest = 40;
    constexpr std::size_t kSlots = 1024;
    if (text.empty() || text.size() > kLongest)
        return fromUtf8(text);
    struct Slot {
        std::array<char, kLongest> bytes;
        std::size_t size = 0;
        QString value;
    };
    thread_local std::array<Slot, kSlots> table;
    const std::size_t index = shortHash(text) % kSlots;
    Slot &slot = table[index];
    if (slot.size == text.size() && std::string_view(slot.bytes.data(), slot.size) == text)
        return slot.value;
    slot.value = fromUtf8(text);
    std::copy(text.begin(), text.end(), slot.bytes.begin());
    slot.size = text.size();
    return slot.value;
}

// A stamp read from its UTF-8 text. The common forms are short and ASCII: they are read from a
// QString over a buffer on the stack, so a list's thousands of stamps allocate nothing.
std::optional<VLTimestamp> parseStamp(std::string_view text)
{
    constexpr std::size_t kLongest = 48;
    if (text.size() <= kLongest
        && std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::array<QChar, kLongest> wide;
        for (std::size_t i = 0; i < text.size(); ++i)
            wide[i] = QChar(char16_t(text[i]));
        return VLTimestamp::parse(QString::fromRawData(wide.data(), qsizetype(text.size())));
    }
    return VLTimestamp::parse(fromUtf8(text));
}

VLJsonValue valueOf(simdjson::dom::element element)
{
    VLJsonValue v;
    switch (element.type()) {
    case simdjson::dom::element_type::STRING:
        v.type = VLJsonValue::Type::Text;
        v.text = element.get_string().value_unsafe();
        break;
    case simdjson::dom::element_type::BOOL:
        v.type = VLJsonValue::Type::Bool;
        v.boolean = element.get_bool().value_unsafe();
        break;
    case simdjson::dom::element_type::NULL_VALUE:
        v.type = VLJsonValue::Type::Null;
        break;
    default:
        v.type = VLJsonValue::Type::Other;
        break;
    }
    return v;
}

void readMembers(simdjson::dom::object object, VLJsonCodec::NestedReader &reader)
{
    for (const simdjson::dom::key_value_pair field : object)
        reader.member(field.key, valueOf(field.value));
    reader.endObject();
}

void readMembers(const Json &object, VLJsonCodec::NestedReader &reader)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        reader.member(it.key(), VLJsonValue::of(it.value()));
    reader.endObject();
}

// The nested text, parsed by the fast parser; none when it refuses the text. The parser and the
// padded copy of the text it reads are kept per thread, so their buffers serve one record after
// the other; a document lives until the next parse on the thread.
std::optional<simdjson::dom::element> parseFast(const std::string &text)
{
    thread_local simdjson::dom::parser parser;
    thread_local std::string padded;
    padded.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    padded.assign(text);
    simdjson::dom::element document;
    if (parser.parse(padded.data(), padded.size(), false).get(document) != simdjson::SUCCESS)
        return std::nullopt;
    return document;
}

} // namespace

VLJsonCodec::KeyIndex::KeyIndex(const Json &map)
    : m_outer(t_index)
{
    // A table at most half full keeps the probes short; a larger object is scanned as before.
    if (!map.is_object() || map.size() > kSlots / 2)
        return;
    const Json::object_t &members = map.get_ref<const Json::object_t &>();
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::size_t slot = slotOf(members.begin()[i].first, kSlots);
        while (m_slots[slot])
            slot = (slot + 1) & (kSlots - 1);
        m_slots[slot] = std::uint8_t(i + 1);
    }
    m_map = &map;
    t_index = this;
}

VLJsonCodec::KeyIndex::~KeyIndex()
{
    if (m_map)
        t_index = m_outer;
}

bool VLJsonCodec::KeyIndex::lookUp(const Json &map, std::string_view key, const Json *&value)
{
    const KeyIndex *index = t_index;
    if (!index || index->m_map != &map)
        return false;
    value = nullptr;
    const Json::object_t &members = map.get_ref<const Json::object_t &>();
    for (std::size_t slot = slotOf(key, kSlots); index->m_slots[slot]; slot = (slot + 1) & (kSlots - 1)) {
        const auto &member = members.begin()[index->m_slots[slot] - 1];
        if (member.first == key) {
            value = &member.second;
            break;
        }
    }
    return true;
}

void VLJsonCodec::fail(const char *key, const char *problem)
{
    throw VLModelError(QStringLiteral("key \"%1\": %2").arg(QLatin1String(key), QLatin1String(problem)));
}

void VLJsonCodec::requireObject(const Json &value, const QString &what)
{
    if (!value.is_object())
        throw VLModelError(what + QStringLiteral(": not a JSON object"));
}

VLJsonValue VLJsonCodec::member(const Json &map, const char *key)
{
    const Json *value = presentValue(map, key);
    return value ? VLJsonValue::of(*value) : VLJsonValue{};
}

QString VLJsonCodec::toQString(const Json &stringValue)
{
    return fromUtf8(stringValue.get_ref<const std::string &>());
}

QString VLJsonCodec::requiredText(const VLJsonValue &value, const char *key)
{
    if (!value.isPresent())
        fail(key, "required, missing or null");
    if (value.type != VLJsonValue::Type::Text)
        fail(key, "not a text");
    return sharedText(value.text);
}

std::optional<QString> VLJsonCodec::optionalText(const VLJsonValue &value, const char *key)
{
    if (!value.isPresent())
        return std::nullopt;
    if (value.type != VLJsonValue::Type::Text)
        fail(key, "not a text");
    return sharedText(value.text);
}

bool VLJsonCodec::requiredBool(const VLJsonValue &value, const char *key)
{
    if (!value.isPresent())
        fail(key, "required, missing or null");
    if (value.type != VLJsonValue::Type::Bool)
        fail(key, "not a boolean");
    return value.boolean;
}

VLTimestamp VLJsonCodec::requiredDate(const VLJsonValue &value, const char *key)
{
    if (!value.isPresent())
        fail(key, "required, missing or null");
    std::optional<VLTimestamp> parsed = optionalDate(value, key);
    return *parsed;
}

std::optional<VLTimestamp> VLJsonCodec::optionalDate(const VLJsonValue &value, const char *key)
{
    if (!value.isPresent())
        return std::nullopt;
    if (value.type != VLJsonValue::Type::Text)
        fail(key, "not a text");
    std::optional<VLTimestamp> parsed = parseStamp(value.text);
    if (!parsed)
        fail(key, "not a date");
    return parsed;
}

std::optional<QString> VLJsonCodec::optionalPassword(const VLJsonValue &value, const char *key)
{
    const std::optional<QString> stored = optionalText(value, key);
    if (!stored)
        return std::nullopt;
    try {
        return VLPassHash::decrypt(stored);
    } catch (const VLPassHashError &) {
        // The cipher's own message is not repeated: the text came from a password.
        fail(key, "does not decipher");
    }
}

QString VLJsonCodec::requiredText(const Json &map, const char *key)
{
    return requiredText(member(map, key), key);
}

std::optional<QString> VLJsonCodec::optionalText(const Json &map, const char *key)
{
    return optionalText(member(map, key), key);
}

bool VLJsonCodec::requiredBool(const Json &map, const char *key)
{
    return requiredBool(member(map, key), key);
}

VLTimestamp VLJsonCodec::requiredDate(const Json &map, const char *key)
{
    return requiredDate(member(map, key), key);
}

std::optional<VLTimestamp> VLJsonCodec::optionalDate(const Json &map, const char *key)
{
    return optionalDate(member(map, key), key);
}

std::optional<VLTimestamp> VLJsonCodec::lenientDate(const Json &map, const char *key)
{
    // Lenient about the text only: a value that is no text at all fails like any other key.
    const VLJsonValue value = member(map, key);
    if (!value.isPresent())
        return std::nullopt;
    if (value.type != VLJsonValue::Type::Text)
        fail(key, "not a text");
    return parseStamp(value.text);
}

std::optional<QString> VLJsonCodec::optionalPassword(const Json &map, const char *key)
{
    return optionalPassword(member(map, key), key);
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
    const Json *value = presentValue(map, key);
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

// Both read with the fast parser. A text it refuses (a number too large for it, nesting too
// deep, or no JSON at all) gets the general parser's verdict, so every text reads as before.
bool VLJsonCodec::readObjectText(const Json &map, const char *key, NestedReader &reader)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return false;
    if (!value->is_string())
        fail(key, "not a JSON text");
    if (const std::optional<simdjson::dom::element> document = parseFast(value->get_ref<const std::string &>())) {
        simdjson::dom::object object;
        if (document->get_object().get(object) != simdjson::SUCCESS)
            fail(key, "does not hold a JSON object");
        readMembers(object, reader);
        return true;
    }
    const Json decoded = decodeText(map, key);
    if (!decoded.is_object())
        fail(key, "does not hold a JSON object");
    readMembers(decoded, reader);
    return true;
}

bool VLJsonCodec::readArrayText(const Json &map, const char *key, NestedReader &reader)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return false;
    if (!value->is_string())
        fail(key, "not a JSON text");
    if (const std::optional<simdjson::dom::element> document = parseFast(value->get_ref<const std::string &>())) {
        simdjson::dom::array array;
        if (document->get_array().get(array) != simdjson::SUCCESS)
            fail(key, "does not hold a JSON array");
        for (const simdjson::dom::element element : array) {
            if (!element.is_object())
                fail(key, "holds an element that is not a JSON object");
        }
        for (const simdjson::dom::element element : array)
            readMembers(element.get_object().value_unsafe(), reader);
        return true;
    }
    const Json decoded = decodeText(map, key);
    requireArrayOfObjects(decoded, key);
    for (const Json &element : decoded)
        readMembers(element, reader);
    return true;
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
    return VLJsonText::dump(value);
}
