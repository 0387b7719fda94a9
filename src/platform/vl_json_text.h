#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The compact JSON text of a value, byte for byte what nlohmann's dump() gives (stored entries and
// nested parts keep their form), written by one pass that copies runs of plain bytes whole instead
// of one character at a time. It appends to a buffer the caller keeps, so a long run of records
// reuses one allocation. A text that is not valid UTF-8 throws as dump() does.
class VLJsonText {
public:
    static void append(std::string &out, const nlohmann::ordered_json &value);
    static std::string dump(const nlohmann::ordered_json &value);
};
