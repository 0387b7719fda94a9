#pragma once

#include "models/vl_field_table.h"

// Defines `fromJson` and `toJson` of a part class from its key table, listed in write order.
#define VL_TABLE_CODEC(Class, ...)                                                              \
    namespace {                                                                                 \
    const VLFieldTable<Class> &Class##_table()                                                  \
    {                                                                                           \
        static const VLFieldTable<Class> table(#Class, {__VA_ARGS__});                          \
        return table;                                                                           \
    }                                                                                           \
    }                                                                                           \
    Class Class::fromJson(const nlohmann::ordered_json &map) { return Class##_table().read(map); } \
    nlohmann::ordered_json Class::toJson() const { return Class##_table().write(*this); }
