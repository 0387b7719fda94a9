#pragma once

#include "widgets/charts/vl_bar_chart_widget.h"

#include <QList>
#include <QWidget>

// The wide left column of the desktop customer profile: demonstration content, the same for every
// customer. A monthly bar chart of 2022 in "CH", the "Documents" header with its add, copy and
// delete buttons, and the tables "Invoices" (3 rows), "Open Invoices" (2) and "Earnings" (1) of
// identical invoice rows. No button and no header cell does anything.
class VLDesktopCustomerChartAndDocumentsWidget : public QWidget {
    Q_OBJECT
public:
    explicit VLDesktopCustomerChartAndDocumentsWidget(QWidget *parent = nullptr);

    // The chart's twelve points: the 10th of each month of 2022, 777 a month, April 0, August
    // 3400 and October 60.
    static QList<VLBarChartValuesModel> chartPoints();
};
