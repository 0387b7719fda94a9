#pragma once

#include "models/roles/vl_role_model.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string_view>

class VLAuthController;
class VLTextEditingController;

// The five permission modules of a role, in permission-map order (VLRoleModel::kModules).
enum class VLRoleModule { staff, crm, project, hrm, account };

// The state of one opening of the role editor: the role being edited, the text of its name field,
// the module card shown and one "all" switch per module. The editor and its module cards share
// it; it is not registered and lives as long as its editor. The edited role is the only truth:
// the cards change it through this controller and redraw from it on `editedRoleChanged`.
class VLNewRoleController : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t kModuleCount = 5;

    // Finds the sign-in controller; builds the default role with placeholder ids and every
    // module present.
    explicit VLNewRoleController(QObject *parent = nullptr);
    ~VLNewRoleController() override;

    // Prepares the editor, once per opening. None: a new role with a fresh "role_" id and the
    // signed-in company. A stored role's JSON text (VLRoleModel::toJson): a copy of it, its
    // absent modules kept absent except the staff module, which the editor always shows and
    // which is added with a new role's values. A text that does not decode tells the person the
    // role could not be loaded and prepares a new role instead; the result is false then.
    bool initNewRole(const std::optional<QString> &json);

    // The role-name field's text. Every change of it is written at once into the edited role's
    // name, without `editedRoleChanged` (titles keep the name of their last build).
    VLTextEditingController *roleNameController() const { return m_roleName; }

    // The module card to show: 1 staff, 2 CRM, 3 project, 4 HRM, any other value account.
    int moduleIndex() const { return m_moduleIndex; }
    void setModuleIndex(int index);
    static VLRoleModule moduleForIndex(int index);
    VLRoleModule shownModule() const { return moduleForIndex(m_moduleIndex); }

    // The "Activate all Modules" switches. Not derived from the flags: each starts false and
    // changes only through its toggle.
    bool allModules(VLRoleModule module) const { return m_allModules[index(module)]; }
    bool staffAllModules() const { return allModules(VLRoleModule::staff); }
    bool crmAllModules() const { return allModules(VLRoleModule::crm); }
    bool projectsAllModules() const { return allModules(VLRoleModule::project); }
    bool hrmAllModules() const { return allModules(VLRoleModule::hrm); }
    bool accountAllModules() const { return allModules(VLRoleModule::account); }

    // Flips the module's switch, then sets every flag of the module to its new value (each
    // module's switch covers all of its flags, also those without a box on the card, such as the
    // HRM salary "manage"), then refreshes the role once. A module the role lacks has nothing to
    // switch: neither the switch nor the role changes.
    void toggleAllModules(VLRoleModule module);
    void toggleStaffAllModules() { toggleAllModules(VLRoleModule::staff); }
    void toggleCRMAllModules() { toggleAllModules(VLRoleModule::crm); }
    void toggleProjectsAllModules() { toggleAllModules(VLRoleModule::project); }
    void toggleHRMAllModules() { toggleAllModules(VLRoleModule::hrm); }
    void toggleAccountAllModules() { toggleAllModules(VLRoleModule::account); }

    // The role being edited.
    const VLRoleModel &editedRole() const { return m_editedRole; }
    // Tells every view of the role to redraw.
    void refreshEditedRole();

    // What the module cards read of the edited role. Group and flag keys are those of the
    // module's description; an unknown key is a programming error (std::out_of_range).
    bool hasModule(VLRoleModule module) const;
    // The module's description, or empty when the role lacks the module.
    QString moduleDescription(VLRoleModule module) const;
    // The group's stored name, or empty when the role lacks the module.
    QString groupName(VLRoleModule module, std::string_view group) const;
    // False when the role lacks the module.
    bool flag(VLRoleModule module, std::string_view group, std::string_view flag) const;
    // The group as its JSON map (name and flags); null when the role lacks the module.
    nlohmann::ordered_json groupJson(VLRoleModule module, std::string_view group) const;

    // A card's option: negates that one flag and refreshes the role. Nothing happens when the
    // role lacks the module.
    void toggleFlag(VLRoleModule module, std::string_view group, std::string_view flag);
    // The select-all box of a group: when getAllActiveModels of the group's map is true, clears
    // every flag of the group, otherwise sets them all; then refreshes the role. It leaves the
    // module's switch alone.
    void toggleGroupFlags(VLRoleModule module, std::string_view group);

    // True when exactly five values of a group's JSON map are true (the staff user group has
    // five flags; the box over them is ticked when all are granted).
    static bool getAllActiveModels(const nlohmann::ordered_json &groupJson);

signals:
    void moduleIndexChanged(int index);
    void allModulesChanged(VLRoleModule module, bool value);
    void editedRoleChanged();

private:
    static constexpr std::size_t index(VLRoleModule module) { return static_cast<std::size_t>(module); }

    VLAuthController *m_authController;
    VLTextEditingController *m_roleName;
    int m_moduleIndex = 1;
    std::array<bool, kModuleCount> m_allModules{};
    VLRoleModel m_editedRole;
};
