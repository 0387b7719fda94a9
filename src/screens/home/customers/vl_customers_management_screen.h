#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class VLCustomersController;
class VLGridWidget;
class VLHeaderOptions;
class VLIconButton;
class VLListLoadFailedView;
class VLTableInvoicesWidget;
template<typename R>
class VLShownListModel;
class VLCustomerModel;

// The customer list (route "/customers_management"): the header "Manage Customers" with search,
// layout switch and add, and below it every shown customer. In grid mode a grid of customer
// cards (6 columns on desktop, 2 otherwise); in list mode the customer table on desktop and
// one-line cards on phones and tablets. The mode is the controller's `listView`, so it stays while
// the controller lives. Cards, rows and their buttons act on their own customer by uuid. The page
// starts no load: the dashboard does, and the list follows the controller's every change; a load
// that failed shows the shared failure with "Load Again" instead of an empty page.
class VLCustomersManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLCustomersManagementScreen(QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    VLIconButton *layoutButton() const { return m_layout; }
    // What shows the customers now: the table (desktop list mode) or a grid.
    VLTableInvoicesWidget *table() const { return m_table; }
    VLGridWidget *grid() const { return m_grid; }
    // What shows when the customers could not be loaded and none are shown.
    VLListLoadFailedView *loadFailedView() const { return m_loadFailed; }

private:
    void rebuildBody();

    QPointer<VLCustomersController> m_customers;
    VLShownListModel<VLCustomerModel> *m_model;
    VLHeaderOptions *m_header;
    VLIconButton *m_layout;
    QVBoxLayout *m_bodyLayout;
    VLTableInvoicesWidget *m_table = nullptr;
    VLGridWidget *m_grid = nullptr;
    VLListLoadFailedView *m_loadFailed;
};
