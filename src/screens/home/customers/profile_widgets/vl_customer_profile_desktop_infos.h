#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;
class VLCustomerModel;
class VLDesktopCustomerDataWidget;

// The lower half of the desktop customer profile: the demonstration chart and document tables
// (six shares of the width), 30 apart from the customer's data panel (two shares), both aligned
// at the top. Narrower than `sideBySideWidth` (a window of about 1100 or less), where the panel's
// share would cut its titles and values, the panel stands below the chart at the full width. The
// panel's pencil runs `onEdit`.
class VLCustomerProfileDesktopInfos : public QWidget {
    Q_OBJECT
public:
    VLCustomerProfileDesktopInfos(const VLCustomerModel &customer, std::function<void()> onEdit,
                                  QWidget *parent = nullptr);

    VLDesktopCustomerDataWidget *dataPanel() const { return m_data; }

    static constexpr int sideBySideWidth = 960;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    VLDesktopCustomerDataWidget *m_data;
    QBoxLayout *m_row;
};
