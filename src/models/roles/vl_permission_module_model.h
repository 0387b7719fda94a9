#pragma once

#include "models/roles/vl_permission_group_model.h"
#include "models/roles/vl_permission_json.h"
#include "models/roles/vl_permission_key.h"
#include "models/roles/vl_permission_module_description.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// One permission module of a role: its description and one object per group, every group always
// present. Each module (`VLStaffModuleModel`, `VLRoleCRMModuleModel`, ...) is an instantiation of
// this template over its description table, which alone decides the groups, their classes,
// their write order and the new-role values.
template <const VLPermissionModuleDescription &Module>
class VLPermissionModuleModel {
    template <std::size_t... I>
    static std::tuple<VLPermissionGroupModel<Module, I>...> groupTuple(std::index_sequence<I...>);

public:
    static constexpr const VLPermissionModuleDescription &kDescription = Module;
    static constexpr std::size_t kGroupCount = Module.groups.size();
    using Groups = decltype(groupTuple(std::make_index_sequence<kGroupCount>{}));
    template <std::size_t I>
    using Group = std::tuple_element_t<I, Groups>;

    // The module's subtitle, stored with the role.
    QString description = VLPermissionJson::toQString(Module.description);
    // One object per group, in write order.
    Groups groups;

    // The module of a new role: its description, every group titled as the table says, every
    // flag false.
    VLPermissionModuleModel() = default;
    explicit VLPermissionModuleModel(QString moduleDescription) : description(std::move(moduleDescription)) {}

    template <VLPermissionKey Key>
    static constexpr std::size_t groupIndexOf()
    {
        constexpr int index = Module.groupIndex(Key.view());
        static_assert(index >= 0, "this permission module has no such group");
        return static_cast<std::size_t>(index);
    }

    template <VLPermissionKey Key>
    using GroupOf = Group<groupIndexOf<Key>()>;

    // Typed access: group<"user">(), group<VLUserStaffModuleModel>() or group<0>().
    template <VLPermissionKey Key>
    auto &group() { return std::get<groupIndexOf<Key>()>(groups); }
    template <VLPermissionKey Key>
    const auto &group() const { return std::get<groupIndexOf<Key>()>(groups); }
    template <class G>
    G &group() { return std::get<G>(groups); }
    template <class G>
    const G &group() const { return std::get<G>(groups); }
    template <std::size_t I>
    Group<I> &group() { return std::get<I>(groups); }
    template <std::size_t I>
    const Group<I> &group() const { return std::get<I>(groups); }

    // Run-time access by key, for views that walk the description. An unknown group or flag key
    // is a programming error (std::out_of_range).
    QString groupName(std::string_view groupKey) const
    {
        QString result;
        visitGroup(*this, groupKey, [&](const auto &g) { result = g.name; });
        return result;
    }
    bool flag(std::string_view groupKey, std::string_view flagKey) const
    {
        bool result = false;
        visitGroup(*this, groupKey, [&](const auto &g) { result = g.flag(flagKey); });
        return result;
    }
    void setFlag(std::string_view groupKey, std::string_view flagKey, bool value)
    {
        visitGroup(*this, groupKey, [&](auto &g) { g.setFlag(flagKey, value); });
    }

    void setAllFlags(bool value)
    {
        std::apply([&](auto &...g) { (g.setAllFlags(value), ...); }, groups);
    }

    std::size_t grantedCount() const
    {
        return std::apply([](const auto &...g) { return (std::size_t{0} + ... + g.grantedCount()); }, groups);
    }

    // Reads `description` and every group (each required, each a JSON object); members beyond
    // them are ignored. Throws VLModelError when the module fails to read.
    static VLPermissionModuleModel fromJson(const nlohmann::ordered_json &map)
    {
        return fromJson(map, VLPermissionJson::toQString(Module.key));
    }

    // As above; `where` names the module's path in failure messages.
    static VLPermissionModuleModel fromJson(const nlohmann::ordered_json &map, const QString &where)
    {
        VLPermissionJson::requireObject(map, where);
        VLPermissionModuleModel module(VLPermissionJson::requireText(map, "description", where));
        std::apply(
            [&](auto &...g) {
                (readGroup(g, map, where), ...);
            },
            module.groups);
        return module;
    }

    // Every group in write order, with `description` at the module's own position.
    nlohmann::ordered_json toJson() const
    {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        std::size_t position = 0;
        const auto writeGroup = [&](const auto &g) {
            if (position++ == Module.descriptionPosition)
                json["description"] = description.toStdString();
            json[std::string(g.kDescription.key)] = g.toJson();
        };
        std::apply([&](const auto &...g) { (writeGroup(g), ...); }, groups);
        if (Module.descriptionPosition >= kGroupCount)
            json["description"] = description.toStdString();
        return json;
    }

    bool operator==(const VLPermissionModuleModel &) const = default;

private:
    template <class G>
    static void readGroup(G &group, const nlohmann::ordered_json &map, const QString &where)
    {
        const std::string_view key = G::kDescription.key;
        group = G::fromJson(VLPermissionJson::requireObjectMember(map, key, where), VLPermissionJson::path(where, key));
    }

    template <class Self, class F>
    static void visitGroup(Self &self, std::string_view groupKey, F &&action)
    {
        bool found = false;
        const auto visitOne = [&](auto &g) {
            if (!found && g.kDescription.key == groupKey) {
                found = true;
                action(g);
            }
        };
        std::apply([&](auto &...g) { (visitOne(g), ...); }, self.groups);
        if (!found)
            throw std::out_of_range("unknown permission group: " + std::string(Module.key) + '.' + std::string(groupKey));
    }
};
