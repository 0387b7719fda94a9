#pragma once

#include "models/roles/vl_permission_json.h"
#include "models/roles/vl_permission_key.h"
#include "models/roles/vl_permission_module_description.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// One permission group of a role: its display title and its boolean flags. Every group of every
// module is its own class, an instantiation of this template over its module's description and
// its position there (for example `VLUserStaffModuleModel`); the description line gives the
// flags, their write order and the title of a new role.
//
// Flags are held in write order. Named access is checked when compiling:
//     role.staff->group<"user">().flag<"view">()
// and by key at run time for views that walk the description (the permission editor).
template <const VLPermissionModuleDescription &Module, std::size_t Index>
class VLPermissionGroupModel {
public:
    static constexpr const VLPermissionGroupDescription &kDescription = Module.groups[Index];
    static constexpr std::size_t kFlagCount = kDescription.flagCount;

    // Display title, stored with the role; a new role's group carries kDescription.title.
    QString name = VLPermissionJson::toQString(kDescription.title);
    // The flags in write order (kDescription.flags()); true grants the action.
    std::array<bool, kFlagCount> flags{};

    // A group of a new role: its title, every flag false.
    VLPermissionGroupModel() = default;
    explicit VLPermissionGroupModel(QString title) : name(std::move(title)) {}
    VLPermissionGroupModel(QString title, const std::array<bool, kFlagCount> &flagsInWriteOrder)
        : name(std::move(title)), flags(flagsInWriteOrder)
    {
    }

    template <VLPermissionKey Key>
    static constexpr std::size_t indexOf()
    {
        constexpr int index = kDescription.flagIndex(Key.view());
        static_assert(index >= 0, "this permission group has no such flag");
        return static_cast<std::size_t>(index);
    }

    template <VLPermissionKey Key>
    bool flag() const
    {
        return flags[indexOf<Key>()];
    }

    template <VLPermissionKey Key>
    void setFlag(bool value)
    {
        flags[indexOf<Key>()] = value;
    }

    // Run-time access by flag key; an unknown key is a programming error (std::out_of_range).
    bool flag(std::string_view key) const { return flags[checkedIndex(key)]; }
    void setFlag(std::string_view key, bool value) { flags[checkedIndex(key)] = value; }
    bool hasFlag(std::string_view key) const { return kDescription.hasFlag(key); }

    void setAllFlags(bool value) { flags.fill(value); }

    std::size_t grantedCount() const
    {
        std::size_t count = 0;
        for (bool granted : flags)
            count += granted ? 1 : 0;
        return count;
    }

    // Reads `name` and every flag of the description; members beyond them are ignored.
    // Throws VLModelError when the group fails to read.
    static VLPermissionGroupModel fromJson(const nlohmann::ordered_json &map)
    {
        return fromJson(map, VLPermissionJson::toQString(kDescription.key));
    }

    // As above; `where` names the group's path in failure messages.
    static VLPermissionGroupModel fromJson(const nlohmann::ordered_json &map, const QString &where)
    {
        VLPermissionJson::requireObject(map, where);
        VLPermissionGroupModel group(VLPermissionJson::requireText(map, "name", where));
        for (std::size_t i = 0; i < kFlagCount; ++i)
            group.flags[i] = VLPermissionJson::readFlag(map, kDescription.flagKeys[i], kDescription.lenientFlags, where);
        return group;
    }

    // `name`, then every flag in write order.
    nlohmann::ordered_json toJson() const
    {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["name"] = name.toStdString();
        for (std::size_t i = 0; i < kFlagCount; ++i)
            json[std::string(kDescription.flagKeys[i])] = flags[i];
        return json;
    }

    bool operator==(const VLPermissionGroupModel &) const = default;

private:
    static std::size_t checkedIndex(std::string_view key)
    {
        const int index = kDescription.flagIndex(key);
        if (index < 0)
            throw std::out_of_range("unknown permission flag: " + std::string(kDescription.key) + '.' + std::string(key));
        return static_cast<std::size_t>(index);
    }
};
