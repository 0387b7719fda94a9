#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class VLCustomerModel;
class VLDesktopCard;
class VLHeaderOptions;

// The data panel of the desktop customer profile: "Customer Information" with a pencil that runs
// `onEdit`, then titled cards of label and value lines, 31 apart: "Basic Information" (type,
// names, relationship, "Date of Creation" with the day the record was created), one card per
// address (titled with its type) and per bank account with the lines that have a value, "Tax
// Information" and "XBill" when the customer has them, one "Contact" card per contact person,
// and "E-Mails", "Phones", "Social Medias" and "Notes" when the lists have entries. Values a
// person typed are shown as typed; only values from the fixed choices (type, relationship,
// address and contact types) are translated.
class VLDesktopCustomerDataWidget : public QWidget {
    Q_OBJECT
public:
    VLDesktopCustomerDataWidget(const VLCustomerModel &customer, std::function<void()> onEdit,
                                QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    const QList<VLDesktopCard *> &cards() const { return m_cards; }

private:
    VLHeaderOptions *m_header;
    QList<VLDesktopCard *> m_cards;
};
