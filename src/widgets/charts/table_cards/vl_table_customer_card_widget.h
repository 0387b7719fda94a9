#pragma once

#include "widgets/charts/table_cards/vl_table_row_card.h"

class VLCustomerModel;

// One row of the customer table (desktop list mode), under the headers "ID", "Name", "Contact",
// "E-Mail", "Balance", "Last Login" and "Action": the customer number in green and bold, the
// display name, the first phone entry's number, the first e-mail entry's address (each empty when
// there is none or it has no value), the fixed "CH 2.000,00", the last change of the record, and
// the action buttons the list passes (they act on the row's own customer by its uuid).
class VLTabletCustomerCardWidget : public VLTableRowCard {
    Q_OBJECT
public:
    VLTabletCustomerCardWidget(const VLCustomerModel &customer, const QList<QWidget *> &actionButtons,
                               QWidget *parent = nullptr);

    QString uuid() const { return m_uuid; }

private:
    QString m_uuid;
};
