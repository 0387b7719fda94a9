/*
 * Writes a JSON value as compact text by walking it recursively and appending each part to the
 * caller's buffer. Strings go through a table of escapes built at compile time, integers through
 * std::to_chars, and kinds not handled here fall back to the library's own dump(). Object members
 * come out in the order the value holds them.
 */
#include "platform/vl_json_text.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace {

// What dump() writes for each byte below 0x20 and for '"' and '\\': a short escape, "\u00xx", or
// (0) the byte itself.
constexpr std::array<const char *, 256> escapes()
{
    std::array<const char *, 256> table{};
    constexpr const char *kControl[32] = {
        "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
        "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
        "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
        "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
    for (int i = 0; i < 32; ++i)
        table[std::size_t(i)] = kControl[i];
    table['"'] = "\\\"";
    table['\\'] = "\\\\";
    return table;
}

constexpr std::array<const char *, 256> kEscapes = escapes();

void appendString(std::string &out, std::string_view text)
{
    // dump() refuses a text that is not UTF-8; it gives the same error here.
    if (!simdjson::validate_utf8(text.data(), text.size()))
        (void)Json(std::string(text)).dump();
    // Reached only once the text has passed the check. When that throws, nothing of this string is
    // in `out`, but the parts of the enclosing value written before it are.
    out.push_back('"');
    // Start of the plain bytes not yet copied. For a"b the quote at 1 copies "a", adds the escape
    // and moves run to 2; the append after the loop copies "b".
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters where char is signed: a UTF-8 byte from 0x80 up would give a negative
        // index.
        const char *escape = kEscapes[static_cast<unsigned char>(text[i])];
        if (!escape)
            continue;
        out.append(text.data() + run, i - run);
        out.append(escape);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

template<typename Number>
void appendInteger(std::string &out, Number value)
{
    // The longest 64-bit integers take 20 characters, sign included, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

} // namespace

void VLJsonText::append(std::string &out, const Json &value)
{
    switch (value.type()) {
    case Json::value_t::object: {
        out.push_back('{');
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out.push_back(',');
            first = false;
            appendString(out, it.key());
            out.push_back(':');
            append(out, it.value());
        }
        out.push_back('}');
        break;
    }
    case Json::value_t::array: {
        out.push_back('[');
        bool first = true;
        for (const Json &element : value) {
            if (!first)
                out.push_back(',');
            first = false;
            append(out, element);
        }
        out.push_back(']');
        break;
    }
    case Json::value_t::string:
        appendString(out, value.get_ref<const std::string &>());
        break;
    case Json::value_t::boolean:
        out.append(value.get<bool>() ? "true" : "false");
        break;
    case Json::value_t::null:
        out.append("null");
        break;
    case Json::value_t::number_integer:
        appendInteger(out, value.get<Json::number_integer_t>());
        break;
    // Kept apart from the signed case, as values above the signed 64-bit maximum would not fit
    // there.
    case Json::value_t::number_unsigned:
        appendInteger(out, value.get<Json::number_unsigned_t>());
        break;
    default:
        // Fractions, binary values and the rest are rare in a record: dump() writes them its way.
        out.append(value.dump());
        break;
    }
}

std::string VLJsonText::dump(const Json &value)
{
    std::string out;
    append(out, value);
    return out;
}
