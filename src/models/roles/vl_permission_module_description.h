#pragma once

#include "models/roles/vl_permission_group_description.h"

#include <cstddef>
#include <span>
#include <string_view>

// One permission module as data: its member key in the permission map, the description a new
// role gives it, its groups in write order, and where the module's own "description" member is
// written among them (first in most modules; the account module writes it after 19 groups).
struct VLPermissionModuleDescription {
    std::string_view key;
    std::string_view description;
    std::span<const VLPermissionGroupDescription> groups;
    std::size_t descriptionPosition = 0;

    constexpr std::size_t groupCount() const { return groups.size(); }

    constexpr std::size_t flagCount() const
    {
        std::size_t count = 0;
        for (const VLPermissionGroupDescription &group : groups)
            count += group.flagCount;
        return count;
    }

    // Position of a group in write order, or -1 when the module has no such group.
    constexpr int groupIndex(std::string_view groupKey) const
    {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (groups[i].key == groupKey)
                return static_cast<int>(i);
        }
        return -1;
    }

    constexpr const VLPermissionGroupDescription *group(std::string_view groupKey) const
    {
        const int index = groupIndex(groupKey);
        return index < 0 ? nullptr : &groups[static_cast<std::size_t>(index)];
    }
};
