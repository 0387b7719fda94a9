#pragma once

#include <QPointer>
#include <QWidget>

class VLGridWidget;
class VLHeaderOptions;
class VLRolesController;

// The role list (route "/roles"): the header "Manage Roles" with search and add, and a grid of
// every shown role (6 columns on desktop, 2 otherwise), rebuilt whenever the shown list changes.
// A tile opens the role's details. The page starts no load: the dashboard does.
class VLRoleManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLRoleManagementScreen(QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    VLGridWidget *grid() const { return m_grid; }

private:
    QPointer<VLRolesController> m_roles;
    VLHeaderOptions *m_header;
    VLGridWidget *m_grid;
};
