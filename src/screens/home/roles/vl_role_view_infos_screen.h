#pragma once

#include "models/roles/vl_role_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class VLDetailsCardsArea;
class VLHeaderOptions;
class VLRecordLoadView;
class VLRolesController;

// The details of one role (route "/roles/view_infos", parameter "role_uuid"): its name as the
// header with edit and delete, and the granted permissions of the users, roles, clients and
// customers groups as chip cards. While the role loads a progress ring shows; a role that cannot
// be loaded (no such role, no connection, no "role_uuid") shows the shared "could not be loaded"
// message with the way back. A save in the editor comes back as the shown role.
class VLRoleViewInfosScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLRoleViewInfosScreen(QWidget *parent = nullptr);

    VLRecordLoadView *loadView() const { return m_load; }
    const std::optional<VLRoleModel> &role() const { return m_role; }
    VLHeaderOptions *header() const { return m_header; }
    VLDetailsCardsArea *cards() const { return m_cards; }

private:
    QCoro::Task<> load(QString uuid);
    QCoro::Task<> edit();
    void remove();
    void showRole();

    QPointer<VLRolesController> m_roles;
    std::optional<VLRoleModel> m_role;
    VLRecordLoadView *m_load;
    VLHeaderOptions *m_header = nullptr;
    VLDetailsCardsArea *m_cards = nullptr;
};
