#pragma once

#include <QPointer>
#include <QWidget>

class VLClientModel;
class VLClientsController;
class VLHeaderOptions;
class VLIconButton;
class VLVirtualItemView;
template<typename R>
class VLShownListModel;

// The clients list (route "/clients_management"): the header "Manage Clients" with the layout
// toggle and the add button, and below it every shown client, in list order: on desktop the
// client table (while the controller's layout flag is set) or a grid of six cards per line; on
// phones and tablets one card per line or two. The body follows the shown list as it changes and
// shows nothing while it is empty. Every row and card acts by its client's uuid. The page starts
// no load: the dashboard does.
class VLClientsManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLClientsManagementScreen(QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    VLIconButton *layoutToggle() const { return m_toggle; }
    VLIconButton *addButton() const { return m_add; }
    // The table, grid or list shown now (null while the list is empty).
    VLVirtualItemView *view() const;

private:
    void rebuildHeader();
    void rebuildView();
    void updateEmpty();

    QPointer<VLClientsController> m_clients;
    VLShownListModel<VLClientModel> *m_model;
    QWidget *m_column;
    VLHeaderOptions *m_header = nullptr;
    VLIconButton *m_toggle = nullptr;
    VLIconButton *m_add = nullptr;
    QWidget *m_body = nullptr;
    VLVirtualItemView *m_view = nullptr;
};
