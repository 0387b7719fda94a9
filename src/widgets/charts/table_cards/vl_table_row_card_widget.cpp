/*
 * Adds one text cell per list entry, in list order, and then the buttons cell.
 */
#include "widgets/charts/table_cards/vl_table_row_card_widget.h"

#include "theme/vl_text_style.h"

VLTableRowCardWidget::VLTableRowCardWidget(const QList<VLTableRowCell> &cells, const QList<QWidget *> &buttons,
                                           int height, QWidget *parent)
    : VLTableRowCard(parent)
{
    for (const VLTableRowCell &cell : cells)
        addTextCell(cell.text, cell.bold ? VLTextStyle::textRegularBold() : VLTextStyle::textRegular(), cell.color);
    addButtonsCell(buttons);
    // Replaces the fixed height that the base constructor has already set.
    setFixedHeight(height);
}
