#pragma once

#include "widgets/charts/table_cards/vl_table_row_card_widget.h"

class VLClientModel;

// The row of one client in the clients table, under the headers "Name", "Total Estimate", "This
// Month Total Estimate", "Last Login", "Total" and "Action": the client's name (bold, light green),
// the fixed figures "0" and "0", the client's last sign-in with hours ("-" when it never signed
// in), the fixed "CH 2.000,00", and the buttons the list gives it. Names and figures are shown as
// they are, in every language.
class VLTableClientCardWidget : public VLTableRowCardWidget {
    Q_OBJECT
public:
    // Takes ownership of `buttons`.
    VLTableClientCardWidget(const VLClientModel &client, const QList<QWidget *> &buttons, QWidget *parent = nullptr);

    static QList<VLTableRowCell> cellsOf(const VLClientModel &client);

    static constexpr int rowHeight = 44;
};
