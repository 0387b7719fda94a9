#pragma once

#include <QWidget>

#include <functional>

class VLCustomerModel;
class VLDesktopCustomerDataWidget;

// The lower half of the desktop customer profile: the demonstration chart and document tables
// (six shares of the width), 30 apart from the customer's data panel (two shares), both aligned
// at the top. The panel's pencil runs `onEdit`.
class VLCustomerProfileDesktopInfos : public QWidget {
    Q_OBJECT
public:
    VLCustomerProfileDesktopInfos(const VLCustomerModel &customer, std::function<void()> onEdit,
                                  QWidget *parent = nullptr);

    VLDesktopCustomerDataWidget *dataPanel() const { return m_data; }

private:
    VLDesktopCustomerDataWidget *m_data;
};
