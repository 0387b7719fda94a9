/*
 * Turns a client record into the text cells of its table row and hands them, with the caller's
 * buttons, to the row base, which builds the widgets.
 */
#include "widgets/charts/table_cards/vl_table_client_card_widget.h"

#include "models/vl_client_model.h"
#include "repositories/others/vl_format_date.h"

VLTableClientCardWidget::VLTableClientCardWidget(const VLClientModel &client, const QList<QWidget *> &buttons,
                                                 QWidget *parent)
    : VLTableRowCardWidget(cellsOf(client), buttons, rowHeight, parent)
{
    // Replaces the object name that the row base set in its own constructor.
    setObjectName(QStringLiteral("vlTableClientCard"));
}

QList<VLTableRowCell> VLTableClientCardWidget::cellsOf(const VLClientModel &client)
{
    return {
        {client.name, true, VLPaletteRole::lightGreen},
        {QStringLiteral("0")},
        {QStringLiteral("0")},
        {VLFormatDate::formatDateWithHours(client.last_login_in)},
        {QStringLiteral("CH 2.000,00")},
    };
}
