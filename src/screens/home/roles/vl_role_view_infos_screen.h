#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class VLDetailsCardsArea;
class VLHeaderOptions;
class VLRecordLoadView;
class VLRoleModel;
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
    ~VLRoleViewInfosScreen() override;

    VLRecordLoadView *loadView() const { return m_load; }
    // The role shown, or null while none is.
    const VLRoleModel *role() const { return m_role.get(); }
    VLHeaderOptions *header() const { return m_header; }
    VLDetailsCardsArea *cards() const { return m_cards; }

private:
    QCoro::Task<> load(QString uuid);
    QCoro::Task<> edit();
    void remove();
    void showRole();

    QPointer<VLRolesController> m_roles;
    std::unique_ptr<VLRoleModel> m_role;
    VLRecordLoadView *m_load;
    VLHeaderOptions *m_header = nullptr;
    VLDetailsCardsArea *m_cards = nullptr;
};
