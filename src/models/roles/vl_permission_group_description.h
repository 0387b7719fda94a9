#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>

// One permission group as data: its JSON key inside the module, the title a new role gives it and
// its flag keys in the order they are written. Decoding, encoding, the new-role values and the
// permission editor's cards are all driven by this one line per group.
struct VLPermissionGroupDescription {
    // The report group of the account module is the largest, with eleven flags.
    static constexpr std::size_t kMaxFlags = 11;

    std::string_view key;
    std::string_view title;
    std::array<std::string_view, kMaxFlags> flagKeys{};
    std::size_t flagCount = 0;
    // When set, a flag that is absent or null reads as false (a present flag must still be a
    // boolean). Only the staff module's user group reads this way: old roles were stored before
    // all five of its flags existed.
    bool lenientFlags = false;

    constexpr VLPermissionGroupDescription(std::string_view groupKey, std::string_view newRoleTitle,
                                           std::initializer_list<std::string_view> flags,
                                           bool lenient = false)
        : key(groupKey), title(newRoleTitle), lenientFlags(lenient)
    {
        if (flags.size() > kMaxFlags)
            throw std::length_error("too many flags in a permission group"); // compile-time error in a table
        for (std::string_view flag : flags)
            flagKeys[flagCount++] = flag;
    }

    constexpr std::span<const std::string_view> flags() const { return {flagKeys.data(), flagCount}; }

    // Position of a flag in write order, or -1 when the group has no such flag.
    constexpr int flagIndex(std::string_view flag) const
    {
        for (std::size_t i = 0; i < flagCount; ++i) {
            if (flagKeys[i] == flag)
                return static_cast<int>(i);
        }
        return -1;
    }

    constexpr bool hasFlag(std::string_view flag) const { return flagIndex(flag) >= 0; }
};
