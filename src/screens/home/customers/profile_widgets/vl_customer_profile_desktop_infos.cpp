/*
 * Puts the demonstration column and the data panel into one box layout and switches its direction
 * when the width crosses a threshold. The same two widgets stay in place; only the direction
 * changes.
 */
#include "screens/home/customers/profile_widgets/vl_customer_profile_desktop_infos.h"

#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_customer_chart_and_documents_widget.h"
#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_customer_data_widget.h"

#include <QHBoxLayout>

VLCustomerProfileDesktopInfos::VLCustomerProfileDesktopInfos(const VLCustomerModel &customer,
                                                             std::function<void()> onEdit, QWidget *parent)
    : QWidget(parent)
    , m_data(new VLDesktopCustomerDataWidget(customer, std::move(onEdit), this))
    , m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("VLCustomerProfileDesktopInfos"));
    QBoxLayout *row = m_row;
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(30);
    auto *chart = new VLDesktopCustomerChartAndDocumentsWidget(this);
    // Ignored makes the layout disregard the preferred widths, so the stretch factors alone divide
    // the row. At a width of 1000, margins and spacing leave 950: about 712 for the chart and 237
    // for the panel.
    chart->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_data->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(chart, 6, Qt::AlignTop);
    row->addWidget(m_data, 2, Qt::AlignTop);
}

void VLCustomerProfileDesktopInfos::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of 959 stacks the two; 960 puts them side by side.
    const auto direction = width() < sideBySideWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_row->direction() != direction)
        m_row->setDirection(direction);
}
