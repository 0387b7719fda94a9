/*
 * Fills one column with a bar chart, a header row and three invoice tables, from constants alone:
 * no customer is passed in. The tables come from one helper and differ only in title and row
 * count, and their rows come from a builder that ignores the row index. The buttons are made by
 * another helper that gives them an icon and a colour but no handler.
 */
#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_customer_chart_and_documents_widget.h"

#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/charts/table_cards/vl_card_invoice_table.h"
#include "widgets/charts/vl_table_widget.h"

#include <QVBoxLayout>

namespace {

// Buttons that stand for actions this system does not have: a tap does nothing.
VLIconButton *inert(const QString &icon, VLPaletteRole colour)
{
    return new VLIconButton(icon, colour, 25);
}

VLTableInvoicesWidget *invoiceTable(const QString &title, int rows)
{
    // Six columns: the five named in the loop and "Action", which is aligned to the end.
    QList<VLOptionFilterTable *> headers;
    for (const char *column : {"Invoice", "Issue Date", "Due Date", "Due Amount", "Status"})
        headers << new VLOptionFilterTable(QString::fromLatin1(column));
    headers << new VLOptionFilterTable(QStringLiteral("Action"), {}, VLOptionFilterTable::Alignment::end);
    // Made without a parent; adding it to the column layout gives it one.
    auto *table = new VLTableInvoicesWidget(title, headers, 15);
    // The three tables share this object name, so a search by name alone finds more than one.
    table->setObjectName(QStringLiteral("vlCustomerInvoices"));
    table->setRowHeight(VLTableRowCard::rowHeight);
    // Each call makes a new card with five new buttons, because a widget can sit in only one
    // place. The index is unnamed since the rows don't differ.
    table->setRowBuilder([](int) -> QWidget * {
        return new VLCardInvoiceTable({inert(VLIconsSVG::vlLinkIcon, VLPaletteRole::yellow),
                                       inert(VLIconsSVG::vlLayersIcon, VLPaletteRole::darkGreen),
                                       inert(VLIconsSVG::vlEyeIcon, VLPaletteRole::lightGreen),
                                       inert(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue),
                                       inert(VLIconsSVG::vlTrashIcon, VLPaletteRole::red)});
    });
    table->setRowCount(rows);
    return table;
}

} // namespace

QList<VLBarChartValuesModel> VLDesktopCustomerChartAndDocumentsWidget::chartPoints()
{
    QList<VLBarChartValuesModel> points;
    for (int month = 1; month <= 12; ++month) {
        // The value grows with the month: January is 777, March 2331 and December 9324. The three
        // months below replace it.
        double value = 777.0 * month;
        if (month == 4)
            value = 0;
        else if (month == 8)
            value = 3400;
        else if (month == 10)
            value = 60;
        // Midnight local time on the 10th, a day that exists in each month.
        points.append({value, QDateTime(QDate(2022, month, 10), QTime(0, 0))});
    }
    return points;
}

VLDesktopCustomerChartAndDocumentsWidget::VLDesktopCustomerChartAndDocumentsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLDesktopCustomerChartAndDocumentsWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    // The static point list is used directly, so what chartPoints() returns is exactly what the
    // chart is given.
    column->addWidget(new VLBarChartWidget(chartPoints(), QStringLiteral("CH"), this));
    auto *header = new VLHeaderOptions(QStringLiteral("Documents"),
                                       {inert(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen),
                                        inert(VLIconsSVG::vlLayersIcon, VLPaletteRole::blue),
                                        inert(VLIconsSVG::vlTrashIcon, VLPaletteRole::red)},
                                       25, false, this);
    header->setObjectName(QStringLiteral("vlCustomerDocumentsHeader"));
    column->addWidget(header);
    column->addWidget(invoiceTable(QStringLiteral("Invoices"), 3));
    column->addWidget(invoiceTable(QStringLiteral("Open Invoices"), 2));
    column->addWidget(invoiceTable(QStringLiteral("Earnings"), 1));
}
