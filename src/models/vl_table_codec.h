#pragma once

#include "models/vl_field_table.h"

// The key table of a part class; VL_TABLE_CODEC defines it in the class's source file, where the
// record that holds the part reads it from its nested JSON text.
template<typename Class>
const VLFieldTable<Class> &vlFieldTable();

// Defines `fromJson` and `toJson` of a part class from its key table, listed in write order.
#define VL_TABLE_CODEC(Class, ...)                                                              \
    template<>                                                                                  \
    const VLFieldTable<Class> &vlFieldTable<Class>()                                            \
    {                                                                                           \
        static const VLFieldTable<Class> table(#Class, {__VA_ARGS__});                          \
        return table;                                                                           \
    }                                                                                           \
    Class Class::fromJson(const nlohmann::ordered_json &map) { return vlFieldTable<Class>().read(map); } \
    nlohmann::ordered_json Class::toJson() const { return vlFieldTable<Class>().write(*this); }
