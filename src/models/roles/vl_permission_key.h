#pragma once

#include <cstddef>
#include <string_view>

// A flag or group key written in code as a template argument (`group.flag<"view">()`), so a
// misspelt key is a compile error instead of a silent false at run time.
template <std::size_t N>
struct VLPermissionKey {
    char text[N]{};

    constexpr VLPermissionKey(const char (&literal)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = literal[i];
    }

    constexpr std::string_view view() const { return {text, N - 1}; }
};
