#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// One value of a record as the reading rules see it, whichever parser read it: a text, a
// boolean, null, something else (a number, an object, a list), or nothing at all. A text points
// into the document it was read from and lives as long as that document.
struct VLJsonValue {
    enum class Type { Missing, Null, Text, Bool, Other };

    Type type = Type::Missing;
    std::string_view text;
    bool boolean = false;

    // Null when `value` is null; the text of a string points into `value`.
    static VLJsonValue of(const nlohmann::ordered_json &value)
    {
        VLJsonValue v;
        if (value.is_string()) {
            v.type = Type::Text;
            v.text = value.get_ref<const std::string &>();
        } else if (value.is_boolean()) {
            v.type = Type::Bool;
            v.boolean = value.get<bool>();
        } else {
            v.type = value.is_null() ? Type::Null : Type::Other;
        }
        return v;
    }

    // Neither missing nor null.
    bool isPresent() const { return type != Type::Missing && type != Type::Null; }
};
