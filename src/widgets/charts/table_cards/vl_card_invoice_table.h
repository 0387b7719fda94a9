#pragma once

#include "widgets/charts/table_cards/vl_table_row_card.h"

// One row of the customer profile's demonstration invoice tables: the fixed invoice "#INVO01001"
// in green and bold, issued 10.08.2022, due 17.08.2022, "CH 2.494,00", a green "Paid" badge and
// the given buttons. The texts are not translated; every row is the same.
class VLCardInvoiceTable : public VLTableRowCard {
    Q_OBJECT
public:
    explicit VLCardInvoiceTable(const QList<QWidget *> &buttons, QWidget *parent = nullptr);
};
