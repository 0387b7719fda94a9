#pragma once

#include <QWidget>

class VLCustomerModel;

// The customer's data on the profile of phones and tablets: label and value rows, 15 apart, for
// the type, the names, the relationship and "Date of Creation" (the day the record was created),
// then headed blocks: each address (headed by its type as stored), for a company its contact
// persons, "Tax Info" and "XBill", each bank account, the conditions, and the social media,
// notes, e-mails and phones with a heading above the first of each. Values are shown as stored;
// labels and headings are translated (a stored type only when it is one of the fixed choices).
// At the end the "Documents" header and three demonstration document cards; none of their
// buttons does anything.
class VLCustomerProfileMobileInfos : public QWidget {
    Q_OBJECT
public:
    explicit VLCustomerProfileMobileInfos(const VLCustomerModel &customer, QWidget *parent = nullptr);
};
